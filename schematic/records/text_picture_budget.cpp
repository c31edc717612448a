#include "schematic/records/text_picture_budget.h"

#include <atomic>

namespace {
// Pictures are painted on the user-interface thread, but objects may be
// made, copied and dropped on a loading thread too.
std::atomic<int64_t> held{0};
}  // namespace

bool TCTextPictureAllowance::Take(int64_t pixels) {
  Release();
  if (pixels < 0) return false;
  int64_t now = held.load();
  do {
    if (pixels > kBudgetPixels - now) return false;
  } while (!held.compare_exchange_weak(now, now + pixels));
  pixels_ = pixels;
  return true;
}

void TCTextPictureAllowance::Release() {
  // Nearly every drawn object holds nothing: no shared count is touched
  // when it goes.
  if (pixels_ == 0) return;
  held -= pixels_;
  pixels_ = 0;
}

int64_t TCTextPictureAllowance::Held() { return held.load(); }
