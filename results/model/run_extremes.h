#pragma once
// The largest and smallest of a quantity over the runs of a report, with
// the names of the runs they came from.

#include <string>

struct TCRunExtremes {
  bool seeded = false;
  double max = 0.0, min = 0.0;
  std::string maxRun, minRun;
  void Take(double value, const std::string& run) {
    if (!seeded || value > max) max = value, maxRun = run;
    if (!seeded || value < min) min = value, minRun = run;
    seeded = true;
  }
  // As the reports print them after the values.
  std::string Runs() const { return "\tMinAt=" + minRun + "\tMaxAt=" + maxRun; }
};
