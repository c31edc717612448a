// A schematic of many parts opened while every font is at the largest size
// the font dialog offers, as the program opens it: each label's picture is
// made and painted as the page loads, and the pictures kept between
// paintings stay within their budget instead of growing with every part.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "document/schematic_file.h"
#include "foundation/font_settings.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/records/text_picture_budget.h"
#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"
#include "tests/support/child_peak_memory.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class LabelPictureMemoryTest : public DocumentTest {
 protected:
  LabelPictureMemoryTest()
      : savedFonts_(vel::GetFontSettings()),
        previousSteps_(InstallSchematicFileSteps(&file_)),
        screen_(vel::QtDrawContext::ForMeasuring()),
        previousScreen_(vel::InstallScreenContext(screen_.get())) {
    vel::FontSettings largest = savedFonts_;
    for (vel::LogFont& font : largest.fonts) {
      font.height = -vel::kLargestOfferedPixels;
      font.width = 0;
    }
    vel::SetFontSettings(largest);
  }
  ~LabelPictureMemoryTest() override {
    vel::InstallScreenContext(previousScreen_);
    InstallSchematicFileSteps(previousSteps_);
    vel::SetFontSettings(savedFonts_);
  }

  TempFolder folder;

 private:
  vel::FontSettings savedFonts_;
  TCSchematicFile file_;
  TCSchematicFileSteps* previousSteps_;
  std::unique_ptr<vel::QtDrawContext> screen_;
  vel::DrawContext* previousScreen_;
};

TEST_F(LabelPictureMemoryTest, APageOfLargeLabelsOpensWithinThePictureBudget) {
  // Each part's labels in a 683-pixel font are pictures of some megabytes
  // each: all kept, 30 parts would hold about four times the budget.
  constexpr int kParts = 30;
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  TCSchematicManager& page = *doc->GetManagers().front();
  for (int k = 0; k < kParts; ++k) {
    const std::string designator = "R" + std::to_string(k + 1);
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, PlacedRecord(kResistorEntry, designator.c_str()), 1.0f);
    part->DrawWithParts(nullptr, 200 * (k % 8), 200 * (k / 8), false);
    page.AppendObject(std::move(part));
  }
  doc->SetModifiedFlag(true);
  const size_t placed = page.GetObjectCount();
  const std::string path = folder.File("large labels.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  const auto openAndPaint = [this, &path, placed] {
    TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
    if (!opened->OnOpenDocument(path)) {
      std::fprintf(stderr, "the child could not open the file\n");
      throw std::runtime_error("not opened");
    }
    QImage image(512, 512, QImage::Format_RGB32);
    vel::QtDrawContext surface(image);
    opened->GetManagers().front()->DrawObjects(&surface);
    const size_t read = opened->GetManagers().front()->GetObjectCount();
    if (read != placed) {
      std::fprintf(stderr, "the child read %zu objects\n", read);
      throw std::runtime_error("parts lost");
    }
  };
  const long peakKiB = ChildPeakGrowthKiB(openAndPaint);
  ASSERT_GE(peakKiB, 0) << "the open failed in the child";
  // The budget's pixels at four bytes each, and room for the page, the
  // fonts and the pictures a label makes for one painting and frees. The
  // address sanitiser keeps freed blocks aside (256 MiB unless told
  // otherwise) before it reuses them, so under it they count as well.
  // Every picture kept would be well past this.
  const long budgetKiB = long(TCTextPictureAllowance::kBudgetPixels * 4 / 1024);
#if defined(__SANITIZE_ADDRESS__)
  const long heldAsideKiB = 256 * 1024;
#else
  const long heldAsideKiB = 0;
#endif
  const long boundKiB = budgetKiB + heldAsideKiB + 192 * 1024;
  EXPECT_LT(peakKiB, boundKiB);
  std::printf("[ figures ] %d parts, every font at %d px: open and paint peak +%ld KiB (bound %ld KiB, picture "
              "budget %ld KiB)\n",
              kParts, vel::kLargestOfferedPixels, peakKiB, boundKiB, budgetKiB);
}

}  // namespace
}  // namespace vel::testing
