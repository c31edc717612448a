/*
 * Holds one tree pointer, null at first, in a function-local static that lookup and registration
 * share.
 */
#include "foundation/workspace_file_tree.h"

namespace {

WorkspaceFileTree*& Installed() {
  static WorkspaceFileTree* tree = nullptr;
  return tree;
}

}  // namespace

WorkspaceFileTree* GetWorkspaceFileTree() { return Installed(); }

WorkspaceFileTree* RegisterWorkspaceFileTree(WorkspaceFileTree* tree) {
  WorkspaceFileTree* previous = Installed();
  Installed() = tree;
  return previous;
}
