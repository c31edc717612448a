// Label pictures counted page by page while labels move between pages: a
// pasted copy is counted by the page it lands on, a deleted part gives its
// pictures back and an undeleted one takes them again, and a part that
// comes with pictures made elsewhere brings them into its new page's count.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "document/schematic_clipboard_instance.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/records/text_picture_budget.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_pin_object.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

class LabelPicturesBetweenPagesTest : public TwoViewDocumentTest {
 protected:
  LabelPicturesBetweenPagesTest()
      : screen_(QtDrawContext::ForMeasuring()), previousScreen_(InstallScreenContext(screen_.get())) {}
  ~LabelPicturesBetweenPagesTest() override { InstallScreenContext(previousScreen_); }

  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    // Labels shown on a move keep a plain background as well as their
    // picture: every picture a label can keep is kept.
    GraphicSettings settings = GetGraphicSettings();
    settings.draw.hideLabelsOnMove = 0;
    settings.draw.repeatPasting = 0;
    SetGraphicSettings(settings);
    for (HeadlessView* v : {a, b, other}) Zoom(v, 1.0f, {0, 0});
    Clipboard().DeleteAllObjects();
  }
  void TearDown() override { Clipboard().DeleteAllObjects(); }

  static TCSchematicManager& Clipboard() { return *GetSchematicClipboard().GetPage(); }
  static void Paint(TCSchematicManager& page) {
    QImage image(256, 256, QImage::Format_RGB32);
    QtDrawContext surface(image);
    page.DrawObjects(&surface);
  }
  static int64_t HeldBy(const TCSchematicManager& page) { return page.PictureBudget().Held(); }
  // The pixels of the plain backgrounds the part and its labels keep.
  static int64_t BackgroundPixels(const TCSchematicObject& object) {
    int64_t pixels = 0;
    const auto count = [&pixels](const TCGraphicBitMapVectorObject& part) {
      if (part.imageKind == TCGraphicObject::kTextImage && !part.Background().IsNull()) {
        pixels += int64_t(part.width) * part.height;
      }
    };
    count(object);
    for (const TCGraphicBitMapVectorObject& label : object.labelObjects) count(label);
    for (const TCSchematicPinObject& pin : object.pinObjects) {
      count(pin);
      for (const TCGraphicBitMapVectorObject& label : pin.pinLabels) count(label);
    }
    return pixels;
  }

 private:
  std::unique_ptr<QtDrawContext> screen_;
  DrawContext* previousScreen_;
};

TEST_F(LabelPicturesBetweenPagesTest, APastedPartIsCountedByItsNewPageAndDeletingGivesItBack) {
  TCSchematicManager& first = *a->GetManager();
  TCSchematicManager& second = *other->GetManager();
  // What each page keeps before (a new page holds its title block).
  Paint(first);
  Paint(second);
  const int64_t firstBefore = HeldBy(first);
  const int64_t secondBefore = HeldBy(second);
  for (HeadlessView* v : {a, b}) {
    ASSERT_GE(v->GetManager()->AddObjectCopy(PlacedRecord(kResistorEntry, "R1")), 0);
    v->GetManager()->SelectObjectAt(int32_t(v->GetManager()->GetObjectCount() - 1), false);
  }
  Paint(first);
  const int64_t share = HeldBy(first) - firstBefore;
  ASSERT_GT(share, 0) << "a painted part keeps its label pictures";
  EXPECT_EQ(HeldBy(second), secondBefore);

  doc->CopySelection(a);
  ASSERT_EQ(Clipboard().GetObjectCount(), 1u);
  EXPECT_EQ(HeldBy(Clipboard()), BackgroundPixels(Clipboard().GetObjectAt(0)))
      << "the clipboard counts the backgrounds its copy keeps";
  EXPECT_EQ(HeldBy(first) - firstBefore, share);

  const size_t before = second.GetObjectCount();
  ASSERT_EQ(doc->PasteClipboardOnce(other, 2, 100, 40), 5);
  doc->RouteMouseEvent(other, TCVelmoranthDoc::MouseEvent::kDown, other->GetPageId(),
                       TCSchematicManager::kLeftButton, 140, 60);
  ASSERT_EQ(second.GetObjectCount(), before + 1);
  const int64_t backgrounds = BackgroundPixels(second.GetObjectAt(before));
  ASSERT_GT(backgrounds, 0);
  EXPECT_EQ(HeldBy(second) - secondBefore, backgrounds) << "the pasted copy's backgrounds are counted where it landed";
  Paint(second);
  const int64_t pasted = HeldBy(second) - secondBefore;
  EXPECT_GT(pasted, backgrounds) << "and the pictures it is painted with";
  EXPECT_EQ(HeldBy(first) - firstBefore, share) << "and the page copied from counts its own only";

  // Delete and Undelete: the deleted part leaves its page and gives its
  // pictures back; brought back and painted, it keeps them again.
  second.DeselectAll(false);
  second.SelectObjectAt(int32_t(before), false);
  doc->DeleteSelection(other);
  ASSERT_EQ(second.GetObjectCount(), before);
  EXPECT_EQ(HeldBy(second), secondBefore) << "nothing kept for a part nobody paints";
  doc->Undelete(other);
  ASSERT_EQ(second.GetObjectCount(), before + 1);
  Paint(second);
  EXPECT_GT(HeldBy(second) - secondBefore, 0);
  EXPECT_LE(HeldBy(second) - secondBefore, pasted);
  EXPECT_EQ(HeldBy(first) - firstBefore, share);
}

TEST_F(LabelPicturesBetweenPagesTest, APartBuiltElsewhereBringsItsPicturesIntoItsNewPagesCount) {
  TCSchematicManager& page = *other->GetManager();
  QImage image(64, 64, QImage::Format_RGB32);
  QtDrawContext surface(image);
  const int64_t unplacedBefore = TCTextPictureAllowance::Held();
  auto part = std::make_unique<TCSchematicObject>();
  ASSERT_TRUE(part->CreateFromRecord(nullptr, PlacedRecord(kResistorEntry, "R9"), 1.0f));
  part->DrawWithParts(&surface, 20, 20, false);
  const int64_t made = TCTextPictureAllowance::Held() - unplacedBefore;
  ASSERT_GT(made, 0) << "built and painted on no page, its pictures are counted as no page's";

  page.AppendObject(std::move(part));
  EXPECT_EQ(HeldBy(page), made) << "the page that takes it counts what it brought";
  EXPECT_EQ(TCTextPictureAllowance::Held(), unplacedBefore) << "and the count of no page gets it back";
}

// A page's budget outlives the page while a part taken off it still names
// it: the part is painted and taken by another page later, which then
// counts what it holds.
TEST_F(LabelPicturesBetweenPagesTest, APartOutlivesThePageItsPicturesWereCountedIn) {
  std::unique_ptr<TCSchematicObject> kept;
  {
    TCSchematicManager page;
    page.AddObjectCopy(PlacedRecord(kResistorEntry, "R3"));
    ASSERT_EQ(page.GetObjectCount(), 1u);
    Paint(page);
    ASSERT_GT(HeldBy(page), 0);
    kept = std::make_unique<TCSchematicObject>();
    *kept = page.GetObjectAt(0);
    std::swap(kept->labelObjects, page.GetObjectAt(0).labelObjects);
  }
  QImage image(64, 64, QImage::Format_RGB32);
  QtDrawContext surface(image);
  kept->DrawWithParts(&surface, 10, 10, false);
  TCSchematicManager next;
  next.AppendObject(std::move(kept));
  EXPECT_GT(HeldBy(next), 0) << "the pictures kept past their page are counted by the page that takes the part";
}

}  // namespace
}  // namespace vel::testing
