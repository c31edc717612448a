// The colour commands of the waveform views: the system colour chooser,
// then the trace or the graph under the view's last mouse point takes the
// colour chosen.

#include <optional>

#include "platform/color.h"
#include "platform/ui_services.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"

namespace {

// The chooser starts at black.
constexpr vel::Color kChooserStart = vel::Color::Rgb(0, 0, 0);

}  // namespace

void TCOutputWaveformDoc::SetWaveformColour(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = view == nullptr ? nullptr : view->GetPage();
  if (page == nullptr) return;
  const std::optional<vel::Color> colour = vel::Ui().ChooseColour(kChooserStart);
  if (!colour) return;
  const vel::Point at = view->ViewData().m_lastPoint;
  page->SetSignalColourAtHover(at.x, at.y, int32_t(colour->ref));
  view->Repaint();
}

void TCOutputWaveformDoc::SetGraphBackgroundColour(TCOutputWaveformViewPort* view) {
  TCWaveformGraphicsManager* page = view == nullptr ? nullptr : view->GetPage();
  if (page == nullptr) return;
  const std::optional<vel::Color> colour = vel::Ui().ChooseColour(kChooserStart);
  if (!colour) return;
  const vel::Point at = view->ViewData().m_lastPoint;
  if (page->SetGraphBackgroundAtHover(at.x, at.y, *colour)) view->Repaint();
}
