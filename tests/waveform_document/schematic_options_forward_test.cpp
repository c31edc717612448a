// Text and waveform windows hand "Schematic Options" to their schematic:
// the sheet opens for the page of the schematic's first window, and OK
// renames that page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/property_sheet.h"
#include "tests/document/document_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "waveforms/document/waveform_forwarded_commands.h"

namespace vel::testing {
namespace {

constexpr int32_t kSchematicOptions = 32876;

// The sheet's OK fills the drawing views again from the program's records:
// they are put back afterwards.
class SchematicOptionsForwardTest : public DocumentTest {
 protected:
  ScopedGraphicSettings graphic;
  ScopedFontSettings fonts;
  ScopedPageDrawSettings pageDrawing;
};

TEST_F(SchematicOptionsForwardTest, TheCommandOpensTheOptionsOfTheFirstWindowsPage) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  // Text windows run only the built commands; graph windows every one.
  for (bool builtOnly : {true, false}) {
    CommandState state;
    ASSERT_TRUE(UpdateSchematicForwardedCommand(doc, kSchematicOptions, state, builtOnly));
    EXPECT_TRUE(state.enabled);
    const std::string title = builtOnly ? "From text" : "From graph";
    ui.QueueSheet([title](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      EXPECT_TRUE(run.Open());
      run.Controls(0).SetText(1010, title);
      EXPECT_TRUE(sheet.PressOk());
      return sheet.GetResult();
    });
    ASSERT_TRUE(RunSchematicForwardedCommand(doc, kSchematicOptions, builtOnly));
    EXPECT_EQ(doc->GetFirstView()->GetManager()->GetPageData().pageTitle, title);
  }
  EXPECT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Velmoranth Properties", "Velmoranth Properties"}));
  CommandState state;
  EXPECT_FALSE(UpdateSchematicForwardedCommand(nullptr, kSchematicOptions, state, false) && state.enabled)
      << "no schematic, no page";
}

}  // namespace
}  // namespace vel::testing
