#pragma once
// The ids of the schematic view's commands, apart from the view so that
// the application's tables can name them without the view class.

#include <cstdint>

#include "document/run_commands.h"

// The command ids the view answers besides the placement commands.
namespace vel::view_command {
inline constexpr int32_t kCancelContext = 32809;
inline constexpr int32_t kCancel = 32826;
// Fits the graph under the pointer to its data.
inline constexpr int32_t kAutoScaleGraph = 33111;
inline constexpr int32_t kWire = 32851;
inline constexpr int32_t kWireAtPointer = 32969;
inline constexpr int32_t kDelete = 32776;
inline constexpr int32_t kSelectAll = 32830;
inline constexpr int32_t kUndelete = 33390;
inline constexpr int32_t kRotate = 32881;
inline constexpr int32_t kMirror = 32879;
inline constexpr int32_t kFlip = 32880;
inline constexpr int32_t kZoomIn = 32858;
inline constexpr int32_t kZoomOut = 32859;
inline constexpr int32_t kZoomCenter = 32866;
inline constexpr int32_t kZoomArea = 32869;
inline constexpr int32_t kScrollUp = 32965;
inline constexpr int32_t kScrollDown = 32964;
inline constexpr int32_t kScrollLeft = 32966;
inline constexpr int32_t kScrollRight = 32963;
inline constexpr int32_t kScrollPageUp = 32967;
inline constexpr int32_t kScrollPageDown = 32968;
inline constexpr int32_t kNewView = 57648;
inline constexpr int32_t kProperties = 33355;
inline constexpr int32_t kEditProperties = 32970;  // Q: the hovered or selected object
inline constexpr int32_t kSimulationSetup = 32974;
inline constexpr int32_t kSetTemperature = 33130;
inline constexpr int32_t kDesignerSetup = 33413;
// The run road's commands, as every window that offers them sends them.
using run_command::kRun;
using run_command::kRunCurrentNetlist;
using run_command::kRunDebug;
using run_command::kStopSimulation;
using run_command::kTerminateEngine;
using run_command::kPauseContinue;
using run_command::kCreateNetlist;
using run_command::kRunDeviceDesigner;
using run_command::kLoadResults;
// Clipboard, net-name, display and page commands.
inline constexpr int32_t kCopy = 57634;
inline constexpr int32_t kCut = 57635;
inline constexpr int32_t kPaste = 32831;
inline constexpr int32_t kPasteFramework = 57637;
inline constexpr int32_t kCopyWithPaste = 32832;
inline constexpr int32_t kCopyPicture = 33123;
inline constexpr int32_t kSaveClipboard = 33202;
inline constexpr int32_t kLoadClipboard = 33203;
inline constexpr int32_t kUpdateNetNames = 32980;
inline constexpr int32_t kRenumberDesignators = 33134;
inline constexpr int32_t kRenumberWires = 33135;
inline constexpr int32_t kRubberband = 33204;
inline constexpr int32_t kDisplayGrid = 33361;
inline constexpr int32_t kPageBorder = 33362;
inline constexpr int32_t kPinNetNames = 32999;
inline constexpr int32_t kPinVoltages = 32998;
inline constexpr int32_t kPinCurrents = 33000;
inline constexpr int32_t kNewPage = 32823;
inline constexpr int32_t kOpenPage = 32822;
inline constexpr int32_t kCopyPage = 32824;
inline constexpr int32_t kDeletePage = 32820;
inline constexpr int32_t kDisplayOnWireClick = 33145;
inline constexpr int32_t kNonlinearSource = 33182;
inline constexpr int32_t kMultiWireBus = 32852;
inline constexpr int32_t kAscend = 33024;
// Commands whose work is not in this program yet: shown, never enabled.
inline constexpr int32_t kSchematicOptions = 32876;
inline constexpr int32_t kSchematicOptionsKey = 32772;
inline constexpr int32_t kDescend = 33023;
inline constexpr int32_t kSymbolEditor = 32983;
inline constexpr int32_t kCreateSubcircuitModel = 33306;
inline constexpr int32_t kCreateSymbolFromSchematic = 33304;
inline constexpr int32_t kCreateSymbolForModel = 33305;
inline constexpr int32_t kCreateModelAndSymbol = 33308;
inline constexpr int32_t kFilterDesigner = 33201;
// Find, the PCB netlist's window, the log pane and the probe switches.
inline constexpr int32_t kFindOnSchematic = 33389;
inline constexpr int32_t kPcbNetlist = 33227;
inline constexpr int32_t kClearMessages = 33118;
inline constexpr int32_t kTestPointSetup = 33146;
inline constexpr int32_t kProbeMode = 33382;
}  // namespace vel::view_command
