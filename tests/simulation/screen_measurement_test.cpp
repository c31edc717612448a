// The screen box and the print zoom: the fallback without a screen, the
// installed screen's box, and the zoom steps on both sides of their edges.

#include "simulation/records/screen_measurement.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/screen_metrics.h"
#include "simulation/records/printer_data.h"

namespace {

class FixedScreen final : public vel::ScreenMetrics {
 public:
  explicit FixedScreen(std::optional<vel::Rect> box) : box_(box) {}
  std::optional<vel::Rect> ScreenBox() const override { return box_; }

 private:
  std::optional<vel::Rect> box_;
};

class ScopedScreen {
 public:
  explicit ScopedScreen(std::optional<vel::Rect> box)
      : screen_(box), previous_(vel::InstallScreenMetrics(&screen_)) {}
  ~ScopedScreen() { vel::InstallScreenMetrics(previous_); }

 private:
  FixedScreen screen_;
  const vel::ScreenMetrics* previous_;
};

TEST(ScreenMeasurementTest, WithoutAScreenTheBoxIsTheFallback) {
  ScopedScreen none(std::nullopt);
  EXPECT_EQ(GetScreenClipBox(), vel::Rect(0, 0, 2000, 1600));
  EXPECT_EQ(GetPrintScaleFactor(), 1.0f);
  TCPrinterData printer;
  printer.SetMarginsFromScreen();
  EXPECT_EQ(printer.PageRect, vel::Rect(16, 16, 1984, 1584));
}

TEST(ScreenMeasurementTest, TheInstalledScreenGivesTheBoxAndTheMargins) {
  ScopedScreen screen(vel::Rect(0, 0, 1280, 1024));
  EXPECT_EQ(GetScreenClipBox(), vel::Rect(0, 0, 1280, 1024));
  TCPrinterData printer;
  printer.Border = 20;
  printer.SetMarginsFromScreen();
  EXPECT_EQ(printer.PageRect, vel::Rect(20, 20, 1260, 1004));
}

TEST(ScreenMeasurementTest, PrintZoomStepsAtTwoAndAHalfAndFourAndAHalfWidths) {
  // x = right / 3719 + 0.5 cut to a whole number: 2.5 widths make x 3.
  struct Case {
    int32_t right;
    float zoom;
    const char* why;
  };
  const Case cases[] = {
      {1280, 1.0f, "an ordinary screen"},
      {2000, 1.0f, "the fallback box"},
      {9297, 1.0f, "just below 2.5 widths (9297.5)"},
      {9298, 2.0f, "just above 2.5 widths"},
      {14000, 2.0f, "between the edges"},
      {16735, 2.0f, "just below 4.5 widths (16735.5)"},
      {16736, 8.0f, "just above 4.5 widths"},
      {40000, 8.0f, "far above"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrintScaleFactor(vel::Rect(0, 0, c.right, 100)), c.zoom) << c.why;
  }
}

}  // namespace
