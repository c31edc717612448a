/*
 * Searches the models of the libraries by name and hands the hits to the workspace's model tree,
 * which does the selecting and placing. The dialog class keeps names and tree items as two
 * parallel lists, so one index serves both. RunFindModelCommand gets the text from the registered
 * runner or a plain text box, and after OK ReportModelSearch searches afresh with lists of its
 * own, independent of the dialog's.
 */
#include "libraries/panes/find_model_dialog.h"

#include "foundation/ascii_text.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

FindModelDialogRunner* gFindModelRunner = nullptr;

std::string TrimBlanks(const std::string& text) { return std::string(TrimAscii(text)); }

constexpr std::string_view kNoMatch = "No model match found.";

}  // namespace

void TCFindModelDlg::FillCombo() {
  comboItems_.clear();
  // A combo index is later used on hitItems_, so the names are shown only when both lists pair up:
  // 3 names with 2 items would leave the combo empty, with the placeholder text.
  if (hitNames_.size() == hitItems_.size()) comboItems_ = hitNames_;
  comboText_ = comboItems_.empty() ? std::string("Empty model search list") : comboItems_.front();
}

void TCFindModelDlg::Find(const std::string& findText) {
  findText_ = TrimBlanks(findText);
  if (findText_.empty()) return;
  if (GetVelmoranthDataBase().FindModelsByName(findText_, hitNames_, hitItems_) == 0) {
    vel::Ui().AddLogLine("Status", kNoMatch);
  }
  FillCombo();
}

// An index outside the hits, such as -1, leaves the tree's selection alone.
void TCFindModelDlg::SelectHit(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= hitItems_.size()) return;
  GetWorkspaceTree().SelectModelTreeItem(hitItems_[static_cast<size_t>(index)]);
}

bool TCFindModelDlg::Place(int index) const {
  SelectHit(index);
  return GetWorkspaceTree().PlaceSelectedModel();
}

int ReportModelSearch(const std::string& findText) {
  const std::string text = TrimBlanks(findText);
  if (text.empty()) return 0;
  std::vector<std::string> names;
  std::vector<int32_t> items;
  const int hits = GetVelmoranthDataBase().FindModelsByName(text, names, items);
  if (hits == 0) {
    vel::Ui().AddLogLine("Status", kNoMatch);
    return 0;
  }
  for (const std::string& name : names) vel::Ui().AddLogLine("Model found", name);
  if (!items.empty()) GetWorkspaceTree().SelectModelTreeItem(items.front());
  return hits;
}

FindModelDialogRunner* RegisterFindModelDialogRunner(FindModelDialogRunner* runner) {
  FindModelDialogRunner* previous = gFindModelRunner;
  gFindModelRunner = runner;
  return previous;
}

void RunFindModelCommand() {
  std::string findText;
  const bool ok = gFindModelRunner != nullptr ? gFindModelRunner->Run(findText)
                                              : vel::Ui().AskText("Find Model", findText);
  if (ok) ReportModelSearch(findText);
}
