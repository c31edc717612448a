#pragma once
// The looks the main window can take, and the colour rules of the six
// looks of our own, kept free of any widget kit so that the arithmetic
// (pinstripes, gradients, lighten and darken, which frame a button gets
// in which state, Bevel's averaged colours and its checker) is checked by
// itself. The Qt styles in app/ui/ only paint what these rules answer.

#include <cstdint>
#include <optional>
#include <span>

namespace vel {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb RgbHex(uint32_t hex) {
  return {uint8_t((hex >> 16) & 0xFF), uint8_t((hex >> 8) & 0xFF), uint8_t(hex & 0xFF)};
}

// The looks of our own; kNone for the kit looks, which are palettes.
enum class CustomLook { kNone, kMac, kGrey, kIcy, kGradient, kBevel, kFancy };

struct ThemeChoice {
  int32_t command;
  const char* text;  // the menu text
  CustomLook look;
};

// The start look: chosen at every start, never stored.
inline constexpr int32_t kDefaultThemeCommand = 33444;

// The twelve looks in their menu order.
std::span<const ThemeChoice> ThemeChoices();
const ThemeChoice* FindThemeChoice(int32_t command);

// The system colours the looks draw with (a palette gives them).
struct SystemColours {
  Rgb face{212, 208, 200};          // button face
  Rgb shadow{128, 128, 128};        // button shadow
  Rgb darkShadow{64, 64, 64};
  Rgb highlight{255, 255, 255};     // button highlight
  Rgb light{223, 223, 223};
  Rgb buttonText{0, 0, 0};
  Rgb activeCaption{10, 36, 106};
  Rgb windowFrame{0, 0, 0};
  Rgb scrollBar{212, 208, 200};
};

// Each channel c becomes c + (255 - c) * n / 255, n out of 255.
Rgb Lighten(Rgb colour, int n);
// Each channel c becomes c * (255 - n) / 255.
Rgb Darken(Rgb colour, int n);
// The colour at `position` of `extent` along a two-colour gradient (the
// last position takes `to`); a zero extent gives `from`.
Rgb GradientAt(Rgb from, Rgb to, int position, int extent);
// Channel-wise average, rounded down.
Rgb Average(Rgb a, Rgb b);

// Mac: the pinstripe colour of pixel row `y` (rows repeat every four).
Rgb MacPinstripe(int y);
// Grey: the gripper line colour of line `index` (repeat every three).
Rgb GreyGripperLine(int index);
inline constexpr Rgb kGreyFill = RgbHex(0xDDDDDD);
// The pixels Grey's gripper takes on a docked bar.
inline constexpr int kGreyGripperExtent = 8;
// Icy's gripper on a docked bar: 6 pixels wide on a bar laid out
// horizontally (a column of dots), 9 high on a side bar (a row of them).
inline constexpr int IcyGripperExtent(bool horizontalBar) { return horizontalBar ? 6 : 9; }
// The shortest caption a floating Icy bar shows across its top.
inline constexpr int kIcyFloatingCaptionExtent = 22;

// Where a bar is: docked (at any side), floating or a popup (a menu).
enum class BarKind { kDocked, kFloating, kPopup };

// A 3D frame: top and left in one colour, bottom and right in the other.
struct Frame3d {
  Rgb topLeft;
  Rgb bottomRight;
  friend bool operator==(const Frame3d&, const Frame3d&) = default;
};

// The frames a command bar gets, outermost first (at most two, the second
// one pixel inside the first). Mac and Grey: a popup or floating bar gets
// (face, scroll bar) then (highlight, shadow); a docked bar only the
// second. Bevel frames popup and floating bars with (text, text) then
// (highlight, shadow) and leaves docked bars to the base look.
struct BarFrames {
  int count = 0;
  Frame3d frames[2];
};
BarFrames CommandBarFrames(CustomLook look, BarKind kind, const SystemColours& colours);

// A bar button's state as the looks test it.
struct ButtonState {
  // 0 not, 1 by the mouse, 2 or 3 by the keyboard (the kit's states).
  int selected = 0;
  int pressed = 0;
  bool enabled = true;
  bool checked = false;
  bool poppedUp = false;
};

// What a button of a docked bar gets under Grey, Gradient or Bevel.
struct ButtonLook {
  std::optional<Rgb> fill;        // solid fill before the frame
  bool shaded = false;            // the dithered (checker) rectangle
  std::optional<Frame3d> frame;   // none: no frame
};
ButtonLook GreyButton(const ButtonState& state, const SystemColours& colours);
ButtonLook GradientButton(const ButtonState& state, const SystemColours& colours);
inline constexpr Rgb kGradientFrame = RgbHex(0xA08223);
inline constexpr Rgb kGradientLight = RgbHex(0xF8F2E0);

// Bevel's colours, rebuilt from the system's at every refresh.
struct BevelColours {
  Rgb highlight;
  Rgb light;
  Rgb face;
  Rgb faceShadowMiddle;   // average of face and shadow
  Rgb shadow;
  Rgb darkShadow;
  Rgb shadowDarkMiddle;   // average of shadow and dark shadow
};
BevelColours MakeBevelColours(const SystemColours& colours);
// The brush of a Bevel button.
enum class BevelBrush { kFace, kChecker, kFaceShadowMiddle };
BevelBrush BevelButtonBrush(const ButtonState& state);
// The 50 % checker: row y's bit pattern (0x55, 0xAA alternating) and
// whether pixel (x, y) takes the first colour.
uint8_t BevelCheckerRow(int y);
bool BevelCheckerSet(int x, int y);

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};
// A Bevel button's rounded frame, for a button of `width` x `height`
// pixels from (0, 0): each corner is cut by one diagonal pixel, so the
// straight sides stop two pixels short of the corners. The eight points
// where the sides end take the shadow-dark middle, and beside each, in
// the corner the rounding cuts off, one pixel in the face-shadow middle
// softens the step. Order: top-left (top, left), top-right (top, right),
// bottom-right (right, bottom), bottom-left (bottom, left).
struct BevelCornerPixels {
  PixelPoint diagonals[4];  // the frame's own corner pixels
  PixelPoint ends[8];       // shadow-dark middle
  PixelPoint beside[8];     // face-shadow middle, paired with ends
};
BevelCornerPixels BevelCorners(int width, int height);

// Fancy: the kit colours it sets (index, colour) and its bar gradient.
struct KitColour {
  int index;
  Rgb colour;
};
std::span<const KitColour> FancyKitColours();
// The colour Fancy sets at kit index `index`; none for an index it leaves.
std::optional<Rgb> FancyKitColour(int index);
// Fancy's kit indices by what they colour.
enum FancyIndex : int {
  kFancyBarFace = 30,
  kFancyHover = 31,
  kFancyHoverBorder = 32,
  kFancyPressed = 33,
  kFancyChecked = 36,
  kFancyCheckedBorder = 37,
  kFancyGripper = 38,
  kFancySeparator = 39,
  kFancyDisabledText = 40,
  kFancyMenuFace = 41,
  kFancyMenuBorder = 43,
  kFancyPressedText = 47,
  kFancyPressedBorder = 50,
};
// A button of a docked bar under Fancy: fill and one-colour border by
// state (hovered, pressed, checked), none at rest; the text colour of a
// pressed button changes too.
struct FancyButtonLook {
  std::optional<Rgb> fill;
  std::optional<Rgb> border;
  std::optional<Rgb> text;
};
FancyButtonLook FancyButton(const ButtonState& state);
inline constexpr Rgb kFancyFrom = RgbHex(0xFFDCDC);
inline constexpr Rgb kFancyTo = RgbHex(0x96FE96);

// Kit colours the looks draw with that have no palette role of their own,
// made from the system colours: the popup border (kit index 43) is the
// button text mixed one part in five into the button shadow, rounded; the
// kit's 3D shadow (index 52) is the button shadow.
Rgb KitMenuBorder(const SystemColours& colours);
Rgb KitShadow(const SystemColours& colours);

// Where a bar sits, as the popup rule tests it.
enum class BarPosition { kTop, kBottom, kLeft, kRight, kFloating, kPopup };

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The rectangle a popup opened from a bar button keeps clear of (the
// button's own, to start with). Gradient and Bevel adjust it by their
// rules; Icy shrinks it by one pixel at the sides the popup opens on (top
// and bottom when it drops down, else left and right), so the popup's
// border runs under the button's last pixel row or column; Mac, Grey and
// Fancy leave it. `dropsDown` is set when the popup opens below or above
// the button (a bar laid out horizontally) rather than beside it.
PixelRect AdjustExcludeRect(CustomLook look, BarPosition position, PixelRect button, bool dropsDown);
// Where such a popup's top-left corner goes: just below the rectangle
// when it drops down, else just right of it.
inline void PopupOrigin(const PixelRect& exclude, bool dropsDown, int* x, int* y) {
  *x = dropsDown ? exclude.x : exclude.x + exclude.width;
  *y = dropsDown ? exclude.y + exclude.height : exclude.y;
}

// Icy's intersect fill: the part of a popup that lies over the bar button
// that opened it (both in the same pixels), one pixel in from each end
// where it is wider (higher) than one, in the popup's own pixels; empty
// (zero width) when they do not meet. Filled in the button face, it
// opens the popup's border where the button joins it.
PixelRect PopupIntersectFill(const PixelRect& popup, const PixelRect& opener);

// Grey's caption of a floating bar: at least 18 pixels, the text height
// plus 3 when that is larger.
inline int GreyCaptionExtent(int textHeight) { return textHeight + 3 > 18 ? textHeight + 3 : 18; }

}  // namespace vel
