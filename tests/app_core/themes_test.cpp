// The looks' colour rules against values worked by hand.

#include "app/core/themes.h"

#include <gtest/gtest.h>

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
  for (int y = -8; y < 40; ++y) EXPECT_EQ(MacPinstripe(y), rows[((y % 4) + 4) % 4]) << y;
  EXPECT_EQ(MacPinstripe(3), RgbHex(0xEFEFEF));
  EXPECT_EQ(MacPinstripe(7), RgbHex(0xEFEFEF));
  EXPECT_EQ(MacPinstripe(5), RgbHex(0xFDFDFD));
}

TEST(Themes, BevelAveragesRoundDown) {
  SystemColours system;
  system.face = {212, 208, 200};
  system.shadow = {128, 128, 128};
  system.darkShadow = {64, 64, 65};
  const BevelColours colours = MakeBevelColours(system);
  EXPECT_EQ(colours.faceShadowMiddle, (Rgb{170, 168, 164}));  // (212+128)/2, (208+128)/2, (200+128)/2
  EXPECT_EQ(colours.shadowDarkMiddle, (Rgb{96, 96, 96}));     // (128+65)/2 = 96.5 -> 96
  EXPECT_EQ(Average({1, 2, 3}, {2, 3, 4}), (Rgb{1, 2, 3}));
  // The 50 % checker: rows 0x55 and 0xAA, so neighbours always differ.
  EXPECT_EQ(BevelCheckerRow(0), 0x55);
  EXPECT_EQ(BevelCheckerRow(1), 0xAA);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_NE(BevelCheckerSet(x, y), BevelCheckerSet(x + 1, y));
      EXPECT_NE(BevelCheckerSet(x, y), BevelCheckerSet(x, y + 1));
    }
  }
  EXPECT_FALSE(BevelCheckerSet(0, 0));  // 0x55 = 01010101: the leftmost bit is clear
  EXPECT_TRUE(BevelCheckerSet(1, 0));
}

TEST(Themes, ButtonFramesByState) {
  const SystemColours system;
  const Frame3d sunk{system.shadow, system.highlight};
  const Frame3d raised{system.highlight, system.shadow};
  const Rgb white = RgbHex(0xFFFFFF);
  struct Case {
    const char* why;
    ButtonState state;
    std::optional<Frame3d> grey;
    bool greyFilled;
    bool greyShaded;
    std::optional<Frame3d> gradient;
  };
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
    if (grey.fill) EXPECT_EQ(*grey.fill, kGreyFill);
    EXPECT_EQ(grey.shaded, c.greyShaded);
    const ButtonLook gradient = GradientButton(c.state, system);
    EXPECT_EQ(gradient.frame, c.gradient);
    EXPECT_FALSE(gradient.fill.has_value()) << "Gradient never fills a button";
  }
  EXPECT_EQ(BevelButtonBrush({0, 0, true, true, false}), BevelBrush::kChecker);
  EXPECT_EQ(BevelButtonBrush({0, 1, true, true, false}), BevelBrush::kFaceShadowMiddle);
  EXPECT_EQ(BevelButtonBrush({0, 0, true, false, true}), BevelBrush::kFaceShadowMiddle);
  EXPECT_EQ(BevelButtonBrush({1, 0, true, false, false}), BevelBrush::kFace);
}

TEST(Themes, BarFramesGradientsAndChoices) {
  const SystemColours system;
  const BarFrames docked = CommandBarFrames(CustomLook::kMac, BarKind::kDocked, system);
  ASSERT_EQ(docked.count, 1);
  EXPECT_EQ(docked.frames[0], (Frame3d{system.highlight, system.shadow}));
  const BarFrames popup = CommandBarFrames(CustomLook::kGrey, BarKind::kPopup, system);
  ASSERT_EQ(popup.count, 2);
  EXPECT_EQ(popup.frames[0], (Frame3d{system.face, system.scrollBar}));
  EXPECT_EQ(CommandBarFrames(CustomLook::kBevel, BarKind::kDocked, system).count, 0) << "the base look's";
  EXPECT_EQ(CommandBarFrames(CustomLook::kBevel, BarKind::kFloating, system).frames[0],
            (Frame3d{system.buttonText, system.buttonText}));
  EXPECT_EQ(GradientAt(kFancyFrom, kFancyTo, 0, 101), kFancyFrom);
  EXPECT_EQ(GradientAt(kFancyFrom, kFancyTo, 100, 101), kFancyTo);
  EXPECT_EQ(GradientAt({0, 0, 0}, {200, 100, 50}, 50, 101), (Rgb{100, 50, 25}));
  EXPECT_EQ(GradientAt({7, 7, 7}, {9, 9, 9}, 3, 0), (Rgb{7, 7, 7}));
  ASSERT_EQ(ThemeChoices().size(), 12u);
  EXPECT_EQ(FindThemeChoice(kDefaultThemeCommand)->look, CustomLook::kNone);
  EXPECT_EQ(FindThemeChoice(33450)->look, CustomLook::kBevel);
  EXPECT_EQ(FindThemeChoice(33443), nullptr);
  EXPECT_EQ(FancyKitColours().size(), 13u);
}

}  // namespace
}  // namespace vel
