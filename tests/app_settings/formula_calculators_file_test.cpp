// The formula calculators travel in "Velmoranth.jff" beside the settings
// file: written when the settings are saved, read when they are loaded;
// a file cut short is kept aside and the calculators start from their
// defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/settings/design_tool_files.h"
#include "design_tools/records/electronic_formulars.h"
#include "simulation/settings/program_settings_file.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ReadFileBytes;
using vel::testing::WriteFileBytes;

// The calculators are one object shared by the whole program, so each test changes global state
// that the destructor has to put back.
class FormulaCalculatorsFileTest : public ::testing::Test {
 protected:
  // Registers the calculators' file with the settings code, so that saving and loading the
  // settings handles it too.
  FormulaCalculatorsFileTest() { RegisterDesignToolFiles(); }
  ~FormulaCalculatorsFileTest() override { GetElectronicFormulars().Copy(TCElectronicFormulars()); }

  // Ends in a slash because file names are appended to it directly.
  std::string Folder() const { return data_.Path().string() + "/"; }
  std::string FormulasPath() const { return Folder() + std::string(kFormulaCalculatorsFileName); }
  // A fresh default settings record serves each save and load, as these tests look at the
  // calculators and not at the settings.
  bool Save() { return SaveProgramSettingsFile(*std::make_unique<TCVelmoranthGlobalData>(), Folder()); }
  SettingsLoadReport Load() { return LoadProgramSettingsFile(*std::make_unique<TCVelmoranthGlobalData>(), Folder()); }

  vel::testing::TempFolder data_;
  vel::testing::ScriptedUiServices ui_;
};

TEST_F(FormulaCalculatorsFileTest, TheCalculatorsAreWrittenWithTheSettingsAndReadAtTheNextStart) {
  TCElectronicFormulars& formulas = GetElectronicFormulars();
  formulas.SeriesLCR.Frequency = 60.0;
  formulas.SeriesLCR.Unknown = TCLCRValues::kResistance;
  formulas.CapacitorSlew.Voltage = 12.0;
  ASSERT_TRUE(Save());
  // Pins the size of the file; a field added to or removed from the stored record would show here.
  EXPECT_EQ(ReadFileBytes(FormulasPath()).size(), 320u);

  // Wipes the values in memory, so that the ones checked after the load can only have come from
  // the file.
  formulas.Copy(TCElectronicFormulars());
  const SettingsLoadReport report = Load();
  EXPECT_EQ(report.outcome, SettingsLoadOutcome::Loaded);
  EXPECT_TRUE(report.companionFaults.empty());
  EXPECT_EQ(formulas.SeriesLCR.Frequency, 60.0);
  EXPECT_EQ(formulas.SeriesLCR.Unknown, TCLCRValues::kResistance);
  EXPECT_EQ(formulas.CapacitorSlew.Voltage, 12.0);
}

TEST_F(FormulaCalculatorsFileTest, AShortFileIsKeptAsideAndTheDefaultsStay) {
  ASSERT_TRUE(Save());
  // 200 of the 320 bytes, so the file ends in the middle of the record.
  const std::string cut = ReadFileBytes(FormulasPath()).substr(0, 200);
  WriteFileBytes(FormulasPath(), cut);
  // A value that is not the default, set after the save. If a failed load merely left the
  // calculators alone, 5.0 would remain and the comparison with the defaults would fail.
  GetElectronicFormulars().Capacitor.Capacitance = 5.0;
  ui_.messages.clear();

  const SettingsLoadReport report = Load();
  EXPECT_EQ(report.outcome, SettingsLoadOutcome::Loaded) << "the settings themselves are whole";
  // The fault is reported apart from the outcome, which stays Loaded.
  ASSERT_EQ(report.companionFaults.size(), 1u);
  EXPECT_EQ(report.companionFaults[0].keptPath, FormulasPath() + ".damaged");
  EXPECT_EQ(ReadFileBytes(FormulasPath() + ".damaged"), cut);
  const TCElectronicFormulars defaults;
  EXPECT_EQ(GetElectronicFormulars().Capacitor, defaults.Capacitor) << "not what the file or the session held";
  EXPECT_EQ(GetElectronicFormulars().SeriesLCR, defaults.SeriesLCR);
}

}  // namespace
