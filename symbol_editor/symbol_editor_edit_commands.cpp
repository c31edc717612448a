// The editing commands of a symbol editor window: Cancel, the Line tool,
// the four pin tools, the symbol-editor clipboard, Q, the pin dialogs and
// the stick-font characters.

#include <cstdint>

#include "platform/guarded.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_input.h"
#include "symbol_editor/symbol_editor_view_port.h"

namespace vel {

namespace {

namespace cmd = symbol_command;

// The kinds must not be 0: PinKindOf uses 0 for a command that is no pin tool, and
// SymbolEditorBeginPlacement shows a different status text for kind 0.
constexpr int32_t kLeftPinKind = 10;
constexpr int32_t kRightPinKind = 11;
constexpr int32_t kUpPinKind = 8;
constexpr int32_t kDownPinKind = 9;

// The pin kind of a pin tool; 0 for another command.
int32_t PinKindOf(int32_t id) {
  switch (id) {
    case cmd::kLeftPin: return kLeftPinKind;
    case cmd::kRightPin: return kRightPinKind;
    case cmd::kUpPin: return kUpPinKind;
    case cmd::kDownPin: return kDownPinKind;
    default: return 0;
  }
}

}  // namespace

// An ampersand marks the access key, and the text after a tab is only the shortcut shown. The zoom
// and library entries have no case in RunSymbolEditingCommand, so that function answers false for
// them.
const SymbolEditorMenuEntry kSymbolEditorContextMenu[12] = {
    {"&Cancel\tESC", cmd::kCancel},
    {"Component &Libary...", cmd::kComponentLibrary},
    {"&Line\tW", cmd::kLine},
    {"&Left pointing Pin", cmd::kLeftPin},
    {"&Right pointing pin", cmd::kRightPin},
    {"&Up pointing pin", cmd::kUpPin},
    {"&Down pointing pin", cmd::kDownPin},
    {"&Curve", 33154},
    {"Zoom &In\ti", cmd::kZoomIn},
    {"Zoom Area", 32869},
    {"Zoom &Out\to", cmd::kZoomOut},
    {"&Zoom Center", cmd::kZoomCenter},
};

// True means the id belongs here, even when the view has no page and nothing was done; false
// leaves the id to the caller. UpdateSymbolEditingCommand has to know the same ids.
bool RunSymbolEditingCommand(TCSymbolEditorViewPort& view, int32_t id) {
  TCSymbolEditorDoc* doc = view.GetDocument();
  if (doc == nullptr) return false;
  // Pin tools share one route, so they are taken before the switch: kLeftPin, for example, becomes
  // kind 10 with flag 0, while a kind of 0 goes on to the switch.
  if (const int32_t kind = PinKindOf(id)) {
    SymbolEditorBeginPlacement(view, kind, 0);
    return true;
  }
  // The command carries only an id, so pastes take the last recorded mouse point.
  const Point last = view.ViewData().m_lastPoint;
  // For operations that answer the next mode. A view without a page is skipped, and if the
  // operation throws, SetEditMode is not reached.
  const auto setMode = [&](auto operation) {
    GuardedRun([&] {
      if (view.GetManager() != nullptr) view.SetEditMode(operation());
    });
  };
  switch (id) {
    case cmd::kCancel:
    case cmd::kEscape: SymbolEditorCancel(view); return true;
    case cmd::kLine:
    case cmd::kWire:
    case cmd::kWireKey: SymbolEditorLineTool(view); return true;
    case cmd::kCopy: setMode([&] { return doc->CopySelection(&view); }); return true;
    case cmd::kCopyWithPaste:
      setMode([&] {
        // Copy's answer is dropped because the paste decides the mode, 5.
        doc->CopySelection(&view);
        return doc->PasteClipboard(&view, last.x, last.y);
      });
      return true;
    case cmd::kCut: setMode([&] { return doc->CutSelection(&view); }); return true;
    case cmd::kDelete: setMode([&] { return doc->DeleteSelection(&view); }); return true;
    case cmd::kPaste:
    case cmd::kPasteEdit: setMode([&] { return doc->PasteClipboard(&view, last.x, last.y); }); return true;
    case cmd::kSelectAll: setMode([&] { return doc->SelectAllObjects(&view); }); return true;
    // From here on the calls bypass setMode, so this function stores no mode for them.
    case cmd::kUndelete: GuardedRun([&] { doc->UndeleteAllViews(&view); }); return true;
    case cmd::kEditAtCursor: GuardedRun([&] { doc->EditAtCursor(&view); }); return true;
    case cmd::kPinsSetup: GuardedRun([&] { doc->OnPinsSetup(&view); }); return true;
    case cmd::kResetPinNumbering: GuardedRun([&] { doc->OnResetPinNumbering(&view); }); return true;
    case cmd::kLoadStickFont: GuardedRun([&] { doc->OnLoadStickFontToClipboard(); }); return true;
    case cmd::kSaveStickFont: GuardedRun([&] { doc->OnSaveClipboardAsStickFont(); }); return true;
    default: return false;
  }
}

bool UpdateSymbolEditingCommand(TCSymbolEditorViewPort& view, int32_t id, CommandState& state) {
  if (view.GetDocument() == nullptr) return false;
  const bool hasPage = view.GetManager() != nullptr;
  switch (id) {
    case cmd::kUndelete: state.enabled = hasPage && view.GetManager()->GetDeletedCount() > 0; return true;
    case cmd::kCancel:
    case cmd::kEscape:
    case cmd::kLine:
    case cmd::kWire:
    case cmd::kWireKey:
    case cmd::kLeftPin:
    case cmd::kRightPin:
    case cmd::kUpPin:
    case cmd::kDownPin:
    case cmd::kLoadStickFont:
    // These stay enabled without a page: Cancel and Line then still set the cursor, and the
    // stick-font calls take no view.
    case cmd::kSaveStickFont: state.enabled = true; return true;
    case cmd::kCopy:
    case cmd::kCopyWithPaste:
    case cmd::kCut:
    case cmd::kDelete:
    case cmd::kPaste:
    case cmd::kPasteEdit:
    case cmd::kSelectAll:
    case cmd::kEditAtCursor:
    case cmd::kPinsSetup:
    case cmd::kResetPinNumbering: state.enabled = hasPage; return true;
    default: return false;
  }
}

}  // namespace vel
