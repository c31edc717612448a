#pragma once
// A log pane that is ready, with a small ring so that tests see wrapping,
// and the shown text split back into its lines.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/reports/general_reports_tab.h"

namespace vel::testing {

// The lines of a pane text; every line must end with CR LF.
inline std::vector<std::string> ShownLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "a line without CR LF: " << text;
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

class ReadyPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pane.MakeReady();
    pane.SetCapacity(64);
  }
  std::vector<std::string> Shown() const { return ShownLines(pane.DisplayText()); }

  TCGeneralReportsTab pane;
};

}  // namespace vel::testing
