#pragma once
// Text extents remembered per text, font and resolution for one surface.
// A page's load measures every shown label on one surface, mostly a few
// fonts and many repeated texts (values, pin names), and shaping a text is
// the dearest part of building a label: each text is shaped once per font.
// An extent is served only for the font, resolution and kind of measuring
// (on the painter's device or for the screen) it was measured with: a
// window moved to another screen, or a changed scale, measures anew. Only
// the latest of those is remembered; a change starts afresh, and so does
// reaching kMaxTexts.

#include <QFont>
#include <QSize>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/geometry.h"

namespace vel {

class TextExtentCache {
 public:
  static constexpr size_t kMaxTexts = 4096;

  // The extent of `text` measured with `font` at `dpi`; `measure()` gives
  // it when it is not remembered for all of them.
  template <class Measure>
  Size Extent(const QFont& font, QSize dpi, bool onDevice, std::string_view text, Measure&& measure) {
    if (onDevice != onDevice_ || dpi != dpi_ || !(font == font_) || extents_.size() >= kMaxTexts) {
      extents_.clear();
      font_ = font;
      onDevice_ = onDevice;
      dpi_ = dpi;
    }
    const auto [entry, isNew] = extents_.try_emplace(std::string(text));
    if (isNew) entry->second = measure();
    return entry->second;
  }

 private:
  QFont font_;
  bool onDevice_ = false;
  QSize dpi_;
  std::unordered_map<std::string, Size> extents_;
};

}  // namespace vel
