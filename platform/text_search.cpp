/*
 * Runs the find and replace dialogue around a box's callbacks: a missing callback ends a command
 * before any question is asked, and the search text is remembered between commands.
 */
#include "platform/text_search.h"

#include "platform/ui_services.h"

namespace {

void TellNotFound(const std::string& text) {
  vel::ShowMessage("Cannot find \"" + text + "\"", vel::MessageIcon::Information);
}

}  // namespace

bool TCTextSearch::AskFindText() {
  // Editing a copy keeps the last text when the question is cancelled or answered empty.
  std::string text = findText_;
  if (!vel::Ui().AskText("Find what:", text) || text.empty()) return false;
  findText_ = text;
  return true;
}

void TCTextSearch::Find(const Box& box) {
  if (!box.findNext || !AskFindText()) return;
  if (!box.findNext(findText_)) TellNotFound(findText_);
}

void TCTextSearch::FindNext(const Box& box) {
  if (!box.findNext) return;
  if (findText_.empty() && !AskFindText()) return;
  if (!box.findNext(findText_)) TellNotFound(findText_);
}

void TCTextSearch::Replace(const Box& box) {
  if (!box.replaceAll || !AskFindText()) return;
  // An empty replacement is passed on, unlike an empty search text.
  std::string with;
  if (!vel::Ui().AskText("Replace with:", with)) return;
  if (box.replaceAll(findText_, with) == 0) TellNotFound(findText_);
}
