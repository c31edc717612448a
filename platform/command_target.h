#pragma once
// One link in the command chain (view, document, frame, application): menus,
// bars and keys send a command id along the chain until a target takes it,
// and ask the same chain whether the command is enabled or checked.

#include <cstdint>

namespace vel {

struct CommandState {
  bool enabled = true;
  bool checked = false;
  // Some commands change their menu text with the state ("Undelete" ...);
  // empty keeps the table's text.
  const char* text = nullptr;
};

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // True when this target takes `id` (it has then carried it out).
  virtual bool OnCommand(int32_t id) = 0;
  // True when this target decides `id`'s state; `state` then holds it.
  virtual bool OnUpdateCommand(int32_t id, CommandState& state) = 0;
};

}  // namespace vel
