// Which help page answers a request: the dialogs' rows of the topic table,
// the general page for every other id (menus among them), a page that is
// missing, a help folder that is missing (said once), and F1 in a sheet.

#include "app/core/help_topics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/property_sheet.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"
#include "tests/foundation/scoped_data_folders.h"

namespace vel::testing {
namespace {

constexpr int kDialog = 0x20000;

TEST(HelpTopicsTest, DialogsHaveTheirPagesAndEveryOtherIdTheGeneralOne) {
  struct Case {
    int contextId;
    const char* topic;
  };
  const Case cases[] = {
      {kDialog + 106, "afxc36b7"},
      {kDialog + 127, "afxc9s36"},
      // Two dialogs share the device designer's page.
      {kDialog + 179, "DeviceDesigner"},
      {kDialog + 311, "DeviceDesigner"},
      // The names stand as the pages are called, odd ones included.
      {kDialog + 184, "afxafxc7jlf"},
      {kDialog + 181, "afx36gj"},
      {kDialog + 198, "afxc6sc3"},
      {kDialog + 204, "afxc6sc3"},
      {kDialog + 274, "CreateSymbol"},
      {kDialog + 275, "CreateSymbol"},
      {kDialog + 318, "SchematicParameters"},
      // Not in the table: a dialog without a page, the bare template id,
      // a menu command, nothing at all.
      {kDialog + 228, kDefaultHelpTopic},
      {106, kDefaultHelpTopic},
      {57664, kDefaultHelpTopic},
      {0, kDefaultHelpTopic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contextId);
    EXPECT_EQ(GetHelpTopic(c.contextId), c.topic);
    EXPECT_EQ(GetHelpTopicPath(c.contextId), std::string("::/html/") + c.topic + ".htm");
  }
}

TEST(HelpTopicsTest, AMissingPageFallsBackToTheGeneralOneAndAMissingFolderIsSaidOnce) {
  ScriptedUiServices ui;
  TempFolder folder;
  const std::string program = folder.Path().string() + "/";
  HelpPages pages(program);
  // No help folder: nothing opens, and the log says so once.
  EXPECT_EQ(pages.PageFor(kDialog + 106), std::nullopt);
  EXPECT_EQ(pages.PageFor(0), std::nullopt);
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_NE(ui.logLines[0].text.find(program + "help/html/"), std::string::npos);

  WriteFileWithFolders(program + "help/html/afxc0wc8.htm", "<html></html>");
  WriteFileWithFolders(program + "help/html/afxc36b7.htm", "<html></html>");
  EXPECT_EQ(pages.PageFor(kDialog + 106), program + "help/html/afxc36b7.htm");
  EXPECT_EQ(pages.PageFor(kDialog + 107), program + "help/html/afxc0wc8.htm") << "its page is missing";
  EXPECT_EQ(pages.NamedPage("Spice3F5Manual.html"), program + "help/html/afxc0wc8.htm");
  EXPECT_EQ(pages.NamedPage("../../etc/passwd"), program + "help/html/afxc0wc8.htm");
  EXPECT_EQ(ui.logLines.size(), 1u);
}

TEST(HelpTopicsTest, F1InASheetAsksForItsPagesTopic) {
  ScriptedUiServices ui;
  TCPropertyPage general(131, "General");
  TCPropertyPage engine(127, "Spice Engine");
  TCPropertySheet sheet("Program Options");
  sheet.AddPage(general);
  sheet.AddPage(engine);
  sheet.HelpRequest(0);
  engine.OnHelpInfo(1261);
  ASSERT_EQ(ui.helpTopics, (std::vector<int>{kDialog + 131, kDialog + 127}));
  EXPECT_EQ(GetHelpTopic(ui.helpTopics[0]), "afxc9s35");
  EXPECT_EQ(GetHelpTopic(ui.helpTopics[1]), "afxc9s36");
}

}  // namespace
}  // namespace vel::testing
