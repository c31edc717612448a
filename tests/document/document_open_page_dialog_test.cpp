// Open Page through the program's own page dialog (no chooser installed):
// the list it shows, a double click on a page whose last view was closed,
// OK on a page still shown, and Cancel.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/sheets/open_schematic_page_dialog.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

using ChoicePage = TCOpenSchematicPagePage;

class OpenPageDialogTest : public DocumentTest {
 protected:
  void SetUp() override { previous_ = InstallPageChooser(nullptr); }
  void TearDown() override { InstallPageChooser(previous_); }

  // The dialog answered by `act` on its opened controls; the lines it
  // showed and the line it opened on are kept.
  void QueueChoice(std::function<int(TCPropertySheet&, InMemoryControls&)> act) {
    ui.QueueSheet([this, act](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      InMemoryControls& controls = run.ActiveControls();
      lines.clear();
      for (const auto& row : controls.ListRows(ChoicePage::kPages)) lines.push_back(row.at(0));
      openedOn = controls.GetListSelection(ChoicePage::kPages);
      return act(sheet, controls);
    });
  }

  std::vector<std::string> lines;
  int openedOn = -2;

 private:
  TCPageChooser* previous_ = nullptr;
};

TEST_F(OpenPageDialogTest, TheDialogChoosesAmongThePoolsPages) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* first = FirstView(doc);
  HeadlessView* second = AsHeadless(doc->OnNewPage(first));
  ASSERT_NE(second, nullptr);
  TCSchematicManager* page1 = second->GetManager();
  page1->AddObjectFromBuiltin(kResistorEntry);
  page1->AddObjectFromBuiltin(kCapacitorEntry);
  second->CloseFrame();
  ASSERT_EQ(page1->GetView(), nullptr);

  // A double click on the second line acts as OK on it.
  QueueChoice([](TCPropertySheet& sheet, InMemoryControls& controls) {
    controls.SetListSelection(ChoicePage::kPages, 1);
    sheet.DoubleClick(ChoicePage::kPages);
    return sheet.GetResult();
  });
  HeadlessView* shown = AsHeadless(doc->OnOpenPage(first));
  EXPECT_EQ(lines, (std::vector<std::string>{"Schematic Page 0", "Schematic Page 1"}));
  EXPECT_EQ(openedOn, 0) << "the first line is selected when it opens";
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, first);
  EXPECT_EQ(shown->GetManager(), page1);
  EXPECT_EQ(shown->GetPageId(), 1);
  EXPECT_EQ(page1->GetObjectCount(), 2u) << "the page comes back with its objects";

  // OK on the line it opened on: page 0, already shown, comes forward.
  QueueChoice([](TCPropertySheet& sheet, InMemoryControls&) { return sheet.PressOk() ? kIdOk : kIdCancel; });
  EXPECT_EQ(doc->OnOpenPage(shown), first);
  EXPECT_EQ(first->ActivateCount(), 1);

  // Cancel: the view given, no new window.
  QueueChoice([](TCPropertySheet& sheet, InMemoryControls&) {
    sheet.PressCancel();
    return kIdCancel;
  });
  EXPECT_EQ(doc->OnOpenPage(shown), shown);
  EXPECT_EQ(schematicTemplate.ViewCount(), 2u);
}

}  // namespace
}  // namespace vel::testing
