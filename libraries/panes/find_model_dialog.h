#pragma once
// The "Find Model" dialog's logic: models of every library whose name holds
// a text, listed as "'<library title>' <model name>" with their model tree
// items; a hit is selected in the model tree and may be placed from there.

#include <string>
#include <vector>

#include "libraries/panes/library_tree_control.h"

class TCFindModelDlg {
 public:
  // The combo's texts as a fresh dialog shows them.
  TCFindModelDlg() { FillCombo(); }

  // The "Find" button on `findText`: a text of blanks is not searched and
  // the list stays as it was; no hit adds a "Status" log line.
  void Find(const std::string& findText);
  // A hit chosen in the combo is selected in the model tree.
  void SelectHit(int index) const;
  // "Place": the chosen hit selected and placed; true when the dialog ends
  // (a model tree exists).
  bool Place(int index) const;

  const std::vector<std::string>& HitNames() const { return hitNames_; }
  const std::vector<LibraryTreeControl::Item>& HitItems() const { return hitItems_; }
  const std::vector<std::string>& ComboItems() const { return comboItems_; }
  const std::string& ComboText() const { return comboText_; }
  const std::string& FindText() const { return findText_; }

 private:
  void FillCombo();

  std::string findText_;
  std::vector<std::string> hitNames_;
  std::vector<LibraryTreeControl::Item> hitItems_;
  std::vector<std::string> comboItems_;
  std::string comboText_;
};

// What the command does after the dialog ended with OK: the search again
// on the dialog's text, one "Model found" log line per hit, the first hit
// selected in the model tree; "No model match found." without one. A blank
// text does nothing. Answers the number of hits.
int ReportModelSearch(const std::string& findText);

// The "Find Model..." command of the model tree and of the schematic: the
// dialog through the registered runner, then ReportModelSearch on OK.
void RunFindModelCommand();

// Shows the dialog modally: true for OK (also through "Place"), the text
// entered in `findText`. The widget layer registers one; without it the
// find text is asked for in a plain text box.
class FindModelDialogRunner {
 public:
  virtual ~FindModelDialogRunner() = default;
  virtual bool Run(std::string& findText) = 0;
};
FindModelDialogRunner* RegisterFindModelDialogRunner(FindModelDialogRunner* runner);
