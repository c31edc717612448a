#pragma once
// The last picture and mask a text object rendered, with what they were
// rendered from. Rendering a text through the font engine is by far the
// dearest step of painting a label, and a drag or a repaint paints the
// same labels again and again: the pair is kept until the text, the font
// (zoom included), the colour, the square size or the screen surface that
// renders it change.

#include <string>

#include "foundation/text_bitmap.h"
#include "platform/color.h"
#include "platform/log_font.h"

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

  // The picture and mask rendered for `key`, or null when none is kept.
  const TCTextBitmap* Picture(const Key& key) const { return Holds(key) ? &picture_ : nullptr; }
  const TCTextBitmap* Mask(const Key& key) const { return Holds(key) ? &mask_ : nullptr; }
  // The mask does not depend on the colour.
  const TCTextBitmap* MaskIgnoringColour(const Key& key) const {
    return valid_ && key.screen == key_.screen && key.square == key_.square &&
                   key.text == key_.text && key.font == key_.font
               ? &mask_
               : nullptr;
  }
  void Keep(const Key& key, const TCTextBitmap& picture, const TCTextBitmap& mask) {
    key_ = key;
    picture_ = picture;
    mask_ = mask;
    valid_ = !picture_.IsNull() && !mask_.IsNull();
  }
  // Derived data: two objects equal in every field are equal whatever
  // pictures they happen to keep.
  friend bool operator==(const TCTextPictureCache&, const TCTextPictureCache&) { return true; }

  void Forget() {
    valid_ = false;
    picture_.DeleteObject();
    mask_.DeleteObject();
  }

 private:
  bool Holds(const Key& key) const { return valid_ && key == key_; }

  Key key_;
  TCTextBitmap picture_;
  TCTextBitmap mask_;
  bool valid_ = false;
};
