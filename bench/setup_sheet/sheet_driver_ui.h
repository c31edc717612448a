/*
 * Creating the object installs it as the current UI services and destroying it puts the earlier
 * ones back, so nested objects must end in reverse order. In between, a sheet given to
 * RunPropertySheet goes to the driver, whose int is returned unchanged.
 */
#pragma once
// The UI services the setup-sheet benchmarks run under: no messages, no
// status; a property sheet is handed to the benchmark's driver.

#include <functional>
#include <string_view>

#include "platform/property_sheet.h"
#include "platform/ui_services.h"

class SheetDriverUi final : public vel::UiServices {
 public:
  using Driver = std::function<int(vel::TCPropertySheet&)>;
  // Members initialize in declaration order, so the driver is stored before this object is
  // installed.
  explicit SheetDriverUi(Driver driver) : driver_(std::move(driver)), previous_(vel::InstallUiServices(this)) {}
  ~SheetDriverUi() override { vel::InstallUiServices(previous_); }
  SheetDriverUi(const SheetDriverUi&) = delete;
  SheetDriverUi& operator=(const SheetDriverUi&) = delete;

  vel::MessageAnswer ShowMessage(std::string_view, vel::MessageButtons, vel::MessageIcon,
                                 std::string_view = {}) override {
    return vel::MessageAnswer::Ok;
  }
  void SetStatusText(std::string_view) override {}
  void AddLogLine(std::string_view, std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void Beep() override {}
  int RunPropertySheet(vel::TCPropertySheet& sheet) override { return driver_(sheet); }

 private:
  Driver driver_;
  vel::UiServices* previous_;
};
