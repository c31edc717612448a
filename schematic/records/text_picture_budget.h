#pragma once
// The memory that text pictures kept between paintings may hold together.
// Each label keeps the picture and mask it last rendered, so a page of
// many labels in a large font, or with long texts, would otherwise keep
// them all; past the budget a label renders its picture for each painting
// and frees it again. Slower, never wrong.

#include <cstdint>

#include "foundation/text_bitmap.h"

class TCTextPictureAllowance {
 public:
  // Pixels of all kept pictures together, of every open page: 128 MB of
  // 32-bit pixels. Thousands of labels in the default fonts fit, but in the
  // largest font the dialog offers (683 px) only a few dozen short ones do;
  // the rest are drawn without kept pictures. One budget for the program
  // rather than one per page: labels and their pictures move between pages
  // (paste, undo, the clipboard's page) without knowing which page holds
  // them, and a single bound holds all pages together, which a page's own
  // bound would not.
  static constexpr int64_t kBudgetPixels = int64_t(1) << 25;

  TCTextPictureAllowance() = default;
  ~TCTextPictureAllowance() { Release(); }
  // A copy starts empty: what it keeps, it must take for itself.
  TCTextPictureAllowance(const TCTextPictureAllowance&) {}
  TCTextPictureAllowance& operator=(const TCTextPictureAllowance& other) {
    if (this != &other) Release();
    return *this;
  }
  // A move carries what was held along with the picture it was held for.
  TCTextPictureAllowance(TCTextPictureAllowance&& other) noexcept : pixels_(other.pixels_) { other.pixels_ = 0; }
  TCTextPictureAllowance& operator=(TCTextPictureAllowance&& other) noexcept {
    if (this != &other) {
      Release();
      pixels_ = other.pixels_;
      other.pixels_ = 0;
    }
    return *this;
  }
  // Bookkeeping, not part of what an object is.
  friend bool operator==(const TCTextPictureAllowance&, const TCTextPictureAllowance&) { return true; }

  // Takes `pixels` from the budget in place of what this allowance held;
  // false, holding nothing, when they do not fit.
  bool Take(int64_t pixels);
  void Release();
  int64_t Pixels() const { return pixels_; }

  // What all allowances hold now.
  static int64_t Held();

 private:
  int64_t pixels_ = 0;
};

// A picture kept within an allowance of the budget. A copy starts without
// it, as the copy's allowance starts empty, and makes its own when it
// needs one: copies of a page's labels (pasted, undeleted, held on the
// clipboard) never hold pictures the budget does not count.
class TCBudgetedPicture : public TCTextBitmap {
 public:
  TCBudgetedPicture() = default;
  TCBudgetedPicture(const TCBudgetedPicture&) : TCTextBitmap() {}
  TCBudgetedPicture& operator=(const TCBudgetedPicture& other) {
    if (this != &other) *this = TCBudgetedPicture();
    return *this;
  }
  TCBudgetedPicture(TCBudgetedPicture&&) noexcept = default;
  TCBudgetedPicture& operator=(TCBudgetedPicture&&) noexcept = default;
  ~TCBudgetedPicture() override = default;
};
