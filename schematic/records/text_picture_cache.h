#pragma once
// The last picture and mask a text object rendered, with what they were
// rendered from. Rendering a text through the font engine is by far the
// dearest step of painting a label, and a drag or a repaint paints the
// same labels again and again: the pair is kept until the text, the font
// (zoom included), the colour, the square size or the screen surface that
// renders it change.
//
// Held out of line, so that the many objects that never render a text
// (wires, pins, hidden labels) grow by one pointer only. A copy starts
// empty: the pictures are derived data and are made again when needed.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/text_bitmap.h"
#include "platform/color.h"
#include "platform/log_font.h"
#include "schematic/records/text_picture_budget.h"

namespace vel {
class DrawContext;
}

class TCTextPictureCache {
 public:
  struct Key {
    const vel::DrawContext* screen = nullptr;
    vel::LogFont font;
    std::string text;
    vel::Color colour;
    float square = 0.0f;
    friend bool operator==(const Key&, const Key&) = default;
  };

  TCTextPictureCache() = default;
  TCTextPictureCache(const TCTextPictureCache&) {}
  TCTextPictureCache& operator=(const TCTextPictureCache&) {
    kept_.reset();
    return *this;
  }
  TCTextPictureCache(TCTextPictureCache&&) noexcept = default;
  TCTextPictureCache& operator=(TCTextPictureCache&&) noexcept = default;

  // The picture and mask rendered for `key`, or null when none is kept.
  const TCTextBitmap* Picture(const Key& key) const {
    return kept_ && kept_->key == key ? &kept_->picture : nullptr;
  }
  const TCTextBitmap* Mask(const Key& key) const {
    return kept_ && kept_->key == key ? &kept_->mask : nullptr;
  }
  // The mask does not depend on the colour.
  const TCTextBitmap* MaskIgnoringColour(const Key& key) const {
    if (!kept_) return nullptr;
    const Key& k = kept_->key;
    return key.screen == k.screen && key.square == k.square && key.text == k.text &&
                   key.font == k.font
               ? &kept_->mask
               : nullptr;
  }
  // Nothing is kept when the pictures do not fit the budget of kept
  // pictures (text_picture_budget.h).
  // The pictures are counted where the last ones were when no page is at
  // work (a label dragged on its page).
  void Keep(const Key& key, const TCTextBitmap& picture, const TCTextBitmap& mask) {
    auto kept = std::make_unique<Kept>();
    if (kept_) kept->allowance = std::move(kept_->allowance);
    kept_.reset();
    if (picture.IsNull() || mask.IsNull()) return;
    const int64_t pixels = int64_t(picture.bitmap.Width()) * picture.bitmap.Height() +
                           int64_t(mask.bitmap.Width()) * mask.bitmap.Height();
    if (!kept->allowance.Take(pixels)) return;
    kept_ = std::move(kept);
    kept_->key = key;
    kept_->picture = picture;
    kept_->mask = mask;
  }
  void Forget() { kept_.reset(); }
  // What is kept, counted in the budget of the page at work from now on;
  // forgotten when it does not fit there.
  void FollowBudgetAtWork() {
    if (kept_ && !kept_->allowance.FollowBudgetAtWork()) kept_.reset();
  }

  // Derived data: two objects equal in every field are equal whatever
  // pictures they happen to keep.
  friend bool operator==(const TCTextPictureCache&, const TCTextPictureCache&) { return true; }

 private:
  struct Kept {
    TCTextPictureAllowance allowance;
    Key key;
    TCTextBitmap picture;
    TCTextBitmap mask;
  };
  std::unique_ptr<Kept> kept_;
};
