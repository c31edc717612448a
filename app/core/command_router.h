#pragma once
// The one command router of the program: a command id from a menu, a bar
// or a key goes along the chain active view, its document, the main frame,
// the application, and the first link that takes it carries it out. The
// same chain answers whether a command is enabled or checked: the first
// link that decides the state decides it; a command no link decides is
// disabled, since nothing would carry it out.
//
// A link decides the state of every command it takes (enabled, unless it
// says otherwise). No exception leaves a command or an updater: it is
// logged under "System error".

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/command_target.h"

namespace vel {

class CommandRouter {
 public:
  // The links in routing order, asked anew for every command, since the
  // active view changes; null links are passed over.
  using Chain = std::function<std::vector<CommandTarget*>()>;

  explicit CommandRouter(Chain chain) : chain_(std::move(chain)) {}

  // True when a link took the command.
  bool Execute(int32_t id);
  CommandState Update(int32_t id);

  // The links as they are now, for a pass over many commands in which the
  // active view does not change: asked once, not once per command.
  std::vector<CommandTarget*> Links() const { return chain_(); }
  // The state of `id` along links taken from Links().
  static CommandState Update(int32_t id, const std::vector<CommandTarget*>& links);

 private:
  Chain chain_;
};

}  // namespace vel
