#pragma once
// Shows the simulation setup sheet as a modal tabbed dialog.

#include <functional>

#include "simulation/setup/simulation_setup.h"

class QWidget;
class TCQtSetupSheetDialog;

class TCQtSetupSheetLoop final : public TCSetupSheetLoop {
 public:
  // Drives a built dialog in place of the user (tests, benchmarks) and
  // answers kIdOk or kIdCancel.
  using Driver = std::function<int(TCQtSetupSheetDialog&)>;

  explicit TCQtSetupSheetLoop(QWidget* parent = nullptr, Driver driver = {})
      : parent_(parent), driver_(std::move(driver)) {}
  int Run(TCSimulationSetup& sheet) override;

 private:
  QWidget* parent_;
  Driver driver_;
};
