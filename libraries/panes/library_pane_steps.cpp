/*
 * Runs the file choosers for model and symbol files and hands the chosen path, or a selection to
 * copy, to the library database, with the pane memory supplying and keeping the last path used.
 */
#include "libraries/panes/library_pane_steps.h"

#include <optional>
#include <string>

#include "libraries/panes/library_pane_links.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

bool AskAndAddModelFile() {
  LibraryPaneMemory& memory = GetLibraryPaneMemory();
  const std::optional<std::string> path = vel::Ui().ChooseFileToOpen(
      {"Add Model File", std::string(kModelFileFilter), memory.lastModelFile, "lib"});
  // A cancelled chooser or an empty path ends here, before the memory is touched, so the next
  // chooser still starts at the earlier file.
  if (!path || path->empty()) return false;
  // Kept before the add is tried, so a file the database refuses is still where the next chooser
  // starts.
  memory.lastModelFile = *path;
  vel::Ui().SetWaitCursor(true);
  const bool added = GetVelmoranthDataBase().AddModelLibraryFile(*path);
  vel::Ui().SetWaitCursor(false);
  if (!added) vel::ShowMessage("Error in adding model file to database");
  return added;
}

bool AskAndAddSymbolFile(bool create) {
  LibraryPaneMemory& memory = GetLibraryPaneMemory();
  const vel::FileChooserRequest request{create ? "New Symbol File" : "Add Symbol File",
                                        std::string(kComponentFileFilter), memory.lastSymbolFile, "qvm"};
  // A new file is a name to create, which an open chooser refuses. A file
  // already there is listed as it is, never replaced.
  const std::optional<std::string> path =
      create ? vel::Ui().ChooseFileToSave(request) : vel::Ui().ChooseFileToOpen(request);
  if (!path || path->empty()) return false;
  memory.lastSymbolFile = *path;
  vel::Ui().SetWaitCursor(true);
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const bool done = create ? db.CreateSymbolFile(*path) : db.AddSymbolFile(*path);
  // The wait cursor is taken off before the message, which would otherwise wait for the user under
  // it.
  vel::Ui().SetWaitCursor(false);
  if (!done) vel::ShowMessage(create ? "Error in creating symbol file" : "Error in adding symbol file to database");
  return done;
}

void CopyToLibraryClipboard(const TCComponentDataBaseData& selection, bool wholeFile) {
  TCDataBaseClipboard request;
  request.copiedEntry = selection;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  if (wholeFile) {
    db.CopyFileToClipboard(request);
  } else {
    db.CopyEntryToClipboard(request);
  }
}
