// Editing what lies under a point of a symbol page: a pin's texts in "Pin
// Properties", a label's text, the page options on empty space; the pin
// dialogs of the whole page; and the stick-font characters, which are the
// symbol-editor clipboard saved to and loaded from files.

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/sheets/text_dialogs.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/guarded.h"
#include "platform/ui_services.h"
#include "schematic/records/hit_test_result.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_strings.h"
#include "symbol_editor/symbol_editor_view_port.h"
#include "symbol_editor/symbol_pin_dialogs.h"

namespace {

namespace text = vel::symbol_text;

constexpr uint32_t kShiftKey = 0x04;
constexpr int kBodyPart = 1;
constexpr int kLabelPart = 3;
constexpr int kPinPart = 4;
constexpr size_t kNameLabel = 0;
constexpr size_t kNumberLabel = 1;
constexpr size_t kIdLabel = 4;
constexpr int kFirstPinKind = 8;
constexpr int kLastPinKind = 11;
constexpr int kLineKind = 13;
constexpr int32_t kPasting = 5;

std::string Decimal(int32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return buffer;
}

std::string StickFontPattern() { return GetSystemFolder() + "StickFont/*.jcl"; }

vel::FileChooserRequest StickFontRequest() {
  vel::FileChooserRequest request;
  request.filter = text::kStickFontFilter;
  request.initialPath = StickFontPattern();
  request.defaultExtension = "jcl";
  return request;
}

std::string Filled(const char* pattern, const std::string& path) {
  std::string out(pattern);
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, path);
  return out;
}

}  // namespace

// ---- editing at a point ---------------------------------------------------------------------

void TCSymbolEditorDoc::EditObjectAt(TCSymbolEditorViewPort* view, int32_t x, int32_t y, uint32_t flags) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  TCSchematicManager* page = view->GetManager();
  vel::GuardedRun([&] {
    const TCHitTestResult hit = page->HitTest(x, y, (flags & kShiftKey) != 0, false, false);
    if (hit.objectIndex < 0) {
      OnPageOptions(view, page);
      ClearHoverMarks();
      return;
    }
    if (hit.hitPart == kBodyPart || hit.hitPart == kPinPart) {
      EditPinAt(page, view, hit);
    } else if (hit.hitPart == kLabelPart) {
      EditLabelAt(page, view, hit);
    }
  });
}

void TCSymbolEditorDoc::EditAtCursor(TCSymbolEditorViewPort* view) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  TCSchematicManager* page = view->GetManager();
  if (page->IsHoverMarkShown()) {
    const vel::Point hover = page->GetHoverPoint();
    page->ClearHoverMark();
    EditObjectAt(view, hover.x, hover.y, 0);
    return;
  }
  vel::Point selected;
  if (page->GetSelectedItemPosition(selected)) {
    const vel::Point origin = page->GetViewportOrigin();
    EditObjectAt(view, selected.x + origin.x, selected.y + origin.y, 0);
    return;
  }
  OnPageOptions(view, page);
}

void TCSymbolEditorDoc::OnPageOptions(TCSymbolEditorViewPort* view, TCSchematicManager* page) {
  if (!IsOwnView(view) || page == nullptr) return;
  // The schematic's options sheet serves the symbol page too.
  TCVelmoranthDoc* parent = GetParentSchematic();
  TCVelmoranthDoc* root = parent != nullptr ? parent->GetRootDocument() : nullptr;
  if (root == nullptr) return;
  root->OnSchematicOptions(root->GetFirstView(), page);
}

namespace {

// The dialog a label of `kind` is edited in: a line's labels in the wire
// label dialog, labels 0 to 2 in the component text dialog, label 3 in the
// designator dialog. Another label has none and keeps its text; false only
// when a dialog was cancelled.
bool AskLabelText(int kind, int label, std::string& text) {
  std::unique_ptr<vel::TCOneTextDialog> dialog;
  if (kind == kLineKind) {
    auto wire = std::make_unique<vel::TCWireLableDlg>();
    wire->SetMode(label);
    dialog = std::move(wire);
  } else if (label >= 0 && label <= 2) {
    dialog = std::make_unique<vel::TCComponentText>();
  } else if (label == 3) {
    dialog = std::make_unique<vel::TCReferanceDesignator>();
  } else {
    return true;
  }
  dialog->SetText(text);
  if (dialog->DoModal() != vel::kIdOk) return false;
  text = dialog->GetText();
  return true;
}

}  // namespace

void TCSymbolEditorDoc::EditLabelAt(TCSchematicManager* page, TCSymbolEditorViewPort* view,
                                    const TCHitTestResult& hit) {
  if (!IsOwnView(view) || page == nullptr) return;
  if (hit.objectIndex < 0 || size_t(hit.objectIndex) >= page->GetObjectCount()) return;
  const TCSchematicObject& object = page->GetObjectAt(size_t(hit.objectIndex));
  const int kind = object.GetKind();
  const int label = hit.labelIndex;
  std::string edited = hit.text;
  if (!AskLabelText(kind, label, edited)) return;
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // The pins' own entries carry the text to the next pin of their kind;
  // every other entry (the wire's above all, whose label 3 every new wire
  // of every schematic copies) stays as built.
  if (kind >= kFirstPinKind && kind <= kLastPinKind) {
    TCSchematicObjectData& entry = library.BuiltinEntryAt(kind);
    if (size_t(label) < entry.LabelCount()) entry.LabelAt(size_t(label)).text = edited;
  }
  if (size_t(label) >= object.record.LabelCount()) return;
  page->SetObjectLabel(hit.objectIndex, size_t(label), edited, 1);
  const TCSchematicObjectData record = page->GetObjectAt(size_t(hit.objectIndex)).record;
  page->RefreshObjectAt(hit.objectIndex, record);
  MarkModified(view);
}

// ---- pin dialogs -------------------------------------------------------------------------------

void TCSymbolEditorDoc::EditPinAt(TCSchematicManager* page, TCSymbolEditorViewPort* view,
                                  const TCHitTestResult& hit) {
  if (!IsOwnView(view) || page == nullptr) return;
  if (hit.objectIndex < 0 || size_t(hit.objectIndex) >= page->GetObjectCount()) return;
  const int32_t pageNumber = page->GetPageNumber();
  TCSchematicObject& object = page->GetObjectAt(size_t(hit.objectIndex));
  object.SyncPinDataFromPins();
  TCSchematicObjectData* source = page->GetObjectDataAt(hit.objectIndex);
  if (source == nullptr || source->pins.empty() || source->pins[0].parts.size() <= kIdLabel) return;
  TCSchematicObjectData working = *source;
  std::vector<TCGraphicPinObjectData>& labels = working.pins[0].parts;

  vel::TCSymEdPinDlg dialog;
  vel::TCSymEdPinPage& fields = dialog.Page();
  fields.m_pinName = labels[kNameLabel].text;
  fields.m_pinNumber = labels[kNumberLabel].text;
  fields.m_pinId = std::max<int32_t>(ReadPinId(labels[kIdLabel].text), 0);
  if (dialog.DoModal() != vel::kIdOk) return;

  // Compared as the dialog showed it: an id that reads as no number shows 0.
  const bool sameId = std::max<int32_t>(ReadPinId(labels[kIdLabel].text), 0) == fields.m_pinId;
  if (labels[kNameLabel].text == fields.m_pinName && labels[kNumberLabel].text == fields.m_pinNumber && sameId) {
    return;
  }
  labels[kNameLabel].text = fields.m_pinName;
  labels[kNumberLabel].text = fields.m_pinNumber;
  if (!sameId) labels[kIdLabel].text = Decimal(fields.m_pinId);
  for (TCSymbolEditorViewPort* target : std::vector<TCSymbolEditorViewPort*>(views_)) {
    TCSchematicManager* shown = target->GetManager();
    if (shown == nullptr || shown->GetPageNumber() != pageNumber) continue;
    shown->RefreshObjectAt(hit.objectIndex, working);
  }
  // Names and ids reach the symbol only when it is saved.
  MarkModified(view);
}

void TCSymbolEditorDoc::OnPinsSetup(TCSymbolEditorViewPort* view) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  TCSchematicManager& page = *view->GetManager();
  vel::TCSymbolEditorPinsDlg dialog;
  if (!dialog.Page().TakeCopyOf(page, view)) return;
  if (dialog.DoModal() != vel::kIdOk) return;
  if (!dialog.Page().ChangedAnyPin()) return;
  page.CopyPageFrom(dialog.Page().GetPage());
  page.Redraw();
  MarkModified(view);
}

void TCSymbolEditorDoc::OnResetPinNumbering(TCSymbolEditorViewPort* view) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  vel::TCSymEdPinStart dialog;
  dialog.Page().m_startId = 0;
  if (dialog.DoModal() != vel::kIdOk) return;
  ResetPinNumbering(view->GetManager(), dialog.Page().m_startId);
}

// ---- stick-font characters -----------------------------------------------------------------

void TCSymbolEditorDoc::OnLoadStickFontToClipboard() {
  const std::optional<std::string> path = vel::Ui().ChooseFileToOpen(StickFontRequest());
  if (!path) return;
  stickFontPath_ = *path;
  if (path->empty()) return;
  bool loaded = false;
  try {
    loaded = GetSymbolEditorClipboard().LoadFromFile(*path);
  } catch (const std::exception&) {
    loaded = false;
  }
  if (!loaded) {
    // The clipboard keeps what it held, and no view starts pasting it.
    vel::ShowMessage(Filled(text::kStickFontNotLoaded, *path));
    return;
  }
  if (TCSchematicManager* clipboardPage = GetSymbolEditorClipboard().GetPage()) {
    clipboardPage->SetSymbolEditorPage(true);
  }
  TCSymbolEditorViewPort* first = GetFirstView();
  if (first == nullptr || first->GetManager() == nullptr) return;
  const vel::Point at = first->ViewData().m_lastPoint;
  first->SetEditMode(kPasting);
  first->SetEditMode(PasteClipboard(first, at.x, at.y));
}

void TCSymbolEditorDoc::OnSaveClipboardAsStickFont() {
  // The folder of the characters is made with the first one saved.
  std::error_code ignored;
  std::filesystem::create_directories(GetSystemFolder() + "StickFont", ignored);
  const std::optional<std::string> path = vel::Ui().ChooseFileToSave(StickFontRequest());
  if (!path) return;
  stickFontPath_ = *path;
  if (path->empty()) return;
  const bool saved = vel::Guarded(false, [&] { return GetSymbolEditorClipboard().SaveToFile(*path); });
  if (!saved) vel::ShowMessage(Filled(text::kStickFontNotSaved, *path));
}
