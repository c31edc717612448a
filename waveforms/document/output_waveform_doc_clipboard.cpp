// The clipboard commands of the waveform views: the program-wide schematic
// clipboard cuts from, copies from and pastes into a waveform page as it
// does for a schematic page, so graphs and texts move between the two.

#include "document/schematic_clipboard_instance.h"
#include "document/velmoranth_doc.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_clipboard.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"

namespace {

constexpr int32_t kPasting = 5;
// A pasted block is never one whose schematic is the target's: a waveform
// page has no schematic file, so no block is left out.
constexpr const char* kNoTargetSchematic = "*";

TCWaveformGraphicsManager* ClipboardPageOf(const TCOutputWaveformViewPort* view) {
  return view == nullptr ? nullptr : view->GetPage();
}

}  // namespace

void TCOutputWaveformDoc::RenumberHeldDesignators() {
  if (TCVelmoranthDoc* owner = GetOwnerDocument()) owner->RenumberClipboardDesignators();
}

bool TCOutputWaveformDoc::CanPaste() const {
  TCSchematicManager* held = GetSchematicClipboard().GetPage();
  return held != nullptr && held->GetObjectCount() > 0;
}

int32_t TCOutputWaveformDoc::CutSelection(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = ClipboardPageOf(view);
  if (page == nullptr) return 0;
  TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
  clipboard.Cut(page);
  clipboard.SetZoom(1.0f);
  view->Repaint();
  return view->GetMode();
}

int32_t TCOutputWaveformDoc::CopySelection(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = ClipboardPageOf(view);
  if (page == nullptr) return 0;
  TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
  clipboard.Copy(page);
  clipboard.SetZoom(1.0f);
  return view->GetMode();
}

int32_t TCOutputWaveformDoc::CopyPageToClipboard(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = ClipboardPageOf(view);
  if (page == nullptr) return 0;
  TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
  clipboard.CopyToWindowsClipboard(page);
  clipboard.SetZoom(1.0f);
  return view->GetMode();
}

int32_t TCOutputWaveformDoc::PasteAtPoint(TCOutputWaveformViewPort* view, vel::Point point) {
  TCWaveformGraphicsManager* page = ClipboardPageOf(view);
  if (page == nullptr) return 0;
  const vel::Point at = ConvertPoint(page->GetZoom(), point);
  RenumberHeldDesignators();
  const bool pasted =
      GetSchematicClipboard().PasteAtZoom(page, page->GetZoom(), at.x, at.y, kNoTargetSchematic);
  // Nothing held (or nothing could be pasted): the view keeps its mode
  // rather than pasting nothing.
  const int32_t next = pasted ? kPasting : view->GetMode();
  view->SetMode(next);
  return next;
}

int32_t TCOutputWaveformDoc::DropPaste(TCOutputWaveformViewPort* view, uint32_t flags, vel::Point point) {
  TCWaveformGraphicsManager* page = ClipboardPageOf(view);
  if (page == nullptr) return 0;
  // The copy that follows the mouse after this drop carries designators of
  // its own.
  RenumberHeldDesignators();
  const vel::Point at = ConvertPoint(page->GetZoom(), point);
  int32_t next = page->DropPaste(flags, at.x, at.y);
  // The dropped objects stay where they fell (the paste deselects them). As
  // on a schematic page, a further copy follows the mouse only with Repeat
  // pasting on; with it off, or when nothing more could be pasted, pasting
  // ends here.
  bool pastedAgain = false;
  if (vel::GetGraphicSettings().draw.repeatPasting != 0 && page->GetRepeatPaste()) {
    try {
      pastedAgain =
          GetSchematicClipboard().PasteAtZoom(page, page->GetZoom(), at.x, at.y, kNoTargetSchematic);
    } catch (...) {
      view->SetMode(0);
      throw;
    }
  }
  if (!pastedAgain) next = 0;
  view->SetMode(next);
  return next;
}
