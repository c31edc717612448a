// The clipboard commands of the waveform views: the program-wide schematic
// clipboard cuts from, copies from and pastes into a waveform page as it
// does for a schematic page, so graphs and texts move between the two.

#include "document/schematic_clipboard_instance.h"
#include "document/velmoranth_doc.h"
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
  TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
  // The held objects take the page's zoom for this paste only.
  clipboard.SetZoom(page->GetZoom());
  bool pasted = false;
  try {
    pasted = clipboard.PasteInto(page, at.x, at.y, kNoTargetSchematic);
  } catch (...) {
    clipboard.SetZoom(1.0f);
    throw;
  }
  clipboard.SetZoom(1.0f);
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
  const int32_t next = page->DropPaste(flags, at.x, at.y);
  // The dropped objects stay where they fell (the paste deselects them); a
  // further copy follows the mouse.
  TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
  clipboard.SetZoom(page->GetZoom());
  try {
    clipboard.PasteInto(page, at.x, at.y, kNoTargetSchematic);
  } catch (...) {
    clipboard.SetZoom(1.0f);
    view->SetMode(0);
    throw;
  }
  clipboard.SetZoom(1.0f);
  view->SetMode(next);
  return next;
}
