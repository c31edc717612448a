/*
 * Walks the command chain link by link, to carry a command out or to ask for its state, and stops
 * at the first link that answers.
 */
#include "app/core/command_router.h"

#include <exception>

#include "platform/guarded.h"
#include "platform/ui_services.h"

namespace vel {

// A command that throws was taken, and failed.
bool CommandRouter::Execute(int32_t id) {
  return Guarded(true, [&] {
    for (CommandTarget* target : chain_()) {
      if (target != nullptr && target->OnCommand(id)) return true;
    }
    return false;
  });
}

CommandState CommandRouter::Update(int32_t id) {
  std::vector<CommandTarget*> links;
  // If building the chain throws, links stays empty and the command comes out disabled.
  GuardedRun([&] { links = chain_(); });
  return Update(id, links);
}

CommandState CommandRouter::Update(int32_t id, const std::vector<CommandTarget*>& links) {
  CommandState state;
  bool decided = false;
  GuardedRun([&] {
    for (CommandTarget* target : links) {
      // Fresh for each link, so nothing written by a link that declines leaks into the result.
      CommandState asked;
      if (target != nullptr && target->OnUpdateCommand(id, asked)) {
        state = asked;
        decided = true;
        return;
      }
    }
  });
  if (!decided) state.enabled = false;
  return state;
}

}  // namespace vel
