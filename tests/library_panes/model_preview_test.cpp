/*
 * Checks the model preview from the splitting of its text into lines up to a click in the tree.
 * SetModel fetches a model's text, SetEditedText replaces what is shown and SaveChanges tries to
 * store it in the library. The last test joins the pane to the preview through the registered
 * link, which is shared by the process and so is put back afterwards.
 */
#include "libraries/panes/model_preview.h"

#include <gtest/gtest.h>

#include "libraries/panes/model_symbol_tab.h"
#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

class ModelPreviewPaneTest : public LibraryPanesTest {};

// A line end closes a line and does not open another, so "a\r\nb\r\n" gives two lines and an empty
// text none. In "a\r\r\nb" the lone CR closes "a" and the CRLF closes an empty line, giving three.
TEST(ModelPreviewLines, CrLfAndLoneCrEndLinesAndLoneLfOnlyWhenAsked) {
  struct Case {
    std::string text;
    // When false, an LF without a CR stays inside its line: "a\nb\r" is the single line "a\nb".
    bool lineFeedEndsLine;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", false, {"a", "b"}},
      {"a\rb", false, {"a", "b"}},
      {"a\nb\r", false, {"a\nb"}},
      {"a\r\r\nb", false, {"a", "", "b"}},
      {"", false, {}},
      {"a\nb\r\nc\rd\n", true, {"a", "b", "c", "d"}},
      {"a\n\nb", true, {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TCModelPreview::SplitPreviewLines(c.text, c.lineFeedEndsLine), c.lines) << c.text;
  }
}

TEST_F(ModelPreviewPaneTest, AModelShowsItsTextAndAnEditIsStoredInItsLibrary) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN"});
  TCModelPreview preview;
  preview.SetModel(path, "Q1_XN");
  ASSERT_NE(preview.Text().find(".MODEL Q1_XN NPN"), std::string::npos) << preview.Text();
  EXPECT_TRUE(preview.Text().ends_with("\r\n"));
  preview.SetEditedText(".MODEL Q1_XN NPN(BF=321)\r\n");
  EXPECT_TRUE(preview.SaveChanges());
  // The text shown after the save still carries the new value.
  EXPECT_NE(preview.Text().find("321"), std::string::npos) << preview.Text();
  EXPECT_TRUE(ui_.logLines.empty());
}

TEST_F(ModelPreviewPaneTest, ATextThatCannotBeStoredIsLoggedAndStays) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN"});
  TCModelPreview preview;
  preview.SetModel(path, "Q1_XN");
  // An empty text holds no model, so the save is refused and logged.
  preview.SetEditedText("");
  EXPECT_FALSE(preview.SaveChanges());
  ASSERT_EQ(ui_.logLines.size(), 1u);
  EXPECT_EQ(ui_.logLines[0].title, "Error");

  // No model shown at all.
  TCModelPreview empty;
  // An unknown name leaves the preview empty, with no model for a save to go to.
  empty.SetModel(path, "MISSING");
  EXPECT_TRUE(empty.Text().empty());
  empty.SetEditedText("typed by hand");
  EXPECT_FALSE(empty.SaveChanges());
  // The refused text stays in the preview, so the typing is not lost.
  EXPECT_EQ(empty.Text(), "typed by hand");
  EXPECT_EQ(ui_.logLines.size(), 2u);
}

TEST_F(ModelPreviewPaneTest, AClickInTheModelTreeShowsTheModel) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN", "Q2_XN"});
  models_.Refresh();
  TCModelPreview preview;
  TCModelSymbolTab previews(preview);
  int shown = 0;
  previews.SetModelShownHandler([&shown] { ++shown; });
  LibraryPreviewLink* previous = RegisterLibraryPreviewLink(&previews);
  models_.OnClick(models_.FindLibraryItem(path));
  // A library item has no model to show, so the handler is not run for it.
  EXPECT_EQ(shown, 0);
  models_.OnClick(models_.FindModelItem(path, "Q2_XN"));
  EXPECT_EQ(shown, 1);
  EXPECT_NE(preview.Text().find("Q2_XN"), std::string::npos);
  RegisterLibraryPreviewLink(previous);
}

}  // namespace
}  // namespace vel::testing
