// The `.sym` file of the symbol editor document, its Open and Save
// commands.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "document/velmoranth_doc.h"
#include "foundation/object_file.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive_exception.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_strings.h"
#include "symbol_editor/symbol_editor_template.h"
#include "symbol_editor/symbol_editor_view_port.h"
#include "symbol_editor/symbol_file_view_record.h"

namespace {

// The smallest view record: its frame placement alone takes 44 bytes.
constexpr size_t kSmallestViewRecord = vel::WindowPlacement::kByteSize;

// Each view after the first opens a frame of its own. A user works in a
// few; a file naming more than this was not written by this program, and
// opening them all would bury the window under frames.
constexpr uint32_t kMostViews = 64;

void ReportUnreadable(const std::string& path, const std::string& why) {
  vel::Ui().ShowMessage(std::string(vel::symbol_text::kCannotReadSymbolFile) + path + "\n" + why,
                        vel::MessageButtons::Ok, vel::MessageIcon::Warning);
}

}  // namespace

void TCSymbolEditorDoc::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    selection_.Serialize(ar);
    ar << int32_t(views_.size());
    for (TCSymbolEditorViewPort* view : views_) view->Store(ar);
    ar << kEndMarker;
    return;
  }
  // Everything is read before anything is taken: a file that ends early
  // throws here and leaves the document as it was.
  TCComponentDataBaseData selection;
  selection.Serialize(ar);
  const uint32_t count = ar.ReadCount(kSmallestViewRecord);
  if (count > kMostViews) {
    throw vel::ArchiveException(vel::ArchiveException::Kind::BadCount,
                                "The file names " + std::to_string(count) + " views; a symbol file holds at most " +
                                    std::to_string(kMostViews) + ".");
  }
  std::vector<vel::SymbolFileViewRecord> records;
  bool markerRead = false;
  int32_t marker = 0;
  // Without a view there is nowhere to show the pages: the rest is left.
  if (GetFirstView() != nullptr) {
    records.resize(count);
    for (vel::SymbolFileViewRecord& record : records) record.Load(ar);
    ar >> marker;
    markerRead = true;
  }

  selection_ = selection;
  restoreView_ = true;
  for (size_t i = 0; i < records.size(); ++i) {
    TCSymbolEditorViewPort* view = i == 0 ? GetFirstView() : nullptr;
    if (i > 0) {
      TCSymbolEditorTemplate* owner = GetSymbolEditorTemplate();
      view = owner != nullptr ? owner->CreateDocumentFrame(*this) : nullptr;
    }
    if (view == nullptr) break;
    vel::SymbolFileViewRecord& record = records[i];
    view->ViewData() = record.data;
    view->SetManager(std::move(record.page));
    // The first view's scroll position comes back at its next paint.
    if (i > 0) ApplyPlacementOfLaterView(*view, record.placement);
  }
  if (markerRead && marker != kEndMarker) {
    vel::Ui().ShowMessage(vel::symbol_text::kInvalidFile, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
  }
}

void TCSymbolEditorDoc::ApplyPlacementOfLaterView(TCSymbolEditorViewPort& view,
                                                   const vel::WindowPlacement& placement) {
  view.SetFramePlacement(placement);
  const vel::Point scroll = view.GetManager()->GetScrollPosition();
  view.ScrollTo(scroll.x, scroll.y);
  view.ShowView();
}

bool TCSymbolEditorDoc::OnOpenDocument(const std::string& path) {
  try {
    if (!LoadObjectFromFile(*this, path)) {
      ReportUnreadable(path, vel::symbol_text::kFileDoesNotOpen);
      return false;
    }
  } catch (const std::exception& fault) {
    ReportUnreadable(path, fault.what());
    return false;
  }
  modified_ = false;
  SetPathName(path);
  TakeNameFromPath(path);
  return true;
}

bool TCSymbolEditorDoc::OnSaveDocument(const std::string& path) {
  try {
    if (!SaveObjectToFile(*this, path)) return false;
  } catch (const std::exception&) {
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool TCSymbolEditorDoc::OnOpenSymbolFile() {
  vel::FileChooserRequest request;
  request.filter = kFileFilter;
  request.defaultExtension = "sym";
  const std::optional<std::string> chosen = vel::Ui().ChooseFileToOpen(request);
  if (!chosen || chosen->empty()) return false;
  try {
    if (!LoadObjectFromFile(*this, *chosen)) {
      ReportUnreadable(*chosen, vel::symbol_text::kFileDoesNotOpen);
      return false;
    }
  } catch (const std::exception& fault) {
    ReportUnreadable(*chosen, fault.what());
    return false;
  }
  // The symbol is the one the file names, whatever the file is called now.
  modified_ = false;
  SetPathName(*chosen);
  for (TCSymbolEditorViewPort* view : views_) view->Repaint();
  return true;
}

bool TCSymbolEditorDoc::OnSaveSymbol(TCSymbolEditorViewPort* view) {
  if (!HasParent()) {
    vel::Ui().ShowMessage(vel::symbol_text::kNotSavedWithoutSchematic, vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
    return false;
  }
  const std::string path = SymbolFilePath();
  path_ = path;
  SetPathName(path);
  if (!OnSaveDocument(path)) {
    vel::Ui().ShowMessage(std::string(vel::symbol_text::kUnableToSaveFile) + " " + path, vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
    return false;
  }
  if (view == nullptr) return false;
  UpdateFrameTitle(view);
  TCSchematicManager* page = view->GetManager();
  if (page == nullptr) return false;
  TCSchematicObjectData record;
  if (!CompileDrawingToSymbol(page, selection_, record)) return false;
  if (!GetVelmoranthDataBase().symbolDataBase.StoreSymbol(record, true, -1)) {
    vel::Ui().ShowMessage(std::string(vel::symbol_text::kUnableToSaveFile) + " " + record.symbol.libraryFolder +
                              record.symbol.libraryFile,
                          vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
    return false;
  }
  return true;
}
