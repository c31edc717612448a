/*
 * Passes the settings through edits_: OnInitDialog refreshes it from data_ before the base class
 * runs, DoDataExchange moves it to and from the controls, and OnOK writes it back.
 */
#include "simulation/run/xspice_progress_dialog.h"

#include <limits>

namespace vel {

void TCXSpiceProgressPage::DoDataExchange(DataExchange& dx) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  DDX_Int(dx, kDCRate, edits_.DCRate);
  DDV_MinMaxInt(dx, kDCRate, edits_.DCRate, 1, kMost);
  DDX_Int(dx, kACRate, edits_.ACRate);
  DDV_MinMaxInt(dx, kACRate, edits_.ACRate, 1, kMost);
  DDX_Int(dx, kTranRate, edits_.TranRate);
  DDV_MinMaxInt(dx, kTranRate, edits_.TranRate, 1, kMost);
  // No range is checked here; ProgressRateFrames sends a negative wait as 0.
  DDX_Int(dx, kWaitTime, edits_.WaitTimeMs);
}

bool TCXSpiceProgressPage::OnInitDialog() {
  edits_ = data_;
  return TCPropertyPage::OnInitDialog();
}

void TCXSpiceProgressPage::OnOK() { data_ = edits_; }

TCXSpiceProgressDlg::TCXSpiceProgressDlg() : TCPropertySheet("XSpice Progress Reporting") { AddPage(page_); }

}  // namespace vel
