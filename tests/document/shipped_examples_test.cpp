// The shipped examples as a newcomer sees them: each title block names the
// example's own file, every pin of every part and ground is wired into the
// circuit, and nothing is drawn over the title block on the screens the
// program is shown on, whose size sets where the title block stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/schematic_file.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/printer_data.h"
#include "tests/document/document_fixture.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

const char* const kShippedExamples[] = {"Divider.qvs", "Hierarchy.qvs", "HierarchyFilter.qvs"};

class ShippedExamplesTest : public DocumentTest {
 protected:
  ShippedExamplesTest() : previous_(InstallSchematicFileSteps(&file_)) {
    // Copied: opening a schematic may write its companions beside it.
    for (const char* name : kShippedExamples) {
      std::filesystem::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/" + name, folder.File(name));
    }
  }
  ~ShippedExamplesTest() override { InstallSchematicFileSteps(previous_); }

  TCVelmoranthDoc* Open(const std::string& name) {
    TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
    return doc->OnOpenDocument(folder.File(name)) ? doc : nullptr;
  }

  // Opened as the program opens them: on the drawings its start builds.
  const ScopedBuiltinFixture started{BuiltinDrawings::Started};
  TempFolder folder;

 private:
  TCSchematicFile file_;
  TCSchematicFileSteps* previous_;
};

TEST_F(ShippedExamplesTest, TitleBlocksNameTheirOwnFile) {
  for (const char* name : kShippedExamples) {
    SCOPED_TRACE(name);
    TCVelmoranthDoc* doc = Open(name);
    ASSERT_NE(doc, nullptr);
    const TCSchematicManager& page = *doc->GetManagers().front();
    const int32_t title = page.IndexOfTitleBlock();
    ASSERT_GE(title, 0);
    EXPECT_EQ(page.GetObjectAt(size_t(title)).GetLabelText(4), name);
  }
}

// Every pin of every part, connector and ground is wired: a wire ends on
// it, or (a connector's or ground's, which names the wire it stands on) it
// lies on a wire.
TEST_F(ShippedExamplesTest, NothingStandsUnconnected) {
  for (const char* name : kShippedExamples) {
    SCOPED_TRACE(name);
    TCVelmoranthDoc* doc = Open(name);
    ASSERT_NE(doc, nullptr);
    const TCSchematicManager& page = *doc->GetManagers().front();
    size_t pins = 0;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      const TCSchematicObject& object = page.GetObjectAt(i);
      if (object.IsWire()) continue;
      for (size_t p = 0; p < object.GetPinCount(); ++p) {
        ++pins;
        const Rect pin = object.GetPinRect(p);
        bool wired = false;
        for (size_t k = 0; k < page.GetObjectCount() && !wired; ++k) {
          const TCSchematicObject& wire = page.GetObjectAt(k);
          if (!wire.IsWire()) continue;
          wired = RectsMeet(WireEndRect(wire, 0), pin) || RectsMeet(WireEndRect(wire, 1), pin) ||
                  (IsConnectorKind(object.GetKind()) && RectsMeet(wire.screenRect, pin));
        }
        EXPECT_TRUE(wired) << "pin " << p << " of object " << i << " of kind " << object.GetKind();
      }
    }
    EXPECT_GT(pins, 0u);
  }
}

// The page's frame, and the title block in its corner, follow the screen:
// on a screen 1600 x 1000 (the virtual display the program starts on when
// there is none) and on larger ones, nothing else meets the title block.
TEST_F(ShippedExamplesTest, NothingIsDrawnOverTheTitleBlock) {
  const struct {
    int32_t width;
    int32_t height;
  } kScreens[] = {{1600, 1000}, {1680, 1050}, {1920, 1080}, {2560, 1440}};
  for (const auto& screen : kScreens) {
    // The printable area the program works out from the screen.
    const TCPrinterData printer;
    const Rect box(0, 0, screen.width, screen.height);
    const int32_t border = printer.UsableBorder(box);
    PageDrawSettings draw = GetPageDrawSettings();
    draw.printableRect = Rect(border, border, screen.width - border, screen.height - border);
    const ScopedPageDrawSettings scoped(draw);
    for (const char* name : kShippedExamples) {
      SCOPED_TRACE(std::string(name) + " on " + std::to_string(screen.width) + " x " + std::to_string(screen.height));
      TCVelmoranthDoc* doc = Open(name);
      ASSERT_NE(doc, nullptr);
      TCSchematicManager& page = *doc->GetManagers().front();
      page.ComputePageBorder();
      page.MoveTitleBlockToCorner();
      const int32_t title = page.IndexOfTitleBlock();
      ASSERT_GE(title, 0);
      const Rect titleBlock = page.GetObjectAt(size_t(title)).GetRectWithParts();
      ASSERT_FALSE(titleBlock.IsRectEmpty());
      for (size_t i = 0; i < page.GetObjectCount(); ++i) {
        if (int32_t(i) == title) continue;
        const TCSchematicObject& object = page.GetObjectAt(i);
        EXPECT_FALSE(RectsMeet(object.GetRectWithParts(), titleBlock))
            << "object " << i << " of kind " << object.GetKind() << " "
            << (object.record.LabelCount() > 3 ? object.GetLabelText(3) : std::string());
      }
      doc->SetModifiedFlag(false);
      doc->OnCloseDocument();
    }
  }
}

}  // namespace
}  // namespace vel::testing
