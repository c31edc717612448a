#pragma once
// The "Files" pane as the documents see it: a schematic that closes takes
// its node out, one that refreshes lists every open schematic's files
// again. The pane lives in the user interface and its hub registers
// itself here at start-up; without one (tests, runs without windows) the
// documents reach nothing and every request answers false.

#include <string>

class TCVelmoranthDoc;

class WorkspaceFileTree {
 public:
  virtual ~WorkspaceFileTree() = default;
  // Every open top-level schematic listed again with its files.
  virtual bool RefreshFileTree() = 0;
  // `path` listed under the node of `schematic`'s top-level schematic;
  // false when it is not listed.
  virtual bool AddFileToSchematic(TCVelmoranthDoc* schematic, const std::string& path) = 0;
  // The node of `schematic` taken out with its files; false when it had
  // none.
  virtual bool RemoveSchematic(TCVelmoranthDoc* schematic) = 0;
};

WorkspaceFileTree* GetWorkspaceFileTree();
// Installs `tree` (not owned; null removes it); answers the previous one.
WorkspaceFileTree* RegisterWorkspaceFileTree(WorkspaceFileTree* tree);
