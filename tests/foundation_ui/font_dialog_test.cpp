/*
 * Checks what passes between a stored font and the dialog that edits it. Qt sizes are in points,
 * the stored height is a negative pixel count, so each trip converts and rounds. The dialog works
 * on the caller's font, which changes on OK or Apply and not on cancel.
 */
#include "foundation/ui/font_dialog.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "foundation/font_settings.h"

namespace {

vel::LogFont Sample() {
  vel::LogFont font;
  font.height = -19;
  font.weight = vel::LogFont::kWeightBold;
  font.italic = 1;
  font.charSet = 7;
  font.SetFaceName("DejaVu Sans");
  return font;
}

TEST(FontDialogTest, OpensOnTheStoredFont) {
  vel::LogFont font = Sample();
  TCFontDialog dialog(font);
  // 19 * 72 / 96 is 14.25, shown as 14. Going back, 14 * 96 / 72 is 18.67, which rounds to 19
  // again.
  EXPECT_EQ(dialog.currentFont().pointSize(), 14) << "19 pixels at 96 dpi, in whole points";
  EXPECT_TRUE(dialog.currentFont().italic());
  EXPECT_EQ(dialog.currentFont().weight(), QFont::Bold);
}

TEST(FontDialogTest, CancelKeepsTheFontAndOkTakesTheChoice) {
  vel::LogFont font = Sample();
  {
    TCFontDialog dialog(font);
    dialog.setCurrentFont(QFont("DejaVu Serif", 20));
    // Queued before DoModal, which blocks: the timer fires inside the dialog's own event loop and
    // closes it.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_FALSE(dialog.DoModal());
    EXPECT_EQ(font.FaceName(), "DejaVu Sans") << "cancel changes nothing";
  }
  {
    TCFontDialog dialog(font);
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(font.height, -19) << "an unchanged font survives the trip through points";
    EXPECT_EQ(font.weight, vel::LogFont::kWeightBold);
    EXPECT_EQ(font.italic, 1);
  }
  TCFontDialog dialog(font);
  dialog.setCurrentFont(QFont("DejaVu Serif", 20));
  QTimer::singleShot(0, &dialog, &QDialog::accept);
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_EQ(font.FaceName(), "DejaVu Serif");
  EXPECT_EQ(font.height, -27) << "20 points at 96 dpi";
  EXPECT_EQ(font.charSet, 7) << "fields Qt does not know stay as stored";
}

// The dialog's choice is held to the same largest size a settings file loads,
// so a size chosen comes back unchanged after a restart and no larger one
// is ever stored.
TEST(FontDialogTest, ChoiceIsHeldToTheSizeSettingsLoad) {
  struct Case {
    int points;
    int32_t height;
  };
  // 100 points are 133.3 pixels, 512 are 682.7, rounded to 683. 2000 points are held to that same
  // height.
  for (const Case c : {Case{100, -133}, Case{512, -683}, Case{2000, -683}}) {
    vel::LogFont font = Sample();
    TCFontDialog dialog(font);
    QFont chosen("DejaVu Serif");
    chosen.setPointSize(c.points);
    dialog.setCurrentFont(chosen);
    dialog.Apply();
    EXPECT_EQ(font.height, c.height) << c.points;
    EXPECT_EQ(vel::WithinOfferedSize(font), font) << c.points << " points is stored as it loads back";
  }
}

}  // namespace
