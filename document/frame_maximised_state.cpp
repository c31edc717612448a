/*
 * Reads the placement of a schematic's first view and carries only its maximised state over to
 * another window's placement.
 */
#include "document/frame_maximised_state.h"

#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"

namespace vel {

WindowPlacement SchematicFramePlacement(const TCVelmoranthDoc& doc) {
  const TCVelmoranthViewPort* first = doc.GetFirstView();
  return first != nullptr ? first->GetFramePlacement() : WindowPlacement::Default();
}

WindowPlacement FollowMaximisedState(const WindowPlacement& own, const WindowPlacement& schematic) {
  WindowPlacement placement = own;
  // Any other state changes nothing: an `own` already maximised stays so under a normal schematic.
  if (schematic.showCommand == WindowPlacement::kShowMaximised) {
    placement.showCommand = WindowPlacement::kShowMaximised;
  }
  return placement;
}

}  // namespace vel
