#pragma once
// The memory that text pictures kept between paintings may hold, page by
// page. Each label keeps the picture and mask it last rendered, so a page
// of many labels in a large font, or with long texts, would otherwise keep
// them all; past its page's budget a label renders its picture for each
// painting and frees it again. Slower, never wrong.
//
// A label does not know its page, and labels move between pages (paste,
// undo, the clipboard's page). The page knows itself whenever it loads,
// places or paints its objects: it names its budget for the time it does
// (TCPictureBudgetScope), and what a label keeps then is counted there.
// A label that comes to another page moves what it holds into that page's
// budget when the page next paints or takes it, or lets its pictures go
// when they do not fit there.

#include <atomic>
#include <cstdint>

#include "foundation/text_bitmap.h"

class TCTextPictureBudget {
 public:
  // Pixels of one page's kept pictures together: 128 MB of 32-bit pixels.
  // Thousands of labels in the default fonts fit, but in the largest font
  // the dialog offers (683 px) only a few dozen short ones do; the rest
  // are drawn without kept pictures.
  static constexpr int64_t kBudgetPixels = int64_t(1) << 25;

  TCTextPictureBudget(const TCTextPictureBudget&) = delete;
  TCTextPictureBudget& operator=(const TCTextPictureBudget&) = delete;

  int64_t Held() const { return held_.load(); }

  // The budget of the page at work on this thread, none outside one.
  static TCTextPictureBudget* AtWork();
  // The budget of pictures made outside every page's work: objects being
  // built before they are placed, previews, tests of single objects.
  static TCTextPictureBudget& Unplaced();

 private:
  friend class TCTextPictureAllowance;
  friend class TCPagePictureBudget;
  TCTextPictureBudget() = default;
  ~TCTextPictureBudget() = default;

  bool TakePixels(int64_t pixels);
  void GivePixels(int64_t pixels);
  void Retain() { users_.fetch_add(1); }
  // Deletes the budget with its last user.
  void Drop();

  // Pictures are painted on the user-interface thread, but objects may be
  // made, copied and dropped on a loading thread too.
  std::atomic<int64_t> held_{0};
  // The page, and every allowance that names the budget.
  std::atomic<int32_t> users_{1};
};

// A page's own budget, made with the page. Pictures counted in it may
// outlive the page (an object taken off it and kept): the budget lasts
// until the last of them is gone.
class TCPagePictureBudget {
 public:
  TCPagePictureBudget();
  ~TCPagePictureBudget() { budget_->Drop(); }
  TCPagePictureBudget(const TCPagePictureBudget&) = delete;
  TCPagePictureBudget& operator=(const TCPagePictureBudget&) = delete;

  TCTextPictureBudget& Get() const { return *budget_; }

 private:
  TCTextPictureBudget* budget_;
};

// While it lasts, pictures kept on this thread are counted in `budget`.
// Nested scopes (a page that pastes into another) restore the outer one.
class TCPictureBudgetScope {
 public:
  explicit TCPictureBudgetScope(TCTextPictureBudget& budget);
  ~TCPictureBudgetScope();
  TCPictureBudgetScope(const TCPictureBudgetScope&) = delete;
  TCPictureBudgetScope& operator=(const TCPictureBudgetScope&) = delete;

 private:
  TCTextPictureBudget* outer_;
};

// The share of a budget one kept picture holds.
class TCTextPictureAllowance {
 public:
  static constexpr int64_t kBudgetPixels = TCTextPictureBudget::kBudgetPixels;

  TCTextPictureAllowance() = default;
  ~TCTextPictureAllowance() {
    Release();
    Unlink();
  }
  // A copy starts empty and belongs to no page: what it keeps, it must
  // take for itself where it comes to be painted.
  TCTextPictureAllowance(const TCTextPictureAllowance&) {}
  TCTextPictureAllowance& operator=(const TCTextPictureAllowance& other) {
    if (this != &other) Release();
    return *this;
  }
  // A move carries what was held along with the picture it was held for.
  TCTextPictureAllowance(TCTextPictureAllowance&& other) noexcept
      : budget_(other.budget_), pixels_(other.pixels_) {
    other.budget_ = nullptr;
    other.pixels_ = 0;
  }
  TCTextPictureAllowance& operator=(TCTextPictureAllowance&& other) noexcept {
    if (this != &other) {
      Release();
      Unlink();
      budget_ = other.budget_;
      pixels_ = other.pixels_;
      other.budget_ = nullptr;
      other.pixels_ = 0;
    }
    return *this;
  }
  // Bookkeeping, not part of what an object is.
  friend bool operator==(const TCTextPictureAllowance&, const TCTextPictureAllowance&) { return true; }

  // Takes `pixels` in place of what this allowance held, from the budget
  // at work, else from the one it last took from (a label dragged on its
  // page), else from the unplaced budget; false, holding nothing, when
  // they do not fit.
  bool Take(int64_t pixels);
  void Release();
  // Moves what is held into the budget at work when that is another;
  // false, holding nothing, when it does not fit there.
  bool FollowBudgetAtWork();
  int64_t Pixels() const { return pixels_; }

  // What the budget at work holds now; outside every page, the unplaced
  // budget.
  static int64_t Held();

 private:
  // Names `budget` from now on (the last one named given up).
  void LinkTo(TCTextPictureBudget* budget);
  void Unlink() { LinkTo(nullptr); }

  TCTextPictureBudget* budget_ = nullptr;  // named while set, pixels or not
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
