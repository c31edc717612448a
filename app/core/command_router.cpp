#include "app/core/command_router.h"

#include <exception>

#include "platform/ui_services.h"

namespace vel {
namespace {

constexpr const char* kSystemError = "System error";

template <class Action>
bool Guarded(Action action) {
  try {
    return action();
  } catch (const std::exception& fault) {
    Ui().AddLogLine(kSystemError, fault.what());
  } catch (...) {
    Ui().AddLogLine(kSystemError, "unknown fault in a command");
  }
  return true;  // the command was taken, and failed
}

}  // namespace

bool CommandRouter::Execute(int32_t id) {
  return Guarded([&] {
    for (CommandTarget* target : chain_()) {
      if (target != nullptr && target->OnCommand(id)) return true;
    }
    return false;
  });
}

CommandState CommandRouter::Update(int32_t id) {
  CommandState state;
  bool decided = false;
  Guarded([&] {
    for (CommandTarget* target : chain_()) {
      CommandState asked;
      if (target != nullptr && target->OnUpdateCommand(id, asked)) {
        state = asked;
        decided = true;
        return true;
      }
    }
    return false;
  });
  if (!decided) state.enabled = false;
  return state;
}

}  // namespace vel
