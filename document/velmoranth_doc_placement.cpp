// Placing new objects through the document: the place command in every
// editing mode, the symbol library sheet and the library trees. The new
// object floats in every view of the page with one designator; choosing a
// symbol may instead open (or create) the schematic behind it.

#include <iterator>
#include <optional>

#include "document/active_schematic.h"
#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/component_data_base_data.h"
#include "libraries/symbol_library_sheet_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/page_edit_router.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int32_t kIdle = 0;
constexpr int32_t kGraphResize = 8;
constexpr int32_t kProbe = 9;
constexpr size_t kDesignatorLabel = 3;
constexpr size_t kValueLabel = 1;
constexpr int kConnectorKind = 21;

// Per mode 0 to 7: what a cancelled or refused symbol choice answers, and
// whether a placement marks the document modified. Placing while placing,
// drawing or waiting for a wire only floats an object: its drop marks.
struct PlaceRow {
  int32_t cancelled;
  bool marksModified;
};
constexpr PlaceRow kPlaceRows[] = {{0, true},  {1, true},  {2, true},  {3, true},
                                   {4, false}, {0, true},  {0, false}, {0, false}};

PlaceRow RowOf(int32_t mode) {
  if (mode >= 0 && size_t(mode) < std::size(kPlaceRows)) return kPlaceRows[mode];
  return {mode, false};
}

// Paths compared as this system compares schematic files: without their
// extension, ignoring case.
bool EndsWithQvs(const std::string& path) {
  return path.size() > 4 && ToLowerAscii(std::string_view(path).substr(path.size() - 4)) == ".qvs";
}

}  // namespace

int32_t TCVelmoranthDoc::PlaceObject(TCVelmoranthViewPort* view, int32_t pageId, int32_t x,
                                     int32_t y, int kind, int32_t subtype) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : kIdle;
  int32_t mode = view->GetMode();
  if (kind < 0 || mode == kGraphResize) return mode;
  // The place command is the way out of probe mode: the page goes idle and
  // the object is placed from there.
  if (mode == kProbe || mode < 0 || mode > kProbe) {
    mode = kIdle;
    SetModeOfPage(pageId, mode);
  }
  const PlaceRow row = RowOf(mode);
  TCSchematicObjectData record;
  std::string designator;
  const bool chosen = Guarded(false, [&] {
    if (kind == 0) {
      if (!ChooseLibrarySymbol(record)) return false;
      // Placed from idle, the chosen symbol keeps its own subtype.
      if (mode == kIdle) subtype = record.valueC;
      designator = MakeReferenceDesignator(record, false);
    } else {
      designator = NextReferenceDesignator(kind, false);
    }
    return true;
  });
  if (!chosen) {
    // Pasting and wire drawing end on every view of the page, so that the
    // page agrees with the mode the view goes to.
    if (row.cancelled != mode) return RouteCancel(view);
    return mode;
  }
  return PlaceOnPage(view, pageId, mode, {x, y}, kind, subtype, kind == 0 ? &record : nullptr,
                     designator, mode == kIdle, row.marksModified);
}

int32_t TCVelmoranthDoc::PlaceOnPage(TCVelmoranthViewPort* view, int32_t pageId, int32_t mode,
                                     vel::Point at, int kind, int32_t subtype,
                                     const TCSchematicObjectData* record,
                                     const std::string& designator, bool numberConnector,
                                     bool marksModified) {
  const int32_t before = view->GetMode();
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    vel::PageEditHooks hooks;
    hooks.writeDesignator = [&](TCSchematicManager& page, int32_t index) {
      if (designator.empty() || index < 0 || size_t(index) >= page.GetObjectCount()) return;
      TCSchematicObject& object = page.GetObjectAt(size_t(index));
      // A wire's label 3 is its net name, never a designator.
      if (object.GetKind() == kWireKind || object.record.LabelCount() <= kDesignatorLabel) return;
      TCSchematicManager::SetLabelText(object, kDesignatorLabel, designator);
    };
    vel::PageEditRouter router(hooks);
    size_t source = 0;
    // Idle placement asks each view which page it shows; the other modes
    // follow the page their managers hold.
    if (!MakePageRouter(view, pageId, router, source, mode == kIdle)) {
      return std::optional<int32_t>(before);
    }
    router.SetMode(mode);
    router.SetLastPoint(source, at.x, at.y);
    const bool placed = router.PlaceInCurrentMode(kind, subtype, record);
    const int32_t result = router.GetMode();
    SetModeOfPage(pageId, result);
    // Only the idle handler refuses with 0: then nothing else happens.
    if (result == kIdle) return std::optional<int32_t>(result);
    if (placed && numberConnector) {
      TCSchematicManager* own = view->GetManager();
      UpdateConnectorLabel(own, own->GetLastInsertedIndex());
    }
    // Every placement brings the block links up to date, whatever it
    // placed: a link left stale by an earlier edit is mended here too.
    const TCSchematicManager* own = view->GetManager();
    const TCSchematicObject* floating = own != nullptr ? own->GetCurrentObject() : nullptr;
    const bool placedBlock = (record != nullptr && !record->symbol.schematicPath.empty()) ||
                             (placed && floating != nullptr && !floating->record.symbol.schematicPath.empty());
    RefreshSubSchematicLinksAfterPlacement(placedBlock);
    const bool linksStand = SubSchematicLinksStand();
    // A connector placed here may wait for its number until Esc, marked
    // modified or not (placing while placing marks nothing).
    const bool placesConnector =
        kind == kConnectorKind || (floating != nullptr && floating->GetKind() == kConnectorKind);
    const bool connectorsNumbered = !placesConnector && m_connectorsNumberedAt == m_editCount;
    if (marksModified) {
      SetModifiedFlag();
      UpdateFrameTitle(view);
    }
    // The placement's own mark changes no link made just now, and brings
    // no connector without a number.
    if (linksStand) m_linksStamp.edits = m_editCount;
    if (connectorsNumbered) m_connectorsNumberedAt = m_editCount;
    if (placesConnector) m_connectorsNumberedAt = UINT64_MAX;
    return std::optional<int32_t>(result);
  });
  if (next) return *next;
  SetModeOfPage(pageId, before);
  return before;
}

bool TCVelmoranthDoc::ChooseLibrarySymbol(TCSchematicObjectData& record) {
  const SymbolLibrarySheet& sheet = GetSymbolLibrarySheet();
  if (!sheet) return false;
  TCComponentDataBaseData selection;
  const SymbolSheetAnswer answer = sheet(selection);
  if (answer == SymbolSheetAnswer::kCancel) return false;
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  if (!library.ApplySelectedSymbol(selection, record)) {
    vel::ShowMessage(vel::doc_text::kUnableToGetComponent);
    return false;
  }
  if (record.symbol.lines.empty()) {
    vel::ShowMessage(vel::doc_text::kUnableToPlaceSymbol);
    return false;
  }
  if (answer == SymbolSheetAnswer::kOpenSchematic) {
    OpenSymbolSchematic(record);
    return false;
  }
  TCVelmoranthDataBase::SetSpiceNameFromAttachment(record);
  return CheckRecursiveSymbol(record.symbol.schematicPath);
}

void TCVelmoranthDoc::OpenSymbolSchematic(const TCSchematicObjectData& record) {
  const std::string& path = record.symbol.schematicPath;
  if (FileExists(path)) {
    OpenSubSchematic(path, "");
    return;
  }
  if (vel::Ui().ShowMessage(vel::doc_text::kCreateMissingSchematic, vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
    return;
  }
  // Only a new schematic file is made: never over an existing file, nor
  // under a name that is no schematic's.
  TCVelmoranthDoc* created = nullptr;
  if (EndsWithQvs(path) && !FileExists(path)) created = CreateSchematicFile(path);
  if (created != nullptr && created->GetPathName() == path) {
    created->PlaceConnectorsForPins(record);
    if (created->DoSave(path)) {
      // The new schematic stays open, linked as the symbol's schematic is.
      OpenSubSchematic(path, "");
      return;
    }
  }
  // A document whose file was not written whole is not left behind unseen.
  if (created != nullptr) created->OnCloseDocument();
  vel::ShowMessage(std::string(vel::doc_text::kUnableToCreateSchematic) + " " + path);
  vel::Ui().AddLogLine(vel::doc_text::kError,
                       std::string(vel::doc_text::kUnableToCreateSchematic) + ": " + path);
}

void TCVelmoranthDoc::PlaceLibrarySymbol(TCVelmoranthViewPort* view, int libraryIndex,
                                         int symbolIndex, int kind) {
  const TCSchematicObjectData* symbol = nullptr;
  if (kind == 0) {
    symbol = GetVelmoranthDataBase().Symbol(libraryIndex, symbolIndex);
    if (symbol == nullptr) {
      LogSystemError(("no symbol " + std::to_string(symbolIndex) + " in symbol file " +
                      std::to_string(libraryIndex))
                         .c_str());
      return;
    }
  }
  PlaceLibraryRecord(view, symbol, kind);
}

void TCVelmoranthDoc::PlaceLibraryRecord(TCVelmoranthViewPort* view,
                                         const TCSchematicObjectData* symbol, int kind) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  if (kind < 0 || (kind == 0 && symbol == nullptr)) {
    LogSystemError("nothing to place from the library");
    return;
  }
  // The view's own Esc first, as a key press would run it.
  view->OnEscape();
  if (view->GetManager() == nullptr) return;
  const int32_t pageId = view->GetPageId();
  Guarded(false, [&] {
    TCSchematicObjectData record;
    if (kind == 0) record = *symbol;
    // The trees may hold a block made from this very schematic.
    if (kind == 0 && !CheckRecursiveSymbol(record.symbol.schematicPath)) return false;
    if (kind == 0) {
      if (record.LabelCount() < 2) {
        LogSystemError("a library symbol with fewer than two labels cannot be placed");
        return false;
      }
      record.LabelAt(kValueLabel).text = record.model.identity.name;
      record.RefreshLabels();
    }
    // Shown while the part floats; used up only by its drop.
    const std::string designator =
        kind == 0 ? MakeReferenceDesignator(record, false) : NextReferenceDesignator(kind, false);
    // A library symbol keeps its own subtype; built-in entries have none.
    const int32_t subtype = kind == 0 ? record.valueC : 0;
    PlaceOnPage(view, pageId, kIdle, GetLastSchematicMousePoint(), kind, subtype,
                kind == 0 ? &record : nullptr, designator, false, true);
    return true;
  });
}
