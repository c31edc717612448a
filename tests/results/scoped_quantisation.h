#pragma once
// Sets the rounding of fixed axis ranges for one test and puts it back.

#include "results/model/output_waveform_data_header.h"

namespace vel::testing {

class ScopedQuantisation {
 public:
  explicit ScopedQuantisation(bool on) : saved_(IsAxisScaleQuantisationOn()) {
    SetAxisScaleQuantisation(on);
  }
  ~ScopedQuantisation() { SetAxisScaleQuantisation(saved_); }
  ScopedQuantisation(const ScopedQuantisation&) = delete;
  ScopedQuantisation& operator=(const ScopedQuantisation&) = delete;

 private:
  bool saved_;
};

}  // namespace vel::testing
