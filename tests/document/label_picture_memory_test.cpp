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
#include <vector>

#include "document/schematic_file.h"
#include "foundation/font_settings.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/records/text_picture_budget.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_pin_object.h"
#include "tests/document/document_fixture.h"
#include "tests/support/child_peak_memory.h"
#include "tests/schematic/image_object_test_support.h"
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

// What the labels of a page keep as plain backgrounds, as loaded: a label
// shown when a part moves keeps one of its own size while its page's budget
// holds it, and none past it.
struct KeptBackgrounds {
  int64_t wanted = 0;  // pixels of every label background the page would keep
  int labels = 0;
  int64_t held = 0;    // pixels of those it keeps
  int missing = 0;     // labels keeping none
};

KeptBackgrounds BackgroundsOf(const TCSchematicManager& page) {
  KeptBackgrounds kept;
  const auto count = [&kept](const TCGraphicBitMapVectorObject& label) {
    if (label.imageReady == 0 || label.textImage == 0 || label.imageKind != TCGraphicObject::kTextImage) return;
    const int64_t pixels = int64_t(label.width) * label.height;
    if (pixels == 0) return;
    kept.wanted += pixels;
    ++kept.labels;
    if (label.Background().IsNull()) {
      ++kept.missing;
    } else {
      kept.held += pixels;
    }
  };
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    for (const TCGraphicBitMapVectorObject& label : object.labelObjects) count(label);
    for (const TCSchematicPinObject& pin : object.pinObjects) {
      for (const TCGraphicBitMapVectorObject& label : pin.pinLabels) count(label);
    }
  }
  return kept;
}

class LabelBackgroundBudgetTest : public LabelPictureMemoryTest {
 protected:
  static void ShowLabelsOnMove(bool show) {
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.hideLabelsOnMove = show ? 0 : 1;
    vel::SetGraphicSettings(settings);
  }

  // A schematic file of one page per entry, page k holding parts[k]
  // resistors, reopened through the schematic file reader.
  TCVelmoranthDoc* SavedAndOpened(const std::vector<int>& parts, const std::string& name) {
    // The parts saved keep no backgrounds; the ones loaded do.
    ShowLabelsOnMove(false);
    TCVelmoranthDoc* doc = NewDocument();
    if (doc == nullptr) return nullptr;
    int designator = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
      TCSchematicManager* page = doc->GetManagers().front().get();
      if (k > 0) {
        TCVelmoranthViewPort* view = doc->OnNewPage(FirstView(doc));
        if (view == nullptr) return nullptr;
        page = view->GetManager();
      }
      for (int i = 0; i < parts[k]; ++i) {
        const std::string label = "R" + std::to_string(++designator);
        auto part = std::make_unique<TCSchematicObject>();
        part->CreateFromRecord(nullptr, PlacedRecord(kResistorEntry, label.c_str()), 1.0f);
        part->DrawWithParts(nullptr, 200 * (i % 8), 200 * (i / 8), false);
        page->AppendObject(std::move(part));
      }
    }
    doc->SetModifiedFlag(true);
    const std::string path = folder.File(name);
    if (!doc->DoSave(path)) return nullptr;
    ShowLabelsOnMove(true);
    TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
    return opened->OnOpenDocument(path) ? opened : nullptr;
  }

 private:
  vel::testing::ScopedGraphicSettings savedSettings_;
};

// Each page has a budget of its own: two pages that each fit keep every
// label's background, though together they hold more than one budget.
TEST_F(LabelBackgroundBudgetTest, TwoPagesEachWithinTheBudgetKeepEveryBackgroundThroughTheLoad) {
  constexpr int kPartsAPage = 7;
  TCVelmoranthDoc* opened = SavedAndOpened({kPartsAPage, kPartsAPage}, "two pages.qvs");
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetManagers().size(), 2u);
  int64_t together = 0;
  for (const auto& page : opened->GetManagers()) {
    const KeptBackgrounds kept = BackgroundsOf(*page);
    ASSERT_GT(kept.labels, kPartsAPage) << "every part shows labels";
    ASSERT_LT(kept.wanted, TCTextPictureAllowance::kBudgetPixels) << "each page fits its budget";
    EXPECT_EQ(kept.missing, 0) << "page " << page->GetPageNumber() << ": " << kept.missing << " of "
                               << kept.labels << " labels lost their background to another page";
    together += kept.wanted;
  }
  ASSERT_GT(together, TCTextPictureAllowance::kBudgetPixels) << "together the pages would pass one budget";
  std::printf("[ figures ] two pages of %d parts, every font at %d px: %lld background pixels together (one "
              "page's budget %lld)\n",
              kPartsAPage, vel::kLargestOfferedPixels, (long long)together,
              (long long)TCTextPictureAllowance::kBudgetPixels);
}

// One page holding what the two held passes its budget: past it labels keep
// no background (they are erased with a plain fill).
TEST_F(LabelBackgroundBudgetTest, OnePageBeyondTheBudgetIsHeldToIt) {
  constexpr int kParts = 14;
  TCVelmoranthDoc* opened = SavedAndOpened({kParts}, "one page.qvs");
  ASSERT_NE(opened, nullptr);
  TCSchematicManager& page = *opened->GetManagers().front();
  const KeptBackgrounds kept = BackgroundsOf(page);
  ASSERT_GT(kept.wanted, TCTextPictureAllowance::kBudgetPixels);
  EXPECT_GT(kept.missing, 0);
  EXPECT_LT(kept.missing, kept.labels) << "the labels loaded first keep theirs";
  EXPECT_LE(page.PictureBudget().Held(), TCTextPictureAllowance::kBudgetPixels);
  EXPECT_EQ(page.PictureBudget().Held(), kept.held)
      << "the page's budget counts exactly the backgrounds its labels keep";
}

}  // namespace
}  // namespace vel::testing
