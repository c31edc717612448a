// The screen box and the print zoom: the fallback without a screen, the
// installed screen's box, and the zoom steps on both sides of their edges.

#include "simulation/records/screen_measurement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/screen_metrics.h"
#include "simulation/records/printer_data.h"

namespace {

// Answers with the box it was built with; std::nullopt plays the part of a machine without a
// screen.
class FixedScreen final : public vel::ScreenMetrics {
 public:
  explicit FixedScreen(std::optional<vel::Rect> box) : box_(box) {}
  std::optional<vel::Rect> ScreenBox() const override { return box_; }

 private:
  std::optional<vel::Rect> box_;
};

// Installs its own screen for one scope and puts the previous one back at the end, so that a
// test's box does not carry over into the next test.
class ScopedScreen {
 public:
  explicit ScopedScreen(std::optional<vel::Rect> box)
      : screen_(box), previous_(vel::InstallScreenMetrics(&screen_)) {}
  // The body runs before the members are destroyed, so the pointer to screen_ is replaced while
  // screen_ still exists.
  ~ScopedScreen() { vel::InstallScreenMetrics(previous_); }

 private:
  // Must stay declared before previous_: members are built in declaration order, and the
  // initializer of previous_ installs the address of this one.
  FixedScreen screen_;
  const vel::ScreenMetrics* previous_;
};

TEST(ScreenMeasurementTest, WithoutAScreenTheBoxIsTheFallback) {
  ScopedScreen none(std::nullopt);
  EXPECT_EQ(GetScreenClipBox(), vel::Rect(0, 0, 2000, 1600));
  EXPECT_EQ(GetPrintScaleFactor(), 1.0f);
  // Border is left at its default here, and the margins show it to be 16: 2000 - 16 = 1984 and
  // 1600 - 16 = 1584.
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
  // The border is taken off each side: 1280 - 20 = 1260 and 1024 - 20 = 1004.
  EXPECT_EQ(printer.PageRect, vel::Rect(20, 20, 1260, 1004));
}

// The border comes from the settings file: hostile values give a page
// inside the screen with at least one pixel, never an overflow or an
// inside-out rectangle.
TEST(ScreenMeasurementTest, HostileBordersFromTheFileAreClamped) {
  ScopedScreen screen(vel::Rect(0, 0, 1280, 1024));
  struct Case {
    int32_t border;
    vel::Rect page;
    const char* why;
  };
  // The shorter side sets the limit. With 511 the page runs from 511 to 1024 - 511 = 513; with 512
  // top and bottom would meet at 512. Larger borders act as 511 and negative ones as 0.
  const Case cases[] = {
      {0, vel::Rect(0, 0, 1280, 1024), "no border"},
      {511, vel::Rect(511, 511, 769, 513), "the largest that leaves a page"},
      {512, vel::Rect(511, 511, 769, 513), "half the height"},
      {700, vel::Rect(511, 511, 769, 513), "past half the height"},
      {INT32_MAX, vel::Rect(511, 511, 769, 513), "the largest int"},
      {-1, vel::Rect(0, 0, 1280, 1024), "negative"},
      {INT32_MIN, vel::Rect(0, 0, 1280, 1024), "the smallest int"},
      {INT32_MIN + 1, vel::Rect(0, 0, 1280, 1024), "near the smallest int"},
  };
  for (const Case& c : cases) {
    TCPrinterData printer;
    printer.Border = c.border;
    printer.SetMarginsFromScreen();
    EXPECT_EQ(printer.PageRect, c.page) << c.why;
    EXPECT_LT(printer.PageRect.left, printer.PageRect.right) << c.why;
    EXPECT_LT(printer.PageRect.top, printer.PageRect.bottom) << c.why;
    EXPECT_EQ(printer.Border, c.border) << c.why << ": the record keeps what the file held";
  }
}

TEST(ScreenMeasurementTest, ADegenerateScreenGetsNoBorder) {
  ScopedScreen screen(vel::Rect(0, 0, 1, 0));
  TCPrinterData printer;
  printer.SetMarginsFromScreen();
  // A box one wide and zero high has no room for the default border, so it comes back unchanged,
  // even though it is empty.
  EXPECT_EQ(printer.PageRect, vel::Rect(0, 0, 1, 0));
}

TEST(ScreenMeasurementTest, PrintZoomStepsAtTwoAndAHalfAndFourAndAHalfWidths) {
  // x = right / 3719 + 0.5 cut to a whole number: 2.5 widths make x 3.
  struct Case {
    int32_t right;
    float zoom;
    const char* why;
  };
  // For 9298, 9298 / 3719 + 0.5 is just above 3 and the zoom becomes 2; for 9297 it stays just
  // below 3 and the zoom is 1. The step to 8 comes where x reaches 5, between 16735 and 16736.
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
    // This overload takes the box as an argument, so no screen has to be installed.
    EXPECT_EQ(GetPrintScaleFactor(vel::Rect(0, 0, c.right, 100)), c.zoom) << c.why;
  }
}

}  // namespace
