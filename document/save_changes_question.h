#pragma once

// The one question asked before a document with unsaved edits goes away.

#include <string>

class TCAssociatedDocument;

namespace vel {

enum class SaveChangesAnswer {
  Saved,        // saved, or nothing was unsaved
  LeftUnsaved,  // the user let the edits go; the caller decides what that means
  Cancelled,    // the user cancelled, or the save did not happen
};

// "Save changes to <name>?" with Yes, No and Cancel for a document with
// unsaved edits; Yes saves it.
SaveChangesAnswer AskToSaveChanges(TCAssociatedDocument& document, const std::string& name);

}  // namespace vel
