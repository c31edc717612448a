#pragma once
// The ids of the commands that the application, the document and the main
// frame take (the view's own are the view's), and those the menus show.

#include <cstdint>

#include "document/run_commands.h"
#include "document/schematic_keys.h"
#include "document/view_commands.h"

namespace vel::cmd {

// Application.
using window_command::kNewSchematic;
using window_command::kOpen;
inline constexpr int32_t kOpenExamples = 33475;
using view_command::kSymbolEditor;
using view_command::kFilterDesigner;
using view_command::kCreateSubcircuitModel;
using view_command::kCreateSymbolFromSchematic;
using view_command::kCreateSymbolForModel;
using view_command::kCreateModelAndSymbol;
inline constexpr int32_t kPrintSetup = 57606;
inline constexpr int32_t kExit = 57665;
// The recent files: entry k (from 0) is kRecentFirst + k.
inline constexpr int32_t kRecentFirst = 57616;
inline constexpr int32_t kRecentLast = 57631;

// Document.
inline constexpr int32_t kClose = 57602;
using window_command::kSave;
inline constexpr int32_t kSaveAs = 57604;

// Printing, taken by the frame for the active view's page.
using window_command::kPrint;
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
// The "Files" pane's toggle, its refresh from any window, and the log
// pane's welcome shown again, taken by the frame.
inline constexpr int32_t kToggleFilesPane = 33430;
inline constexpr int32_t kSchematicFilesTreeRefresh = 33052;
inline constexpr int32_t kDisplayStartMessage = 33274;
// The Help menu, taken by the frame.
inline constexpr int32_t kHelp = 57670;
inline constexpr int32_t kReadMe = 33180;
inline constexpr int32_t kXSpiceManual = 33183;
inline constexpr int32_t kSpice3Manual = 33184;
inline constexpr int32_t kAbout = 57664;
inline constexpr int32_t kRefreshLibraryTrees = 33015;
using window_command::kFindModel;

// The view's commands that the menus, bars and keys show.
using view_command::kCancel;
using view_command::kWire;
using view_command::kDelete;
using view_command::kUndelete;
using view_command::kSelectAll;
using view_command::kRotate;
using view_command::kMirror;
using view_command::kFlip;
using view_command::kZoomIn;
using view_command::kZoomOut;
using view_command::kZoomCenter;
using view_command::kNewView;
using view_command::kSimulationSetup;
using view_command::kSetTemperature;
using view_command::kDesignerSetup;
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
using view_command::kScrollRight;
using view_command::kScrollDown;
using view_command::kScrollUp;
using view_command::kScrollLeft;
using view_command::kScrollPageUp;
using view_command::kScrollPageDown;
using view_command::kCopy;
using view_command::kCut;
using view_command::kPaste;
using view_command::kCopyWithPaste;
using view_command::kCopyPicture;
using view_command::kSaveClipboard;
using view_command::kLoadClipboard;
using view_command::kUpdateNetNames;
using view_command::kRenumberDesignators;
using view_command::kRenumberWires;
using view_command::kRubberband;
using view_command::kDisplayGrid;
using view_command::kPageBorder;
using view_command::kPinNetNames;
using view_command::kPinVoltages;
using view_command::kPinCurrents;
using view_command::kNewPage;
using view_command::kOpenPage;
using view_command::kCopyPage;
using view_command::kDeletePage;
using view_command::kFindOnSchematic;
using view_command::kClearMessages;
using view_command::kTestPointSetup;
using view_command::kProbeMode;

// Status bar panes.
inline constexpr int32_t kEngineStatusPane = 34001;
inline constexpr int32_t kStatePromptPane = 34000;
inline constexpr int32_t kCoordinatePane = 110;

}  // namespace vel::cmd
