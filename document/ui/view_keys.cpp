#include "document/ui/view_keys.h"

#include "document/velmoranth_view.h"

namespace {

namespace cmd = vel::view_command;

struct KeyBinding {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int32_t command;
};

// The schematic window's keys whose commands the view carries out.
const KeyBinding kBindings[] = {
    {Qt::Key_Up, Qt::NoModifier, cmd::kScrollUp},
    {Qt::Key_Down, Qt::NoModifier, cmd::kScrollDown},
    {Qt::Key_Left, Qt::NoModifier, cmd::kScrollLeft},
    {Qt::Key_Right, Qt::NoModifier, cmd::kScrollRight},
    {Qt::Key_W, Qt::NoModifier, cmd::kWire},
    {Qt::Key_F, Qt::NoModifier, cmd::kFlip},
    {Qt::Key_M, Qt::NoModifier, cmd::kMirror},
    {Qt::Key_R, Qt::NoModifier, cmd::kRotate},
    {Qt::Key_Q, Qt::NoModifier, cmd::kEditProperties},
    {Qt::Key_S, Qt::NoModifier, cmd::kSimulationSetup},
    {Qt::Key_T, Qt::NoModifier, cmd::kSetTemperature},
    {Qt::Key_F2, Qt::NoModifier, cmd::kZoomCenter},
    {Qt::Key_I, Qt::NoModifier, cmd::kZoomIn},
    {Qt::Key_O, Qt::NoModifier, cmd::kZoomOut},
    {Qt::Key_C, Qt::ControlModifier, cmd::kCopy},
    {Qt::Key_Insert, Qt::ControlModifier, cmd::kCopy},
    {Qt::Key_C, Qt::NoModifier, cmd::kCopyWithPaste},
    {Qt::Key_Delete, Qt::ShiftModifier, cmd::kCut},
    {Qt::Key_X, Qt::ControlModifier, cmd::kCut},
    {Qt::Key_Delete, Qt::NoModifier, cmd::kDelete},
    {Qt::Key_V, Qt::ControlModifier, cmd::kPaste},
    {Qt::Key_Insert, Qt::ShiftModifier, cmd::kPaste},
    {Qt::Key_A, Qt::ControlModifier, cmd::kSelectAll},
    {Qt::Key_Z, Qt::ControlModifier, cmd::kUndelete},
    {Qt::Key_Escape, Qt::NoModifier, cmd::kCancel},
    {Qt::Key_PageDown, Qt::NoModifier, cmd::kScrollPageDown},
    {Qt::Key_PageUp, Qt::NoModifier, cmd::kScrollPageUp},
    {Qt::Key_U, Qt::NoModifier, cmd::kUpdateNetNames},
    {Qt::Key_F5, Qt::NoModifier, cmd::kRun},
    {Qt::Key_F6, Qt::NoModifier, cmd::kPauseContinue},
    {Qt::Key_F7, Qt::NoModifier, cmd::kStopSimulation},
    {Qt::Key_F8, Qt::NoModifier, cmd::kRunCurrentNetlist},
    {Qt::Key_F9, Qt::NoModifier, cmd::kTerminateEngine},
};

}  // namespace

int32_t ViewCommandForKey(QKeyCombination key) {
  // The keypad's flag does not make another key.
  const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
  for (const KeyBinding& binding : kBindings) {
    if (binding.key == key.key() && binding.modifiers == modifiers) return binding.command;
  }
  return 0;
}
