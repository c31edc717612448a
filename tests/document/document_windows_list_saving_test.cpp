// Unsaved sub-schematics offered to be saved through a schematic's windows
// list: every open one is asked, even after a Cancel, and nothing else is.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document_windows_list.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {
namespace {

// Stands in for an open sub-schematic. SaveToFile counts each attempt, a failed one too, but
// clears the edited state only when the scripted save works, so a case can tell "asked, then
// failed" (saves 1, still edited) from "not saved at all" (saves 0).
class EditedDocumentDouble final : public TCAssociatedDocument {
 public:
  EditedDocumentDouble(bool edited, bool saveWorks) : edited_(edited), saveWorks_(saveWorks) {}
  void CloseAssociatedDocument() override {}
  bool SaveToFile() override {
    ++saves;
    if (saveWorks_) edited_ = false;
    return saveWorks_;
  }
  bool HasUnsavedEdits() const override { return edited_; }
  void DiscardEdits() override { edited_ = false; }
  int saves = 0;

 private:
  bool edited_;
  bool saveWorks_;
};

// One row of the list under test. With open false the entry is registered without a document,
// though a double is still made for it so that the per-document indexes line up.
struct ListedDocument {
  std::string path;
  int32_t kind;
  bool open;
  bool edited;
  bool saveWorks;
};

// The saves and stillEdited vectors need one element for each document, because the checks index
// them by document position; asked holds only the paths that should lead to a question.
struct SavingCase {
  const char* name;
  std::vector<ListedDocument> documents;
  std::vector<MessageAnswer> answers;
  bool result;
  std::vector<std::string> asked;   // paths named in the questions, in order
  std::vector<int> saves;           // per document
  std::vector<bool> stillEdited;    // per document
};

TEST(DocumentWindowsListSaving, SaveModifiedSchematicsAsksEveryOpenEditedSubSchematic) {
  using A = MessageAnswer;
  // In the first case Cancel leaves a.qvs unsaved and edited, Yes then saves b.qvs once, and the
  // Cancel alone turns the overall result to false. Answering No is not a failure: it neither
  // saves nor discards, so both documents stay edited and the result is true.
  const std::vector<SavingCase> cases = {
      {"cancel first, the second is still asked and saved",
       {{"/p/a.qvs", 1, true, true, true}, {"/p/b.qvs", 1, true, true, true}},
       {A::Cancel, A::Yes}, false, {"/p/a.qvs", "/p/b.qvs"}, {0, 1}, {true, false}},
      {"no keeps the edits and answers true",
       {{"/p/a.qvs", 1, true, true, true}, {"/p/b.qvs", 1, true, true, true}},
       {A::No, A::No}, true, {"/p/a.qvs", "/p/b.qvs"}, {0, 0}, {true, true}},
      {"a failed save answers false, the rest are asked",
       {{"/p/a.qvs", 1, true, true, false}, {"/p/b.qvs", 1, true, true, true}},
       {A::Yes, A::Yes}, false, {"/p/a.qvs", "/p/b.qvs"}, {1, 1}, {true, false}},
      {"unedited, closed and other kinds are not asked",
       {{"/p/a.qvs", 1, true, false, true},
        {"/p/b.qvs", 1, false, true, true},
        {"/p/amp.cir", 2, true, true, true},
        {"/p/Notes.txt", 0, true, true, true},
        {"/p/c.qvs", 1, true, true, true}},
       {A::Yes}, true, {"/p/c.qvs"}, {0, 0, 0, 0, 1}, {false, true, true, true, false}},
      {"an empty list asks nothing", {}, {}, true, {}, {}, {}},
  };
  for (const SavingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUiServices ui;
    // Answers are used up in question order, so each case queues as many as the questions it
    // expects.
    for (MessageAnswer answer : c.answers) ui.QueueAnswer(answer);
    TCDocumentWindowsList list;
    std::vector<std::unique_ptr<EditedDocumentDouble>> documents;
    for (const ListedDocument& listed : c.documents) {
      documents.push_back(std::make_unique<EditedDocumentDouble>(listed.edited, listed.saveWorks));
      // A closed row passes a null document: its double may be edited, but the list has no way to
      // reach it and must not ask.
      list.AddOrUpdateEntry(listed.path, listed.kind, nullptr, {}, "", listed.open ? documents.back().get() : nullptr);
    }
    EXPECT_EQ(list.SaveModifiedSchematics(), c.result);
    std::vector<std::string> asked;
    for (const auto& message : ui.messages) {
      EXPECT_EQ(message.buttons, MessageButtons::YesNoCancel);
      asked.push_back(message.text);
    }
    std::vector<std::string> expectedAsked;
    for (const std::string& path : c.asked) expectedAsked.push_back("Save changes to " + path + "?");
    EXPECT_EQ(asked, expectedAsked);
    // Checked on the doubles themselves, which outlive the call because the test owns them and the
    // list does not.
    for (size_t i = 0; i < documents.size(); ++i) {
      EXPECT_EQ(documents[i]->saves, c.saves[i]) << i;
      EXPECT_EQ(documents[i]->HasUnsavedEdits(), c.stillEdited[i]) << i;
    }
    // The list itself is unchanged: every entry keeps its document.
    ASSERT_EQ(list.Entries().size(), c.documents.size());
    for (size_t i = 0; i < documents.size(); ++i) {
      EXPECT_EQ(list.Entries()[i].document.Get() != nullptr, c.documents[i].open) << i;
    }
  }
}

}  // namespace
}  // namespace vel::testing
