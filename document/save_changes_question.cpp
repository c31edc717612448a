/*
 * Turns the user's answer, and the outcome of any save, into one of three results.
 */
#include "document/save_changes_question.h"

#include "document/document_strings.h"
#include "document/document_windows_list.h"
#include "platform/ui_services.h"

namespace vel {

SaveChangesAnswer AskToSaveChanges(TCAssociatedDocument& document, const std::string& name) {
  if (!document.HasUnsavedEdits()) return SaveChangesAnswer::Saved;
  std::string question = doc_text::kSaveChangesQuestion;
  // The question text must contain "%s": without it find gives npos and replace throws. Only the
  // first one is filled in.
  question.replace(question.find("%s"), 2, name);
  switch (Ui().ShowMessage(question, MessageButtons::YesNoCancel, MessageIcon::Question)) {
    case MessageAnswer::Yes: return document.SaveToFile() ? SaveChangesAnswer::Saved : SaveChangesAnswer::Cancelled;
    case MessageAnswer::No: return SaveChangesAnswer::LeftUnsaved;
    default: return SaveChangesAnswer::Cancelled;
  }
}

}  // namespace vel
