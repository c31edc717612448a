#include "schematic/records/text_picture_budget.h"

namespace {
// Pictures are made and painted on the user-interface thread only.
int64_t held = 0;
}  // namespace

bool TCTextPictureAllowance::Take(int64_t pixels) {
  Release();
  if (pixels < 0 || pixels > kBudgetPixels - held) return false;
  held += pixels;
  pixels_ = pixels;
  return true;
}

void TCTextPictureAllowance::Release() {
  held -= pixels_;
  pixels_ = 0;
}

int64_t TCTextPictureAllowance::Held() { return held; }
