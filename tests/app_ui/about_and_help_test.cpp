// The About box's texts and links, and the Help menu's commands: which
// page each opens (through a recording viewer) and which texts go to the
// program's text windows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <string>
#include <vector>

#include "app/core/command_ids.h"
#include "app/core/maker_identity.h"
#include "app/ui/about_box.h"
#include "app/ui/help_commands.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

TEST(AboutBoxTest, ShowsTheProductItsVersionItsMakerAndLinksToThem) {
  CAboutDlg box;
  EXPECT_EQ(box.windowTitle().toStdString(), " About Velmoranth");
  ASSERT_NE(box.Control(CAboutDlg::kSupplier), nullptr);
  EXPECT_EQ(box.Control(CAboutDlg::kSupplier)->text().toStdString(), maker::kCompanyName);
  QLabel* web = box.Control(CAboutDlg::kWebLink);
  QLabel* mail = box.Control(CAboutDlg::kEmailLink);
  // Stops here on a null label, since the lines below dereference both.
  ASSERT_TRUE(web && mail);
  EXPECT_TRUE(web->openExternalLinks());
  // The closing quote is part of the search, so a longer address that merely starts with this one
  // does not match.
  EXPECT_NE(web->text().indexOf(QString("href=\"") + maker::kWebAddress + "\""), -1);
  EXPECT_NE(mail->text().indexOf(QString("href=\"mailto:") + maker::kSupportEmail + "\""), -1);
  EXPECT_NE(mail->text().indexOf(QString(">") + maker::kSupportEmail + "<"), -1);
  auto* product = box.findChild<QLabel*>("static_product");
  ASSERT_NE(product, nullptr);
  EXPECT_TRUE(product->text().contains(maker::ProgramVersion()));
}

TEST(HelpCommandsTest, TheHelpMenuOpensItsPagesAndTexts) {
  ScriptedUiServices ui;
  TempFolder folder;
  // The trailing slash matters: the expected paths below are built by plain joining and compared
  // as text.
  const std::string program = folder.Path().string() + "/";
  const std::string pages = program + "help/html/";
  WriteFileWithFolders(pages + "afxc0wc8.htm", "<html></html>");
  WriteFileWithFolders(pages + "afxc9s35.htm", "<html></html>");
  WriteFileWithFolders(pages + "Spice3F5Manual.html", "<html></html>");
  std::vector<std::string> shown;
  std::vector<std::string> texts;
  HelpCommands help(
      nullptr, program,
      [&](const std::string& path) {
        texts.push_back(path);
        return true;
      },
      [&](const std::string& page) {
        shown.push_back(page);
        return true;
      });
  for (int32_t id : {cmd::kHelp, cmd::kReadMe, cmd::kXSpiceManual, cmd::kSpice3Manual, cmd::kAbout}) {
    CommandState state;
    // Starts disabled, so a true value afterwards can only come from OnUpdateCommand.
    state.enabled = false;
    EXPECT_TRUE(help.OnUpdateCommand(id, state));
    EXPECT_TRUE(state.enabled);
  }
  EXPECT_TRUE(help.OnCommand(cmd::kHelp));
  EXPECT_TRUE(help.OnCommand(cmd::kSpice3Manual));
  help.OpenTopic(0x20000 + 131);
  help.OpenTopic(0x20000 + 107);  // no page of its own here
  // Calls are recorded in order: general help, the Spice3 manual, topic 131 with its own page,
  // then topic 107, which falls back to the general page.
  EXPECT_EQ(shown, (std::vector<std::string>{pages + "afxc0wc8.htm", pages + "Spice3F5Manual.html",
                                             pages + "afxc9s35.htm", pages + "afxc0wc8.htm"}));
  EXPECT_TRUE(help.OnCommand(cmd::kReadMe));
  EXPECT_TRUE(help.OnCommand(cmd::kXSpiceManual));
  // Neither text file was created above, so the path reaches the callback even when the file is
  // absent.
  EXPECT_EQ(texts, (std::vector<std::string>{program + "Readme.txt", program + "xspice.txt"}));
  // A command outside the Help menu is declined with false.
  EXPECT_FALSE(help.OnCommand(cmd::kOpen));
  EXPECT_TRUE(ui.logLines.empty());
  EXPECT_TRUE(ui.messages.empty());
}

// A desktop without a program to show pages (no browser, no launcher):
// F1 must still tell the user something, and where the pages are.
TEST(HelpCommandsTest, APageThatCannotBeShownIsReportedWithTheHelpFolder) {
  struct Case {
    const char* why;
    bool pagesPresent;
    const char* expectedStart;
  };
  const Case cases[] = {
      {"the viewer refuses the page", true, "Unable to show the help page "},
      {"no help page is installed", false, "No help page was found."},
  };
  for (const Case& c : cases) {
    ScriptedUiServices ui;
    TempFolder folder;
    const std::string program = folder.Path().string() + "/";
    const std::string pages = program + "help/html/";
    if (c.pagesPresent) WriteFileWithFolders(pages + "afxc0wc8.htm", "<html></html>");
    HelpCommands help(
        nullptr, program, [](const std::string&) { return true; }, [](const std::string&) { return false; });
    // The command counts as handled even when nothing could be shown; the failure appears only as
    // a message.
    EXPECT_TRUE(help.OnCommand(cmd::kHelp)) << c.why;
    ASSERT_EQ(ui.messages.size(), 1u) << c.why;
    const std::string& text = ui.messages[0].text;
    // Searching backwards from position 0 can match only at the start, so 0 means the text begins
    // with the expected words.
    EXPECT_EQ(text.rfind(c.expectedStart, 0), 0u) << c.why << ": " << text;
    EXPECT_NE(text.find(pages), std::string::npos) << c.why << ": " << text;
  }
}

}  // namespace
}  // namespace vel::testing
