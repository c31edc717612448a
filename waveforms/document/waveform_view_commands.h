#pragma once
// The commands of a waveform window's view as one table: id, menu text,
// key, and how each is carried out, enabled and checked. The Qt view is
// the command target; the table is shared with the menus that show it.

#include <cstdint>
#include <span>

#include "document/result_list_commands.h"
#include "platform/command_target.h"

class TCOutputWaveformViewPort;

namespace vel::waveform_command {
inline constexpr int32_t kCancel = 32809;
inline constexpr int32_t kEscapeKey = 32768;
inline constexpr int32_t kDelete = 32776;
inline constexpr int32_t kSelectAll = 57642;
inline constexpr int32_t kSelectAllKey = 32830;
inline constexpr int32_t kZoomIn = 32858;
inline constexpr int32_t kZoomOut = 32859;
inline constexpr int32_t kZoomArea = 32869;
inline constexpr int32_t kZoomCenter = 32866;
inline constexpr int32_t kScrollRight = 32963;
inline constexpr int32_t kScrollDown = 32964;
inline constexpr int32_t kScrollUp = 32965;
inline constexpr int32_t kScrollLeft = 32966;
inline constexpr int32_t kScrollPageUp = 32967;
inline constexpr int32_t kScrollPageDown = 32968;
inline constexpr int32_t kSelectDC = 33068;
inline constexpr int32_t kSelectAC = 33069;
inline constexpr int32_t kSelectTransient = 33070;
inline constexpr int32_t kSelectNoise = 33071;
inline constexpr int32_t kSelectFourier = 33072;
inline constexpr int32_t kSelectSensitivity = result_list_command::kSelectSensitivity;
inline constexpr int32_t kSelectPoleZero = result_list_command::kSelectPoleZero;
inline constexpr int32_t kSelectDistortion2 = 33165;
inline constexpr int32_t kSelectDistortion3 = 33075;
inline constexpr int32_t kSelectDistortion2F1F2 = 33166;
inline constexpr int32_t kSelectFFT = 33191;
inline constexpr int32_t kSelectInverseFFT = 33192;
inline constexpr int32_t kNewView = 57648;
inline constexpr int32_t kMagnify = 33083;
inline constexpr int32_t kReduce = 33084;
inline constexpr int32_t kScrollWaveLeft = 33077;
inline constexpr int32_t kScrollWaveRight = 33078;
inline constexpr int32_t kScrollWaveDown = 33082;
inline constexpr int32_t kScrollWaveUp = 33080;
inline constexpr int32_t kAutoScale = 33111;
inline constexpr int32_t kPlaceGraph = 33091;
inline constexpr int32_t kPlaceText = 32875;
inline constexpr int32_t kClearAllWaveforms = 33359;
inline constexpr int32_t kLoopGainPlot = 33374;
inline constexpr int32_t kProperties = 33355;
inline constexpr int32_t kAltR = 33406;
inline constexpr int32_t kAltT = 32971;
inline constexpr int32_t kCut = 57635;
inline constexpr int32_t kCopy = 57634;
inline constexpr int32_t kCopyWithPaste = 32832;
inline constexpr int32_t kPaste = 32831;
inline constexpr int32_t kCopyPicture = 33123;
inline constexpr int32_t kWaveformColour = 33354;
inline constexpr int32_t kGraphBackgroundColour = 33377;
inline constexpr int32_t kEditSelectedKey = 32970;
}  // namespace vel::waveform_command

namespace vel {

struct WaveformCommandRow {
  int32_t id;
  const char* text;  // the menu text, with its key after a tab
  void (*run)(TCOutputWaveformViewPort& view);
  // Null: always enabled.
  bool (*enabled)(const TCOutputWaveformViewPort& view);
  // Null: never checked.
  bool (*checked)(const TCOutputWaveformViewPort& view);
};

std::span<const WaveformCommandRow> WaveformCommandTable();
const WaveformCommandRow* FindWaveformCommand(int32_t id);

// The view's commands as a link of the command chain. A fault in a command
// is logged under "System error" and the command counts as taken.
bool RunWaveformCommand(TCOutputWaveformViewPort& view, int32_t id);
bool UpdateWaveformCommand(const TCOutputWaveformViewPort& view, int32_t id, CommandState& state);

}  // namespace vel
