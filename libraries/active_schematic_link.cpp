/*
 * Keeps the current link in one function-local static, null at first; registering swaps it in a
 * single step.
 */
#include "libraries/active_schematic_link.h"

#include <utility>

namespace {

ActiveSchematicLink*& Link() {
  static ActiveSchematicLink* link = nullptr;
  return link;
}

}  // namespace

ActiveSchematicLink* RegisterActiveSchematicLink(ActiveSchematicLink* link) {
  return std::exchange(Link(), link);
}

ActiveSchematicLink* GetActiveSchematicLink() { return Link(); }
