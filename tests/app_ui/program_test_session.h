#pragma once
// The whole program started offscreen on temporary data and configuration
// folders, with scripted answers and choosers: the base of every fixture
// that runs a `VelmoranthProgram`. The program-wide state a program changes
// (the global data, the data base, the library set-up path, the reports
// tab) is put back when the test ends, so the next test starts as a fresh
// process would.

#include <gtest/gtest.h>

#include <memory>

#include "app/ui/velmoranth_program.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

class ProgramTestSession : public ::testing::Test {
 protected:
  ProgramTestSession();
  ~ProgramTestSession() override;

  // Makes the program as the executable makes it and lets its first
  // events run.
  void StartProgram(const ProgramArguments& arguments = {});
  // Ends the program; the test's other state stays.
  void EndProgram() { program.reset(); }
  // The global data put back as the test found it, so that a program
  // started next begins from no settings of the one before.
  void RestoreGlobalData();

  TempFolder temp_;
  ScopedDataFolders folders_{temp_.File("data"), {}};
  ScriptedUiServices ui;
  std::unique_ptr<VelmoranthProgram> program;

 private:
  std::unique_ptr<TCVelmoranthGlobalData> saved_;
};

}  // namespace vel::testing
