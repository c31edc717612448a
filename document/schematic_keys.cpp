#include "document/schematic_keys.h"

#include "document/run_commands.h"
#include "document/view_commands.h"

namespace vel {
namespace {

namespace view = view_command;
namespace run = run_command;
namespace window = window_command;

// Left out: Shift+F1, F1 and Shift+F6 (help and pane switching the
// program does not have), Alt+Backspace (an undo nothing takes), the
// second binding of Ctrl+N (to the netlist, never reached) and G (bound
// to a command without a handler).
constexpr Accelerator kAccelerators[] = {
    {"Up", view::kScrollUp},
    {"Down", view::kScrollDown},
    {"Left", view::kScrollLeft},
    {"Right", view::kScrollRight},
    {"Shift+A", view::kAutoScaleGraph},
    {"Shift+F", window::kFindModel},
    {"W", view::kWire},
    {"F", view::kFlip},
    {"M", view::kMirror},
    {"R", view::kRotate},
    {"F2", view::kZoomCenter},
    {"I", view::kZoomIn},
    {"O", view::kZoomOut},
    {"Ctrl+C", view::kCopy},
    {"Ctrl+Ins", view::kCopy},
    {"C", view::kCopyWithPaste},
    {"Shift+Del", view::kCut},
    {"Ctrl+X", view::kCut},
    {"Del", view::kDelete},
    {"Ctrl+F", view::kFindOnSchematic},
    {"Ctrl+V", view::kPaste},
    {"Shift+Ins", view::kPaste},
    {"Ctrl+A", view::kSelectAll},
    {"Ctrl+Z", view::kUndelete},
    {"Esc", view::kCancel},
    {"Ctrl+N", window::kNewSchematic},
    {"Ctrl+O", window::kOpen},
    {"Ctrl+P", window::kPrint},
    {"Ctrl+S", window::kSave},
    {"P", window::kProgramOptions},
    {"PgDown", view::kScrollPageDown},
    {"PgUp", view::kScrollPageUp},
    {"Q", view::kEditProperties},
    {"F6", run::kPauseContinue},
    {"F5", run::kRun},
    {"F8", run::kRunCurrentNetlist},
    {"F7", run::kStopSimulation},
    {"F9", run::kTerminateEngine},
    {"U", view::kUpdateNetNames},
    {"T", view::kSetTemperature},
    {"X", run::kEngineProgressRate},
    {"Ctrl+Alt+T", window::kTestReRunFile},
    {"E", window::kSignalAnalysis},
    {"D", view::kDescend},
    {"S", view::kSimulationSetup},
};

}  // namespace

std::span<const Accelerator> Accelerators() { return kAccelerators; }

}  // namespace vel
