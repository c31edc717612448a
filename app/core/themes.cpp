/*
 * Works out colours, frames and small pixel patterns for the custom looks, without drawing
 * anything itself. A menu command leads through the theme table to a look. Bars, buttons and
 * popups then ask the function for that look, passing their state and, where needed, the system
 * colours. The results are plain values that depend only on the arguments and constant tables, so
 * calls may come in any order. In the button functions the order of the tests decides which state
 * wins.
 */
#include "app/core/themes.h"

#include <algorithm>

namespace vel {
namespace {

// Rows with kNone can be chosen like the others but select no custom look.
constexpr ThemeChoice kThemes[] = {
    {33438, "Gripper Bars", CustomLook::kNone},
    {33439, "Office XP", CustomLook::kNone},
    {33440, "Office 2003", CustomLook::kNone},
    {33441, "Windows XP", CustomLook::kNone},
    {33442, "Ribbon", CustomLook::kNone},
    {33444, "Visual Studio 2008", CustomLook::kNone},
    {33445, "Mac", CustomLook::kMac},
    {33446, "Grey", CustomLook::kGrey},
    {33448, "Icy", CustomLook::kIcy},
    {33449, "Gradient", CustomLook::kGradient},
    {33450, "Bevel", CustomLook::kBevel},
    {33451, "Fancy", CustomLook::kFancy},
};

// Looked up by the first number, so the order of the entries is free but each number should appear
// once.
constexpr KitColour kFancyColours[] = {
    {38, RgbHex(0x274176)}, {39, RgbHex(0x6A8CCB)}, {40, RgbHex(0x6D96D0)}, {41, RgbHex(0xFFFFDC)},
    {43, RgbHex(0x002D96)}, {31, RgbHex(0xFFEEC2)}, {32, RgbHex(0x000080)}, {50, RgbHex(0x000080)},
    {37, RgbHex(0x000080)}, {33, RgbHex(0xFE803E)}, {36, RgbHex(0xFFC06F)}, {30, RgbHex(0xD7F1D7)},
    {47, RgbHex(0xFFFFFF)},
};

// Here n runs from 0 (unchanged) to 255 (white): channel 100 with n 51 becomes 100 + 155 * 51 /
// 255 = 131. A larger n can pass 255 and wrap in the cast.
uint8_t LightenChannel(uint8_t c, int n) { return uint8_t(c + (255 - c) * n / 255); }
// The same scale toward black: channel 100 with n 51 becomes 100 * 204 / 255 = 80.
uint8_t DarkenChannel(uint8_t c, int n) { return uint8_t(c * (255 - n) / 255); }

// Values 2 and 3 are set apart from other nonzero ones: as the selected state they give even a
// disabled button a sunk frame in the grey and gradient looks.
bool KeyboardState(int state) { return state == 2 || state == 3; }

}  // namespace

std::span<const ThemeChoice> ThemeChoices() { return kThemes; }

const ThemeChoice* FindThemeChoice(int32_t command) {
  for (const ThemeChoice& theme : kThemes) {
    if (theme.command == command) return &theme;
  }
  return nullptr;
}

Rgb Lighten(Rgb colour, int n) {
  return {LightenChannel(colour.r, n), LightenChannel(colour.g, n), LightenChannel(colour.b, n)};
}

Rgb Darken(Rgb colour, int n) {
  return {DarkenChannel(colour.r, n), DarkenChannel(colour.g, n), DarkenChannel(colour.b, n)};
}

Rgb GradientAt(Rgb from, Rgb to, int position, int extent) {
  // Guards the division by extent - 1. Position 0 gives the first colour and extent - 1 the last;
  // with 0 to 200 over extent 5, position 2 gives 100. Positions are expected within that range.
  if (extent <= 1) return from;
  const auto mix = [&](uint8_t a, uint8_t b) { return uint8_t(a + (int(b) - int(a)) * position / (extent - 1)); };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

Rgb Average(Rgb a, Rgb b) {
  // The sums are formed as int, so they do not overflow a byte; halves round down, as 255 and 128
  // give 191.
  return {uint8_t((a.r + b.r) / 2), uint8_t((a.g + b.g) / 2), uint8_t((a.b + b.b) / 2)};
}

Rgb MacPinstripe(int y) {
  static constexpr Rgb rows[] = {RgbHex(0xFBFBFB), RgbHex(0xFDFDFD), RgbHex(0xFBFBFB), RgbHex(0xEFEFEF)};
  // The remainder of a negative number is negative in C++, so 4 is added before the second
  // remainder: y = -1 gives row 3, and the pattern runs on unbroken above zero.
  return rows[((y % 4) + 4) % 4];
}

Rgb GreyGripperLine(int index) {
  static constexpr Rgb lines[] = {RgbHex(0xFFFFFF), RgbHex(0x808080), RgbHex(0xCDCDCD)};
  return lines[((index % 3) + 3) % 3];
}

BarFrames CommandBarFrames(CustomLook look, BarKind kind, const SystemColours& colours) {
  BarFrames result;
  const Frame3d inner{colours.highlight, colours.shadow};
  const Frame3d outer{colours.face, colours.scrollBar};
  switch (look) {
    case CustomLook::kMac:
    case CustomLook::kGrey:
      // A docked bar gets the inner frame alone; other kinds get an outer frame around it, listed
      // first.
      if (kind == BarKind::kDocked) {
        result.count = 1;
        result.frames[0] = inner;
      } else {
        result.count = 2;
        result.frames[0] = outer;
        result.frames[1] = inner;
      }
      break;
    case CustomLook::kBevel:
      // A docked bar in this look keeps the default result, as do all bars of the looks not named
      // here.
      if (kind != BarKind::kDocked) {
        result.count = 2;
        result.frames[0] = {colours.buttonText, colours.buttonText};
        result.frames[1] = inner;
      }
      break;
    default: break;
  }
  return result;
}

ButtonLook GreyButton(const ButtonState& state, const SystemColours& colours) {
  ButtonLook look;
  const Frame3d sunk{colours.shadow, colours.highlight};
  const Frame3d raised{colours.highlight, colours.shadow};
  if (!state.enabled) {
    if (KeyboardState(state.selected)) look.frame = sunk;
    return look;
  }
  // Any interaction fills the button; a checked one at rest is shaded instead.
  if (state.selected != 0 || state.pressed != 0 || state.poppedUp) look.fill = kGreyFill;
  if (state.checked) {
    look.shaded = state.selected == 0 && state.pressed == 0;
    look.frame = sunk;
  } else if (state.poppedUp || KeyboardState(state.pressed)) {
    look.frame = sunk;
  } else if (state.selected != 0 && state.pressed != 0) {
    // Selected and pressed together look sunk, while either one alone looks raised.
    look.frame = sunk;
  } else if (state.selected != 0 || state.pressed != 0) {
    look.frame = raised;
  }
  return look;
}

ButtonLook GradientButton(const ButtonState& state, const SystemColours& colours) {
  ButtonLook look;
  const Frame3d sunk{colours.shadow, colours.highlight};
  const Rgb white = RgbHex(0xFFFFFF);
  if (!state.enabled) {
    if (KeyboardState(state.selected)) look.frame = sunk;
    return look;
  }
  // A checked button at rest is settled first, so it stays shaded and sunk even when popped up.
  // Once selected or pressed, it drops the shading and, unless popped up, takes the frame of the
  // next test.
  if (state.checked && state.selected == 0 && state.pressed == 0) {
    look.shaded = true;
    look.frame = sunk;
  } else if (state.poppedUp) {
    look.frame = Frame3d{kGradientFrame, kGradientFrame};
  } else if (state.checked || KeyboardState(state.pressed)) {
    look.frame = Frame3d{kGradientFrame, white};
  } else if (state.selected != 0 && state.pressed != 0) {
    look.frame = Frame3d{kGradientFrame, white};
  } else if (state.selected != 0 || state.pressed != 0) {
    look.frame = Frame3d{white, kGradientFrame};
  }
  return look;
}

BevelColours MakeBevelColours(const SystemColours& colours) {
  return {colours.highlight,
          colours.light,
          colours.face,
          Average(colours.face, colours.shadow),
          colours.shadow,
          colours.darkShadow,
          Average(colours.shadow, colours.darkShadow)};
}

BevelBrush BevelButtonBrush(const ButtonState& state) {
  // A pressed button skips the checker even when checked, but one that is checked and popped up
  // keeps it.
  if (state.checked && state.pressed == 0) return BevelBrush::kChecker;
  if (state.pressed != 0 || state.poppedUp) return BevelBrush::kFaceShadowMiddle;
  return BevelBrush::kFace;
}

uint8_t BevelCheckerRow(int y) { return (y & 1) == 0 ? 0x55 : 0xAA; }

// Bit 7 is the leftmost pixel. Even rows set the odd columns and odd rows the even ones, so (0, 0)
// is clear while (1, 0) and (0, 1) are set.
bool BevelCheckerSet(int x, int y) { return ((BevelCheckerRow(y) >> (7 - (x & 7))) & 1) != 0; }

// Three groups of points mirrored into the four corners: one step in along the diagonal, two steps
// along the edges, and one step along the edges. A 10 by 8 button has r = 9 and b = 7, so its
// lower right diagonal point is (8, 6). The outermost corner pixels are in no group.
BevelCornerPixels BevelCorners(int width, int height) {
  const int r = width - 1;
  const int b = height - 1;
  return {{{1, 1}, {r - 1, 1}, {r - 1, b - 1}, {1, b - 1}},
          {{2, 0}, {0, 2}, {r - 2, 0}, {r, 2}, {r, b - 2}, {r - 2, b}, {2, b}, {0, b - 2}},
          {{1, 0}, {0, 1}, {r - 1, 0}, {r, 1}, {r, b - 1}, {r - 1, b}, {1, b}, {0, b - 1}}};
}

Rgb KitMenuBorder(const SystemColours& colours) {
  // One fifth text colour and four fifths shadow; the 50 rounds to nearest, so 0 and 132 give 106
  // instead of 105.
  const auto mix = [](uint8_t text, uint8_t shadow) { return uint8_t((text * 20 + shadow * 80 + 50) / 100); };
  return {mix(colours.buttonText.r, colours.shadow.r), mix(colours.buttonText.g, colours.shadow.g),
          mix(colours.buttonText.b, colours.shadow.b)};
}

Rgb KitShadow(const SystemColours& colours) { return colours.shadow; }

// The result is relative to the popup's top left corner. A popup at x 100, width 200, with an
// opener at x 90, width 60, overlaps from 100 to 150, which after trimming gives x 1 and width 48.
PixelRect PopupIntersectFill(const PixelRect& popup, const PixelRect& opener) {
  const int left = std::max(popup.x, opener.x);
  const int top = std::max(popup.y, opener.y);
  const int right = std::min(popup.x + popup.width, opener.x + opener.width);
  const int bottom = std::min(popup.y + popup.height, opener.y + opener.height);
  // Rectangles that merely touch count as not overlapping.
  if (right <= left || bottom <= top) return {};
  PixelRect fill{left - popup.x, top - popup.y, right - left, bottom - top};
  // One pixel goes from each end, but an overlap one pixel thick is kept whole; a thickness of 2
  // shrinks to 0.
  if (fill.width > 1) {
    fill.x += 1;
    fill.width = std::max(0, fill.width - 2);
  }
  if (fill.height > 1) {
    fill.y += 1;
    fill.height = std::max(0, fill.height - 2);
  }
  return fill;
}

std::span<const KitColour> FancyKitColours() { return kFancyColours; }

std::optional<Rgb> FancyKitColour(int index) {
  for (const KitColour& entry : kFancyColours) {
    if (entry.index == index) return entry.colour;
  }
  // An empty result leaves that part of the button look without a colour.
  return std::nullopt;
}

FancyButtonLook FancyButton(const ButtonState& state) {
  FancyButtonLook look;
  if (!state.enabled) {
    // A disabled button sets only its text colour, whatever its other states are.
    look.text = FancyKitColour(kFancyDisabledText);
    return look;
  }
  // Pressed or popped up wins over checked, and checked over the plain hover.
  const bool pressed = state.pressed != 0 || state.poppedUp;
  if (pressed) {
    look.fill = FancyKitColour(kFancyPressed);
    look.border = FancyKitColour(kFancyPressedBorder);
    look.text = FancyKitColour(kFancyPressedText);
  } else if (state.checked) {
    // Under the mouse a checked button keeps its fill and takes the
    // hover border.
    look.fill = FancyKitColour(kFancyChecked);
    look.border = FancyKitColour(state.selected != 0 ? kFancyHoverBorder : kFancyCheckedBorder);
  } else if (state.selected != 0) {
    look.fill = FancyKitColour(kFancyHover);
    look.border = FancyKitColour(kFancyHoverBorder);
  }
  return look;
}

PixelRect AdjustExcludeRect(CustomLook look, BarPosition position, PixelRect rect, bool dropsDown) {
  // Works on the function's own copy of the rectangle and moves both sides, so negative amounts
  // shrink it: (-3, 3) on a 20 by 20 rectangle at the origin gives x -3 + 6 = 3, width 14, y -3
  // and height 26.
  const auto inflate = [&](int dx, int dy) {
    rect.x -= dx;
    rect.width += 2 * dx;
    rect.y -= dy;
    rect.height += 2 * dy;
  };
  // Here the rectangle shrinks by a pixel at both ends, vertically when the menu drops down and
  // horizontally otherwise.
  if (look == CustomLook::kIcy && position != BarPosition::kPopup) {
    if (dropsDown) {
      inflate(0, -1);
    } else {
      inflate(-1, 0);
    }
    return rect;
  }
  if (look != CustomLook::kGradient && look != CustomLook::kBevel) return rect;
  if (position == BarPosition::kPopup) return rect;
  // On the left bar dropsDown plays no part; only the look decides.
  if (position == BarPosition::kLeft) {
    if (look == CustomLook::kGradient) {
      inflate(3, 0);
    } else {
      inflate(-3, 3);
    }
  } else if (dropsDown) {
    inflate(1, 0);
  } else {
    inflate(0, 1);
  }
  return rect;
}

}  // namespace vel
