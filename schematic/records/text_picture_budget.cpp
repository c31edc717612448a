#include "schematic/records/text_picture_budget.h"

namespace {
thread_local TCTextPictureBudget* atWork = nullptr;
}  // namespace

// ---- budgets -----------------------------------------------------------------

TCTextPictureBudget* TCTextPictureBudget::AtWork() { return atWork; }

TCTextPictureBudget& TCTextPictureBudget::Unplaced() {
  // Never deleted: its first user is never dropped, and objects made
  // outside every page may outlive any static of ours.
  static TCTextPictureBudget* const unplaced = new TCTextPictureBudget();
  return *unplaced;
}

bool TCTextPictureBudget::TakePixels(int64_t pixels) {
  int64_t now = held_.load();
  do {
    if (pixels > kBudgetPixels - now) return false;
  } while (!held_.compare_exchange_weak(now, now + pixels));
  return true;
}

void TCTextPictureBudget::GivePixels(int64_t pixels) { held_ -= pixels; }

void TCTextPictureBudget::Drop() {
  if (users_.fetch_sub(1) == 1) delete this;
}

// The budget counts its users itself rather than through a shared pointer:
// a label's share of it stays two words, and most labels never take one.
TCPagePictureBudget::TCPagePictureBudget() : budget_(new TCTextPictureBudget()) {}

TCPictureBudgetScope::TCPictureBudgetScope(TCTextPictureBudget& budget) : outer_(atWork) {
  atWork = &budget;
}

TCPictureBudgetScope::~TCPictureBudgetScope() { atWork = outer_; }

// ---- allowances ----------------------------------------------------------------

void TCTextPictureAllowance::LinkTo(TCTextPictureBudget* budget) {
  if (budget == budget_) return;
  if (budget != nullptr) budget->Retain();
  if (budget_ != nullptr) budget_->Drop();
  budget_ = budget;
}

bool TCTextPictureAllowance::Take(int64_t pixels) {
  Release();
  if (pixels < 0) return false;
  TCTextPictureBudget* from = atWork;
  if (from == nullptr) from = budget_ != nullptr ? budget_ : &TCTextPictureBudget::Unplaced();
  LinkTo(from);
  if (!from->TakePixels(pixels)) return false;
  pixels_ = pixels;
  return true;
}

void TCTextPictureAllowance::Release() {
  // Nearly every drawn object holds nothing: no shared count is touched
  // when it goes.
  if (pixels_ == 0) return;
  budget_->GivePixels(pixels_);
  pixels_ = 0;
}

bool TCTextPictureAllowance::FollowBudgetAtWork() {
  if (atWork == nullptr || atWork == budget_) return true;
  const int64_t pixels = pixels_;
  Release();
  LinkTo(atWork);
  if (pixels == 0) return true;
  if (!atWork->TakePixels(pixels)) return false;
  pixels_ = pixels;
  return true;
}

int64_t TCTextPictureAllowance::Held() {
  return (atWork != nullptr ? *atWork : TCTextPictureBudget::Unplaced()).Held();
}
