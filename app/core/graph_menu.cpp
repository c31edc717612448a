#include "app/core/graph_menu.h"

#include <string>

#include "waveforms/document/waveform_view_commands.h"

namespace vel {
namespace {

namespace cmd = waveform_command;

// The waveform view's commands in the order the menu lists them; a zero
// is a separator.
constexpr int32_t kGraphMenuOrder[] = {
    cmd::kSelectDC,         cmd::kSelectAC,           cmd::kSelectTransient,   cmd::kSelectNoise,
    cmd::kSelectFourier,    cmd::kSelectDistortion2,  cmd::kSelectDistortion3, cmd::kSelectDistortion2F1F2,
    cmd::kSelectFFT,        cmd::kSelectInverseFFT,   cmd::kSelectSensitivity, cmd::kSelectPoleZero,
    0,                      cmd::kPlaceGraph,         cmd::kPlaceText,         cmd::kAutoScale,
    cmd::kClearAllWaveforms, cmd::kLoopGainPlot,      cmd::kNewView,
};

}  // namespace

MenuNode GraphMenu() {
  MenuNode menu{MenuNode::Kind::kSubmenu, 0, "&Graph", {}};
  menu.items.push_back({MenuNode::Kind::kCommand, kGraphicalDisplayCommand, "&Graphical Display", {}});
  menu.items.push_back({MenuNode::Kind::kCommand, kNewGraphWindowCommand, "New Graph", {}});
  menu.items.push_back({MenuNode::Kind::kSeparator, 0, {}, {}});
  for (int32_t id : kGraphMenuOrder) {
    if (id == 0) {
      menu.items.push_back({MenuNode::Kind::kSeparator, 0, {}, {}});
      continue;
    }
    if (const WaveformCommandRow* row = FindWaveformCommand(id)) {
      menu.items.push_back({MenuNode::Kind::kCommand, id, row->text, {}});
    }
  }
  return menu;
}

}  // namespace vel
