/*
 * Builds the waveform menus as MenuNode trees from constant tables of command ids. The tables fix
 * only order and grouping; captions come from the row FindWaveformCommand returns, so a command
 * reads the same in the menu bar and in the right-button menu. An id without a row is left out
 * silently, so a new entry needs its row in the waveform command table before it shows.
 */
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

// The right-button menu in its order; a zero is a separator, a negative
// id opens the submenu of that index in kContextSubmenus.
constexpr int32_t kContextEdit = -1;
// Negative so that it cannot be taken for the zero of a separator. A further submenu needs its own
// value and its own branch in WaveformContextMenu.
constexpr int32_t kContextPlots = -2;
constexpr int32_t kWaveformContextOrder[] = {
    cmd::kCancel,         kContextEdit,           0,
    cmd::kZoomIn,         cmd::kZoomOut,          0,
    cmd::kAutoScale,      cmd::kWaveformColour,   cmd::kGraphBackgroundColour,
    cmd::kClearAllWaveforms, kContextPlots,       0,
    cmd::kPlaceGraph,     cmd::kPlaceText,        cmd::kNewView,
    0,                    cmd::kProperties,
};
constexpr int32_t kContextEditOrder[] = {
    cmd::kCut, cmd::kCopy, cmd::kCopyWithPaste, cmd::kPaste, cmd::kDelete, cmd::kSelectAll, 0, cmd::kCopyPicture,
};
// The same twelve plots that open kGraphMenuOrder, in a different order; a new plot has to be
// added to both tables.
constexpr int32_t kContextPlotOrder[] = {
    cmd::kSelectDC,          cmd::kSelectAC,          cmd::kSelectTransient,   cmd::kSelectNoise,
    cmd::kSelectFourier,     cmd::kSelectSensitivity, cmd::kSelectDistortion2, cmd::kSelectDistortion3,
    cmd::kSelectDistortion2F1F2, cmd::kSelectPoleZero, cmd::kSelectFFT,       cmd::kSelectInverseFFT,
};

// Taking the array by reference keeps its length, so no count is passed. Only zeros and command
// ids are understood here: kContextEditOrder gives six commands, a separator and one more command,
// while a submenu marker would just be looked up as an id.
template <size_t N>
std::vector<MenuNode> RowsOf(const int32_t (&order)[N]) {
  std::vector<MenuNode> items;
  for (int32_t id : order) {
    if (id == 0) {
      items.push_back({MenuNode::Kind::kSeparator, 0, {}, {}});
    } else if (const WaveformCommandRow* row = FindWaveformCommand(id)) {
      items.push_back({MenuNode::Kind::kCommand, id, row->text, {}});
    }
  }
  return items;
}

}  // namespace

// The submenu markers and the zero are tested before the lookup, because they are not command ids.
// Submenu nodes carry id 0 like separators, so only their kind tells the two apart.
std::vector<MenuNode> WaveformContextMenu() {
  std::vector<MenuNode> menu;
  for (int32_t id : kWaveformContextOrder) {
    if (id == kContextEdit) {
      menu.push_back({MenuNode::Kind::kSubmenu, 0, "&Edit", RowsOf(kContextEditOrder)});
    } else if (id == kContextPlots) {
      menu.push_back({MenuNode::Kind::kSubmenu, 0, "&Waveforms", RowsOf(kContextPlotOrder)});
    } else if (id == 0) {
      menu.push_back({MenuNode::Kind::kSeparator, 0, {}, {}});
    } else if (const WaveformCommandRow* row = FindWaveformCommand(id)) {
      menu.push_back({MenuNode::Kind::kCommand, id, row->text, {}});
    }
  }
  return menu;
}

MenuNode GraphMenu() {
  MenuNode menu{MenuNode::Kind::kSubmenu, 0, "&Graph", {}};
  // These two rows carry their captions here instead of taking them from the waveform command
  // table.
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
  // Program-wide, and forwarded from the waveform window like the
  // schematic's commands.
  menu.items.push_back({MenuNode::Kind::kSeparator, 0, {}, {}});
  menu.items.push_back({MenuNode::Kind::kCommand, kProbeModeCommand, "Probe Mode", {}});
  return menu;
}

}  // namespace vel
