// The looks' colour rules against values worked by hand.

#include "app/core/themes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>

namespace vel {
namespace {

TEST(Themes, IcyLightensAndDarkensTheClassicFace) {
  // c + (255 - c) * n / 255 and c * (255 - n) / 255, truncated, of
  // (212, 208, 200): e.g. 208 + 47 * 30 / 255 = 208 + 5.53 -> 213.
  const Rgb face{212, 208, 200};
  struct Case {
    int n;
    Rgb lighter;
    Rgb darker;
  };
  // Truncation shows on the darker side too: for n = 60 the blue part is 200 * 195 / 255 = 152.9,
  // which must give 152. Rounding to nearest would give 153.
  const Case cases[] = {
      {30, {217, 213, 206}, {187, 183, 176}},
      {60, {222, 219, 212}, {162, 159, 152}},
      {0, face, face},                              // no change either way
      {255, {255, 255, 255}, {0, 0, 0}},            // all the way
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lighten(face, c.n), c.lighter) << c.n;
    EXPECT_EQ(Darken(face, c.n), c.darker) << c.n;
  }
}

TEST(Themes, MacPinstripesRepeatEveryFourRows) {
  const Rgb rows[] = {RgbHex(0xFBFBFB), RgbHex(0xFDFDFD), RgbHex(0xFBFBFB), RgbHex(0xEFEFEF)};
  // In C++ the remainder of a negative number is negative or zero, so y = -1 gives -1 and then (-1
  // + 4) % 4 = 3. A plain y % 4 would index before the array, and the pattern must run on unbroken
  // above row 0.
  for (int y = -8; y < 40; ++y) EXPECT_EQ(MacPinstripe(y), rows[((y % 4) + 4) % 4]) << y;
  EXPECT_EQ(MacPinstripe(3), RgbHex(0xEFEFEF));
  EXPECT_EQ(MacPinstripe(7), RgbHex(0xEFEFEF));
  EXPECT_EQ(MacPinstripe(5), RgbHex(0xFDFDFD));
}

TEST(Themes, BevelAveragesRoundDown) {
  SystemColours system;
  system.face = {212, 208, 200};
  system.shadow = {128, 128, 128};
  // The odd 65 leaves a remainder in one sum, 128 + 65 = 193. With 64 the averages of the three
  // system colours would all divide evenly and show nothing about rounding.
  system.darkShadow = {64, 64, 65};
  const BevelColours colours = MakeBevelColours(system);
  EXPECT_EQ(colours.faceShadowMiddle, (Rgb{170, 168, 164}));  // (212+128)/2, (208+128)/2, (200+128)/2
  EXPECT_EQ(colours.shadowDarkMiddle, (Rgb{96, 96, 96}));     // (128+65)/2 = 96.5 -> 96
  // The sums are 3, 5 and 7, so all three parts have a half to drop.
  EXPECT_EQ(Average({1, 2, 3}, {2, 3, 4}), (Rgb{1, 2, 3}));
  // The 50 % checker: rows 0x55 and 0xAA, so neighbours always differ.
  EXPECT_EQ(BevelCheckerRow(0), 0x55);
  EXPECT_EQ(BevelCheckerRow(1), 0xAA);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // At x = 7 or y = 7 the neighbour is pixel 8, so the pattern has to carry on past its eight
      // pixels without two equal pixels meeting at the seam.
      EXPECT_NE(BevelCheckerSet(x, y), BevelCheckerSet(x + 1, y));
      EXPECT_NE(BevelCheckerSet(x, y), BevelCheckerSet(x, y + 1));
    }
  }
  EXPECT_FALSE(BevelCheckerSet(0, 0));  // 0x55 = 01010101: the leftmost bit is clear
  EXPECT_TRUE(BevelCheckerSet(1, 0));
}

TEST(Themes, ButtonFramesByState) {
  const SystemColours system;
  // The two frames hold the same pair of system colours in opposite order; swapping them is the
  // whole difference between sunk and raised.
  const Frame3d sunk{system.shadow, system.highlight};
  const Frame3d raised{system.highlight, system.shadow};
  const Rgb white = RgbHex(0xFFFFFF);
  struct Case {
    const char* why;
    // As the cases show, the fields are the hover or focus source, the press source, enabled,
    // checked and popped up. In the first two, 1 stands for the mouse and 2 for the keyboard.
    ButtonState state;
    std::optional<Frame3d> grey;
    bool greyFilled;
    bool greyShaded;
    std::optional<Frame3d> gradient;
  };
  // A mouse press sinks the button while the pointer is also on it; a press alone keeps it raised,
  // as when the pointer has been dragged off. A keyboard press sinks it without any hover. Under
  // the grey look a checked button is shaded at rest but filled once hovered, so shading and
  // filling do not occur together in these cases.
  const Case cases[] = {
      {"at rest: no frame", {}, std::nullopt, false, false, std::nullopt},
      {"hovered: raised", {1, 0, true, false, false}, raised, true, false, Frame3d{white, kGradientFrame}},
      {"pressed by the mouse alone: raised", {0, 1, true, false, false}, raised, true, false,
       Frame3d{white, kGradientFrame}},
      {"hovered and pressed: sunk", {1, 1, true, false, false}, sunk, true, false, Frame3d{kGradientFrame, white}},
      {"pressed by the keyboard: sunk", {0, 2, true, false, false}, sunk, true, false,
       Frame3d{kGradientFrame, white}},
      {"checked at rest: shaded and sunk", {0, 0, true, true, false}, sunk, false, true, sunk},
      {"checked and hovered", {1, 0, true, true, false}, sunk, true, false, Frame3d{kGradientFrame, white}},
      {"popped up", {0, 0, true, false, true}, sunk, true, false, Frame3d{kGradientFrame, kGradientFrame}},
      {"disabled, hovered: nothing", {1, 0, false, false, false}, std::nullopt, false, false, std::nullopt},
      {"disabled, keyboard focus: sunk", {2, 0, false, false, false}, sunk, false, false, sunk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ButtonLook grey = GreyButton(c.state, system);
    EXPECT_EQ(grey.frame, c.grey);
    EXPECT_EQ(grey.fill.has_value(), c.greyFilled);
    // The check above does not end the test when it fails, so the fill is tested again here before
    // it is read; reading an empty optional is undefined.
    if (grey.fill) EXPECT_EQ(*grey.fill, kGreyFill);
    EXPECT_EQ(grey.shaded, c.greyShaded);
    const ButtonLook gradient = GradientButton(c.state, system);
    EXPECT_EQ(gradient.frame, c.gradient);
    EXPECT_FALSE(gradient.fill.has_value()) << "Gradient never fills a button";
  }
  // A press outranks the check mark: the checked button at rest gets the checker, but with a mouse
  // press it gets the same middle brush as a popped-up one. Hovering alone leaves the plain face.
  EXPECT_EQ(BevelButtonBrush({0, 0, true, true, false}), BevelBrush::kChecker);
  EXPECT_EQ(BevelButtonBrush({0, 1, true, true, false}), BevelBrush::kFaceShadowMiddle);
  EXPECT_EQ(BevelButtonBrush({0, 0, true, false, true}), BevelBrush::kFaceShadowMiddle);
  EXPECT_EQ(BevelButtonBrush({1, 0, true, false, false}), BevelBrush::kFace);
}

TEST(Themes, BarFramesGradientsAndChoices) {
  const SystemColours system;
  const BarFrames docked = CommandBarFrames(CustomLook::kMac, BarKind::kDocked, system);
  // The count says how many entries of frames are in use, so it is asserted before an entry is
  // read.
  ASSERT_EQ(docked.count, 1);
  EXPECT_EQ(docked.frames[0], (Frame3d{system.highlight, system.shadow}));
  const BarFrames popup = CommandBarFrames(CustomLook::kGrey, BarKind::kPopup, system);
  ASSERT_EQ(popup.count, 2);
  EXPECT_EQ(popup.frames[0], (Frame3d{system.face, system.scrollBar}));
  EXPECT_EQ(CommandBarFrames(CustomLook::kBevel, BarKind::kDocked, system).count, 0) << "the base look's";
  EXPECT_EQ(CommandBarFrames(CustomLook::kBevel, BarKind::kFloating, system).frames[0],
            (Frame3d{system.buttonText, system.buttonText}));
  // Position 100 of an extent of 101 must hit the end colour exactly, so the steps are counted as
  // extent - 1. Halfway, 200 * 50 / 100 = 100; dividing by 101 would give 99.
  EXPECT_EQ(GradientAt(kFancyFrom, kFancyTo, 0, 101), kFancyFrom);
  EXPECT_EQ(GradientAt(kFancyFrom, kFancyTo, 100, 101), kFancyTo);
  EXPECT_EQ(GradientAt({0, 0, 0}, {200, 100, 50}, 50, 101), (Rgb{100, 50, 25}));
  // With an extent of 0 there are no steps to divide by, and the start colour comes back whatever
  // the position.
  EXPECT_EQ(GradientAt({7, 7, 7}, {9, 9, 9}, 3, 0), (Rgb{7, 7, 7}));
  ASSERT_EQ(ThemeChoices().size(), 12u);
  EXPECT_EQ(FindThemeChoice(kDefaultThemeCommand)->look, CustomLook::kNone);
  EXPECT_EQ(FindThemeChoice(33450)->look, CustomLook::kBevel);
  // An id that is no theme choice gives a null pointer, so a caller with an id from elsewhere has
  // to test the result before using it.
  EXPECT_EQ(FindThemeChoice(33443), nullptr);
  EXPECT_EQ(FancyKitColours().size(), 13u);
}

TEST(Themes, PopupExclusionRectangleByLookAndBar) {
  // Given as left, top, width and height: the button covers columns 100 to 123 and rows 10 to 31.
  const PixelRect button{100, 10, 24, 22};
  struct Case {
    const char* why;
    CustomLook look;
    BarPosition position;
    bool dropsDown;
    PixelRect expected;
  };
  // A change on both sides moves the origin once and the size twice: 3 wider each side gives left
  // 100 - 3 = 97 and width 24 + 6 = 30. Gradient and Bevel grow the rectangle across the direction
  // in which the popup opens, while Icy shrinks it along that direction. Gradient and Bevel treat
  // a left bar differently from a right one, and a button inside a popup keeps its rectangle under
  // all three.
  const Case cases[] = {
      {"other looks keep the button", CustomLook::kMac, BarPosition::kLeft, false, button},
      {"Fancy keeps it too", CustomLook::kFancy, BarPosition::kTop, true, button},
      {"Gradient, popup", CustomLook::kGradient, BarPosition::kPopup, false, button},
      {"Gradient, left: 3 wider each side", CustomLook::kGradient, BarPosition::kLeft, false, {97, 10, 30, 22}},
      {"Gradient, top, drops down: 1 wider each side", CustomLook::kGradient, BarPosition::kTop, true, {99, 10, 26, 22}},
      {"Gradient, right, beside: 1 taller each side", CustomLook::kGradient, BarPosition::kRight, false, {100, 9, 24, 24}},
      {"Gradient, floating, drops down", CustomLook::kGradient, BarPosition::kFloating, true, {99, 10, 26, 22}},
      {"Bevel, popup", CustomLook::kBevel, BarPosition::kPopup, true, button},
      {"Bevel, left: 3 narrower and 3 taller each side", CustomLook::kBevel, BarPosition::kLeft, false, {103, 7, 18, 28}},
      {"Bevel, bottom, drops down", CustomLook::kBevel, BarPosition::kBottom, true, {99, 10, 26, 22}},
      {"Bevel, right, beside", CustomLook::kBevel, BarPosition::kRight, false, {100, 9, 24, 24}},
      {"Icy, top, drops down: 1 shorter each end", CustomLook::kIcy, BarPosition::kTop, true,
       {100, 11, 24, 20}},
      {"Icy, left, beside: 1 narrower each side", CustomLook::kIcy, BarPosition::kLeft, false,
       {101, 10, 22, 22}},
      {"Icy, popup", CustomLook::kIcy, BarPosition::kPopup, false, button},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdjustExcludeRect(c.look, c.position, button, c.dropsDown), c.expected) << c.why;
  }
  int x = 0, y = 0;
  // Dropping down starts at 10 + 22 = 32, the first row past the button, and opening beside it
  // starts at 100 + 24 = 124. An unadjusted rectangle therefore gives no overlap; that comes from
  // the adjustment made beforehand.
  PopupOrigin(button, true, &x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 32) << "just below the button";
  PopupOrigin(button, false, &x, &y);
  EXPECT_EQ(x, 124) << "just right of the button";
  EXPECT_EQ(y, 10);
}

TEST(Themes, IcyPopupOverlapsItsOpenerByOnePixelWhichTheFillOpens) {
  // Under Icy the popup of a button (100, 10, 24 x 22) of a top bar starts
  // on the button's last row, y = 31.
  const PixelRect button{100, 10, 24, 22};
  int x = 0, y = 0;
  // Icy first shrinks the rectangle to {100, 11, 24, 20}, so the popup starts at 11 + 20 = 31
  // instead of 32. The adjustment has to come before the origin is taken.
  PopupOrigin(AdjustExcludeRect(CustomLook::kIcy, BarPosition::kTop, button, true), true, &x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 31);
  struct Case {
    const char* why;
    PixelRect popup;
    PixelRect expected;  // in the popup's pixels
  };
  // The shared area is moved into the popup's pixels, then a side longer than one pixel loses one
  // at each end. In the second case it starts at 100 - 90 = 10 and is 24 wide, which becomes 11
  // and 22. A side of exactly one pixel is kept, or the usual one-row overlap would vanish; a side
  // of two shrinks to 0.
  const Case cases[] = {
      {"one shared row, one pixel in from each end", {100, 31, 80, 40}, {1, 0, 22, 1}},
      {"popup starting left of the button", {90, 31, 80, 40}, {11, 0, 22, 1}},
      {"one shared column beside a side bar's button", {123, 10, 60, 50}, {0, 1, 1, 20}},
      {"an overlap of two rows loses its ends both ways", {100, 30, 30, 40}, {1, 1, 22, 0}},
      {"apart: nothing", {100, 32, 80, 40}, {0, 0, 0, 0}},
      {"touching corners only: nothing", {124, 32, 10, 10}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(PopupIntersectFill(c.popup, button), c.expected) << c.why;
}

TEST(Themes, KitColoursFromTheSystemColours) {
  SystemColours classic;
  // (0 * 20 + 128 * 80 + 50) / 100 = 102.9 -> 102.
  EXPECT_EQ(KitMenuBorder(classic), (Rgb{102, 102, 102}));
  EXPECT_EQ(KitShadow(classic), classic.shadow);
  // The expected border of the classic colours is a plain grey, which would hide channels mixed up
  // with each other. Here the three channels give three different results.
  SystemColours odd;
  odd.buttonText = {255, 0, 10};
  odd.shadow = {0, 100, 200};
  // r: (5100 + 0 + 50) / 100 = 51; g: (0 + 8000 + 50) / 100 = 80;
  // b: (200 + 16000 + 50) / 100 = 162.
  EXPECT_EQ(KitMenuBorder(odd), (Rgb{51, 80, 162}));
  EXPECT_EQ(KitShadow(odd), (Rgb{0, 100, 200}));
}

TEST(Themes, BevelCornersOfATenByEightButton) {
  const BevelCornerPixels corners = BevelCorners(10, 8);
  // For a 10 by 8 button the last column is 9 and the last row 7, so the pixels one step in from
  // the corners lie at columns 1 and 8 and rows 1 and 6. The order is clockwise from the top left.
  const PixelPoint diagonals[] = {{1, 1}, {8, 1}, {8, 6}, {1, 6}};
  // Two entries for each corner in the same clockwise order. ends and beside share their index,
  // which the distance check below relies on.
  const PixelPoint ends[] = {{2, 0}, {0, 2}, {7, 0}, {9, 2}, {9, 5}, {7, 7}, {2, 7}, {0, 5}};
  const PixelPoint beside[] = {{1, 0}, {0, 1}, {8, 0}, {9, 1}, {9, 6}, {8, 7}, {1, 7}, {0, 6}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(corners.diagonals[i], diagonals[i]) << i;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(corners.ends[i], ends[i]) << i;
    EXPECT_EQ(corners.beside[i], beside[i]) << i;
    // Each softening pixel touches its side's end along the side.
    const int apart =
        std::abs(corners.ends[i].x - corners.beside[i].x) + std::abs(corners.ends[i].y - corners.beside[i].y);
    // A distance of 1 over both axes rules out diagonal neighbours: for i = 2, (7, 0) and (8, 0)
    // lie side by side on the top row.
    EXPECT_EQ(apart, 1);
  }
}

TEST(Themes, GreyCaptionIsAtLeastEighteenHigh) {
  // These values fit the text height plus 3, with a floor of 18: 15 + 3 just reaches the floor and
  // 16 + 3 = 19 is the first above it.
  const std::pair<int, int> cases[] = {{0, 18}, {13, 18}, {15, 18}, {16, 19}, {20, 23}};
  for (const auto& [text, extent] : cases) EXPECT_EQ(GreyCaptionExtent(text), extent) << text;
}

TEST(Themes, FancyUsesEveryKitColourItSets) {
  // Each of the thirteen colours has a use; the indices it sets are
  // exactly the ones it draws with.
  const int used[] = {kFancyBarFace,      kFancyHover,        kFancyHoverBorder, kFancyPressed, kFancyChecked,
                      kFancyCheckedBorder, kFancyGripper,      kFancySeparator,   kFancyDisabledText,
                      kFancyMenuFace,     kFancyMenuBorder,   kFancyPressedText, kFancyPressedBorder};
  std::set<int> set;
  for (const KitColour& entry : FancyKitColours()) set.insert(entry.index);
  // Sets ignore order and repeats, so this compares which indices occur, not how often one is
  // listed.
  EXPECT_EQ(set, std::set<int>(std::begin(used), std::end(used)));
  EXPECT_EQ(FancyKitColour(38), RgbHex(0x274176));
  EXPECT_EQ(FancyKitColour(50), RgbHex(0x000080));
  EXPECT_EQ(FancyKitColour(30), RgbHex(0xD7F1D7));
  // An index the look does not set gives nullopt instead of some default colour.
  EXPECT_EQ(FancyKitColour(34), std::nullopt);

  struct Case {
    const char* why;
    ButtonState state;
    std::optional<Rgb> fill;
    std::optional<Rgb> border;
    std::optional<Rgb> text;
  };
  const Rgb navy = RgbHex(0x000080);
  // The last case sets hover, press and check together with disabled, which shows that disabled
  // wins over all three. A popped-up button looks the same as a pressed one, white text included.
  const Case cases[] = {
      {"at rest: nothing", {}, std::nullopt, std::nullopt, std::nullopt},
      {"hovered", {1, 0, true, false, false}, RgbHex(0xFFEEC2), navy, std::nullopt},
      {"pressed", {1, 1, true, false, false}, RgbHex(0xFE803E), navy, RgbHex(0xFFFFFF)},
      {"popped up", {0, 0, true, false, true}, RgbHex(0xFE803E), navy, RgbHex(0xFFFFFF)},
      {"checked", {0, 0, true, true, false}, RgbHex(0xFFC06F), navy, std::nullopt},
      {"disabled: grey text only", {1, 1, false, true, false}, std::nullopt, std::nullopt, RgbHex(0x6D96D0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const FancyButtonLook look = FancyButton(c.state);
    EXPECT_EQ(look.fill, c.fill);
    EXPECT_EQ(look.border, c.border);
    EXPECT_EQ(look.text, c.text);
  }
}

}  // namespace
}  // namespace vel
