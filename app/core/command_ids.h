#pragma once
// The ids of the commands that the application, the document and the main
// frame take (the view's own are the view's), and those the menus show.

#include <cstdint>

#include "document/run_commands.h"

namespace vel::cmd {

// Application.
inline constexpr int32_t kNewSchematic = 57600;
inline constexpr int32_t kOpen = 57601;
inline constexpr int32_t kOpenExamples = 33475;
inline constexpr int32_t kPrintSetup = 57606;
inline constexpr int32_t kExit = 57665;
// The recent files: entry k (from 0) is kRecentFirst + k.
inline constexpr int32_t kRecentFirst = 57616;
inline constexpr int32_t kRecentLast = 57631;

// Document.
inline constexpr int32_t kClose = 57602;
inline constexpr int32_t kSave = 57603;
inline constexpr int32_t kSaveAs = 57604;

// Printing, taken by the frame for the active view's page.
inline constexpr int32_t kPrint = 57607;
inline constexpr int32_t kPrintDirect = 57608;
inline constexpr int32_t kPrintPreview = 57609;

// Tool bar and pane toggles of the frame.
inline constexpr int32_t kToggleStandardBar = 33310;
inline constexpr int32_t kToggleZoomBar = 33312;
inline constexpr int32_t kToggleBasicComponentsBar = 33313;
inline constexpr int32_t kToggleCursorPane = 33326;
inline constexpr int32_t kToggleReportsPane = 33327;
// The library panes' toggles, the refresh of their trees and the model
// search, taken by the frame.
inline constexpr int32_t kToggleModelPreviewPane = 33424;
inline constexpr int32_t kToggleSymbolPreviewPane = 33425;
inline constexpr int32_t kToggleCircuitsPane = 33426;
inline constexpr int32_t kToggleSignalsPane = 33427;
inline constexpr int32_t kToggleSymbolFilesPane = 33428;
inline constexpr int32_t kToggleModelFilesPane = 33429;
inline constexpr int32_t kRefreshLibraryTrees = 33015;
inline constexpr int32_t kFindModel = 33399;

// The view's commands that the menus, bars and keys show.
inline constexpr int32_t kCancel = 32826;
inline constexpr int32_t kWire = 32851;
inline constexpr int32_t kDelete = 32776;
inline constexpr int32_t kUndelete = 33390;
inline constexpr int32_t kSelectAll = 32830;
inline constexpr int32_t kRotate = 32881;
inline constexpr int32_t kMirror = 32879;
inline constexpr int32_t kFlip = 32880;
inline constexpr int32_t kZoomIn = 32858;
inline constexpr int32_t kZoomOut = 32859;
inline constexpr int32_t kZoomCenter = 32866;
inline constexpr int32_t kNewView = 57648;
inline constexpr int32_t kSimulationSetup = 32974;
inline constexpr int32_t kSetTemperature = 33130;
// The run road's commands, as every window that offers them sends them.
using run_command::kRun;
using run_command::kRunCurrentNetlist;
using run_command::kRunDebug;
using run_command::kStopSimulation;
using run_command::kTerminateEngine;
using run_command::kEngineProgressRate;
using run_command::kPauseContinue;
using run_command::kCreateNetlist;
using run_command::kRunDeviceDesigner;
using run_command::kLoadResults;
using run_command::kCreateGenericPcb;
using run_command::kCreateOrcadPcb;
using run_command::kCreateEaglePcb;
using run_command::kCreateProtelPcb;
using run_command::kCreateTangoPcb;
using run_command::kCreatePCLogicPcb;
inline constexpr int32_t kScrollRight = 32963;
inline constexpr int32_t kScrollDown = 32964;
inline constexpr int32_t kScrollUp = 32965;
inline constexpr int32_t kScrollLeft = 32966;
inline constexpr int32_t kScrollPageUp = 32967;
inline constexpr int32_t kScrollPageDown = 32968;
inline constexpr int32_t kCopy = 57634;
inline constexpr int32_t kCut = 57635;
inline constexpr int32_t kPaste = 32831;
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

// Status bar panes.
inline constexpr int32_t kEngineStatusPane = 34001;
inline constexpr int32_t kStatePromptPane = 34000;
inline constexpr int32_t kCoordinatePane = 110;

}  // namespace vel::cmd
