// The settings record and its default test point: defaults, stored bytes,
// the trailer and Valid, the file with its companions, the default paths,
// the copy, and the zoom lookup.

#include "simulation/settings/velmoranth_global_data.h"

#include <gtest/gtest.h>

#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/data_folders.h"
#include "simulation/records/reserved.h"
#include "simulation/settings/settings_record_classes.h"
#include "simulation/settings/velmoranth_config_data.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::ReadFileBytes;
using vel::testing::Store;
using vel::testing::TempFolder;
using vel::testing::WriteFileBytes;

// Puts the blocks one after another with nothing between them. The tests below rely on this to
// build a whole record from its separately stored parts.
Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A record whose every part differs from the defaults.
void ChangeEverything(TCVelmoranthGlobalData& s) {
  // A loaded setup always has the built option table; so does a running program.
  s.AnalysisSetup.SpiceOptions.BuildDefaultOptions();
  // From here on each value differs from its default, so a part that is left out by a store, a
  // load or a copy shows up in a comparison. A part added to the record needs a line here too.
  s.VersionInfo.Text4 = "v4";
  s.Generic.SpareText1 = "generic";
  s.Generic.IntList = {3, 1, 4};
  s.PageData.pageNumber = 7;
  s.PageData.pageTitle = "Amplifier";
  s.Draw.GridSize = 16;
  s.Colors.Colors[20] = 1;
  s.Config.TestPoint.firstName = "out";
  s.Fonts.PointSizes[6] = 12;
  s.AnalysisSetup.SchematicPath = "amp.qvs";
  s.ProgramOptions.General.FlatNetlist = 0;
  s.ProgramOptions.Engine.CommandLine = "-x";
  s.Printer.Border = 8;
  s.Waveform.IntC = 9;
  s.Reserved.Values = {1.5f};
  s.Remembered.LastPages[TCRememberedSettings::LastSimulationSetupPage] = 4;
  s.Remembered.ModelTreeSelection = "models/D1N4148";
  s.Remembered.ShowDCPinCurrents = 1;
}

// Registers the record classes before each test and gives it an empty folder and message list.
class SettingsRecordTest : public ::testing::Test {
 protected:
  SettingsRecordTest() { RegisterSimulationSettingsClasses(); }
  vel::testing::ScriptedUiServices ui_;
  TempFolder folder_;
};

TEST_F(SettingsRecordTest, ConfigDefaultIsTheTestPointThenSpareSlots) {
  TCVelmoranthConfigData config;
  // Two empty names and six numbers make up the test point. The two zeros at the end are the
  // counts of the spare values and spare texts, both empty.
  const Bytes expected =
      ByteBuilder().Str("").Str("").I32(5).I32(5).I32(-1).I32(-1).I32(-1).I32(1).I32(0).I32(0).bytes();
  EXPECT_EQ(Store(config), expected);
}

TEST_F(SettingsRecordTest, ConfigHandMadeBlockLoadsAndGoesBack) {
  // The same layout filled in: two names, the numbers 1 to 6, no spare values, and one spare text
  // after its count of 1. The six numbers all differ, so two swapped fields would be noticed.
  const Bytes bytes = ByteBuilder()
                          .Str("in").Str("out").I32(1).I32(2).I32(3).I32(4).I32(5).I32(6)
                          .I32(0).I32(1).Str("spare")
                          .bytes();
  TCVelmoranthConfigData config;
  EXPECT_EQ(Load(config, bytes), 0u);
  EXPECT_EQ(config.TestPoint.firstName, "in");
  EXPECT_EQ(config.TestPoint.secondName, "out");
  EXPECT_EQ(config.TestPoint.value1, 1);
  EXPECT_EQ(config.TestPoint.value6, 6);
  EXPECT_EQ(config.Reserved.Texts, std::vector<std::string>{"spare"});
  EXPECT_EQ(Store(config), bytes);
}

TEST_F(SettingsRecordTest, NewRecordHoldsTheDocumentedDefaults) {
  TCVelmoranthGlobalData settings;
  EXPECT_EQ(settings.ParameterListName, "SchParams");
  // The setup inside the record carries the same parameter list name as the record itself; a
  // change of the default has to reach both.
  EXPECT_EQ(settings.AnalysisSetup.ParameterSelect.ComponentName, "SchParams");
  EXPECT_EQ(settings.ZoomIndex, 10);
  // A new record is not valid; Valid becomes 1 when a load finds the right trailer.
  EXPECT_EQ(settings.Valid, 0);
  EXPECT_EQ(settings.Remembered, TCRememberedSettings());
}

// The file is the parts in their order, then ten page numbers, six texts,
// three toggles and the trailer; none of the name, zoom index or Valid.
TEST_F(SettingsRecordTest, StoredFormIsThePartsInOrderThenTheRememberedValuesAndTrailer) {
  TCVelmoranthGlobalData settings;
  // Ten different numbers, and six different texts below, so that a changed order in the stored
  // form cannot pass.
  settings.Remembered.LastPages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  settings.Remembered.SymbolTreeSelection1 = "a";
  settings.Remembered.SymbolTreeSelection2 = "b";
  settings.Remembered.ModelTreeSelection = "c";
  settings.Remembered.SpareText = "d";
  settings.Remembered.FileTreeFileSelection = "e";
  settings.Remembered.FileTreeSchematicSelection = "f";
  settings.Remembered.ShowPinNetNames = 1;
  settings.Remembered.ShowDCPinVoltages = 0;
  settings.Remembered.ShowDCPinCurrents = 1;

  // The expected tail is written out by hand instead of being taken from the code under test: page
  // numbers as 32-bit values, then texts, then toggles, and the trailer as an eight-byte
  // floating-point number.
  ByteBuilder tail;
  for (int32_t page = 1; page <= 10; ++page) tail.I32(page);
  tail.Str("a").Str("b").Str("c").Str("d").Str("e").Str("f").I32(1).I32(0).I32(1).F64(1237.6489);

  // Each part is stored by itself and the results are joined. Equality means that the record adds
  // no header, count or padding between the parts, and that their order here is the order in the
  // file.
  const Bytes expected = Joined({Store(settings.VersionInfo), Store(settings.Generic),
                                 Store(settings.PageData), Store(settings.Draw),
                                 Store(settings.Colors), Store(settings.Config),
                                 Store(settings.Fonts), Store(settings.AnalysisSetup),
                                 Store(settings.ProgramOptions), Store(settings.Printer),
                                 Store(settings.Waveform), Store(settings.Reserved), tail.bytes()});
  EXPECT_EQ(Store(settings), expected);
}

// The tail after the parts, made by hand, reaches the remembered values.
TEST_F(SettingsRecordTest, HandMadeTailLoadsIntoTheRememberedValues) {
  TCVelmoranthGlobalData parts;
  // The loaded record ends up with a built option table. Without building it here as well, the
  // bytes stored from the two records would differ at the end of the test.
  parts.AnalysisSetup.SpiceOptions.BuildDefaultOptions();
  ByteBuilder tail;
  // Slot i holds the number i except for the last, which holds -1. The value read back therefore
  // tells which slot was used: LastSimulationSetupPage gives 2, so it is the third slot, and
  // SpareSetting is the tenth.
  for (int32_t page : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}) tail.I32(page);
  tail.Str("Diodes").Str("").Str("System/Diodes.lib").Str("").Str("amp.qvs").Str("Examples");
  tail.I32(0).I32(1).I32(0).F64(1237.6489);
  const Bytes bytes = Joined({Store(parts.VersionInfo), Store(parts.Generic),
                              Store(parts.PageData), Store(parts.Draw), Store(parts.Colors),
                              Store(parts.Config), Store(parts.Fonts), Store(parts.AnalysisSetup),
                              Store(parts.ProgramOptions), Store(parts.Printer),
                              Store(parts.Waveform), Store(parts.Reserved), tail.bytes()});
  TCVelmoranthGlobalData read;
  EXPECT_EQ(Load(read, bytes), 0u);
  EXPECT_EQ(read.Valid, 1);
  EXPECT_EQ(read.Remembered.LastPages[TCRememberedSettings::LastSimulationSetupPage], 2);
  EXPECT_EQ(read.Remembered.LastPages[TCRememberedSettings::SpareSetting], -1);
  EXPECT_EQ(read.Remembered.SymbolTreeSelection1, "Diodes");
  EXPECT_EQ(read.Remembered.ModelTreeSelection, "System/Diodes.lib");
  EXPECT_EQ(read.Remembered.FileTreeFileSelection, "amp.qvs");
  EXPECT_EQ(read.Remembered.FileTreeSchematicSelection, "Examples");
  EXPECT_EQ(read.Remembered.ShowPinNetNames, 0);
  EXPECT_EQ(read.Remembered.ShowDCPinVoltages, 1);
  EXPECT_EQ(read.Generic.SavedFlag, 1) << "every stored generic block says it was saved";
  // Storing again must give the very bytes that were loaded, which also covers the parts not
  // checked one by one above.
  EXPECT_EQ(Store(read), bytes);
}

TEST_F(SettingsRecordTest, SavedAndReloadedRecordIsValidAndTheSame) {
  TCVelmoranthGlobalData written;
  ChangeEverything(written);
  const std::string path = folder_.File("Velmoranth.qvi");
  ASSERT_TRUE(written.SaveToFile(path));

  TCVelmoranthGlobalData read;
  ASSERT_TRUE(read.LoadFromFile(path));
  EXPECT_EQ(read.Valid, 1);
  // Comparing stored bytes covers all that goes into the file without listing the fields. Valid is
  // not stored, so it has its own check.
  EXPECT_EQ(Store(read), Store(written));
  EXPECT_EQ(read.Remembered, written.Remembered);
  EXPECT_EQ(read.Draw.GridSize, 16);
  EXPECT_EQ(read.AnalysisSetup.SchematicPath, "amp.qvs");
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SettingsRecordTest, ChangedTrailerOnlyClearsValid) {
  TCVelmoranthGlobalData written;
  ChangeEverything(written);
  const std::string path = folder_.File("Velmoranth.qvi");
  ASSERT_TRUE(written.SaveToFile(path));
  std::string bytes = ReadFileBytes(path);
  ASSERT_GT(bytes.size(), 8u);
  // The trailer is the last eight bytes. They are replaced by as many others, so nothing before
  // them moves and the length stays right.
  bytes.replace(bytes.size() - 8, 8, std::string(8, '\x11'));
  WriteFileBytes(path, bytes);

  TCVelmoranthGlobalData read;
  // A true answer says nothing about the contents, so a caller has to look at Valid as well.
  EXPECT_TRUE(read.LoadFromFile(path)) << "the file opened, whatever it holds";
  EXPECT_EQ(read.Valid, 0);
  EXPECT_EQ(Store(read), Store(written)) << "everything read stays";
}

TEST_F(SettingsRecordTest, MissingFileIsFalseAndLeavesTheRecord) {
  TCVelmoranthGlobalData settings;
  settings.Draw.GridSize = 12;
  EXPECT_FALSE(settings.LoadFromFile(folder_.File("Velmoranth.qvi")));
  EXPECT_EQ(settings.Draw.GridSize, 12);
  // SaveToFile does not create a missing folder; the caller must see to it that the folder exists.
  EXPECT_FALSE(settings.SaveToFile(folder_.File("no such folder/Velmoranth.qvi")));
}

TEST_F(SettingsRecordTest, ZoomLookupAnswersFromTheOneTable) {
  EXPECT_EQ(TCVelmoranthGlobalData::FindZoomIndex(1.0f), 9);
  EXPECT_EQ(TCVelmoranthGlobalData::FindZoomIndex(0.1f), 0);
  // 3.0 answers with index 8 while 1.0 answers with 9, so a higher index does not mean a larger
  // zoom factor and indices must not be compared in place of factors.
  EXPECT_EQ(TCVelmoranthGlobalData::FindZoomIndex(3.0f), 8);
}

TEST_F(SettingsRecordTest, DefaultPathsReplaceWhatTheFileHeld) {
  // The default paths are built from folders that are set for the whole program. They are replaced
  // for the life of this object, which makes the expected paths known on any machine.
  vel::testing::ScopedDataFolders folders(folder_.Path().string() + "/",
                                          {.programFolder = "/opt/prog", .shippedFolder = ""});
  TCVelmoranthGlobalData settings;
  // Paths as an older settings file might hold them. SetDefaultPaths has to overwrite them rather
  // than fill in empty fields only.
  settings.ProgramOptions.Engine.EnginePath = "C:\\Spice\\XSpice.exe";
  settings.Generic.LibrarySetupPath = "C:\\Old\\Velmoranth.jdb";
  settings.SetDefaultPaths();
  // File names and extensions are appended to this folder directly, with no separator added in
  // between.
  const std::string defaults = GetDefaultFolder();
  EXPECT_EQ(settings.ProgramOptions.Engine.EnginePath, "/opt/prog/xspice");
  EXPECT_EQ(settings.Generic.LibrarySetupPath, defaults + "Velmoranth.jdb");
  // The patterns consist of the folder and an extension with no file name, unlike the library
  // setup and clipboard paths, which name one file.
  EXPECT_EQ(settings.Generic.ModelFilePattern, defaults + ".lib");
  EXPECT_EQ(settings.Generic.ComponentFilePattern, defaults + ".qvm");
  EXPECT_EQ(settings.Generic.ClipboardPath, defaults + "Velmoranth.jcb");
  EXPECT_EQ(settings.Generic.SchematicPattern, GetExamplesFolder() + ".qvs");
  // SetDefaultPaths does more than set paths: the option lists, not built by this test beforehand,
  // are filled after the call.
  EXPECT_FALSE(settings.AnalysisSetup.SpiceOptions.ValueOptions.empty())
      << "the option table is built";
  EXPECT_FALSE(settings.AnalysisSetup.SpiceOptions.FlagOptions.empty());
}

TEST_F(SettingsRecordTest, CopyLeavesTheProgramOptionsZoomAndValid) {
  TCVelmoranthGlobalData source;
  ChangeEverything(source);
  // Neither the zoom index nor Valid is among the values ChangeEverything sets, so both are given
  // non-default values here; otherwise a copy of them could not be seen.
  source.ZoomIndex = 3;
  source.Valid = 1;
  TCVelmoranthGlobalData target;
  target.Copy(source);
  EXPECT_EQ(target.Draw.GridSize, 16);
  EXPECT_EQ(target.AnalysisSetup.SchematicPath, "amp.qvs");
  EXPECT_EQ(target.Printer.Border, 8);
  // The source has another netlist flag and an engine command line, yet the target keeps the
  // default options. Whoever needs those too must call CopyAll.
  EXPECT_EQ(target.ProgramOptions, TCProgramOptions());
  EXPECT_EQ(target.ZoomIndex, 10);
  EXPECT_EQ(target.Valid, 0);

  target.CopyAll(source);
  // The stored form leaves out the zoom index and Valid, so equal bytes would not prove that these
  // two were copied; they are compared separately below.
  EXPECT_EQ(Store(target), Store(source));
  EXPECT_EQ(target.ZoomIndex, 3);
  EXPECT_EQ(target.Valid, 1);
}

// A design tool's object travels in its own file beside the settings.
TEST_F(SettingsRecordTest, CompanionsAreWrittenAndReadBesideTheSettings) {
  struct ClearCompanions {
    ~ClearCompanions() { ClearSettingsCompanions(); }
  } clear;
  // A plain TCReserved stands in for a tool's object, as its stored form is short enough to write
  // out by hand.
  TCReserved formulas;
  formulas.Texts = {"R1=1k"};
  RegisterSettingsCompanion(kFormulaCalculatorsFileName, formulas,
                            [&formulas] { formulas = TCReserved(); });
  TCVelmoranthGlobalData settings;
  ASSERT_TRUE(settings.SaveToFile(folder_.File("Velmoranth.qvi")));
  // Four zero bytes for no values, four bytes for a count of one text, one length byte of 5 and
  // the five characters: 4 + 4 + 1 + 5 = 14. The length is passed because the text begins with
  // zero bytes.
  EXPECT_EQ(ReadFileBytes(folder_.File("Velmoranth.jff")),
            std::string("\0\0\0\0\1\0\0\0\5R1=1k", 14));

  // Emptied first, so the text can come back through the companion file alone.
  formulas.Texts.clear();
  ASSERT_TRUE(settings.LoadFromFile(folder_.File("Velmoranth.qvi")));
  EXPECT_EQ(formulas.Texts, std::vector<std::string>{"R1=1k"});
}

// A tool that gave no way back to its defaults would keep a half-read
// object after a damaged file: such a registration is refused.
TEST_F(SettingsRecordTest, CompanionWithoutItsDefaultsIsRefused) {
  struct ClearCompanions {
    ~ClearCompanions() { ClearSettingsCompanions(); }
  } clear;
  TCReserved formulas;
  // The empty braces give a std::function with nothing to call. The refusal must come before
  // anything is registered, which the missing companion file after the save confirms.
  EXPECT_THROW(RegisterSettingsCompanion(kFormulaCalculatorsFileName, formulas, {}),
               std::invalid_argument);
  formulas.Texts = {"R1=1k"};
  TCVelmoranthGlobalData settings;
  ASSERT_TRUE(settings.SaveToFile(folder_.File("Velmoranth.qvi")));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("Velmoranth.jff"))) << "not registered";
}

// Records which companion was read or written, and what the settings
// stood at then.
class OrderLoggingCompanion final : public TCReserved {
 public:
  // The state is passed as a function, not as a text, because it has to be asked at the moment of
  // each read or write and not when the companion is made.
  OrderLoggingCompanion(std::string name, std::function<std::string()> state,
                        std::vector<std::string>& log)
      : name_(std::move(name)), state_(std::move(state)), log_(log) {}
  // The entry is logged before the base class does its work, so it shows how things stood when
  // this companion's turn came. One method serves reading and writing, so both directions are
  // logged.
  void Serialize(vel::Archive& ar) override {
    log_.push_back(name_ + " " + state_());
    TCReserved::Serialize(ar);
  }

 private:
  std::string name_;
  std::function<std::string()> state_;
  // A reference, so that several companions add to one list and their order relative to each other
  // can be seen; the list has to outlive them.
  std::vector<std::string>& log_;
};

// The design tools' two files keep their names and their order: the
// formula calculators' first, the filter designer's second, whichever
// registers first, any other after them, and all before the record.
TEST_F(SettingsRecordTest, CompanionNamesAndOrderAreFixed) {
  EXPECT_EQ(kFormulaCalculatorsFileName, "Velmoranth.jff");
  EXPECT_EQ(kFilterDesignerFileName, "Velmoranth.jef");
  struct ClearCompanions {
    ~ClearCompanions() { ClearSettingsCompanions(); }
  } clear;

  const std::string settingsPath = folder_.File("Velmoranth.qvi");
  TCVelmoranthGlobalData settings;
  // Differs from the default of 32, so a grid of 32 seen during the load means that the record has
  // not been read yet.
  settings.Draw.GridSize = 16;
  TCVelmoranthGlobalData read;
  bool loading = false;
  // Captures by reference and so sees the current state at each call. While saving it reports
  // whether the settings file exists yet, and while loading it reports the grid size of the record
  // being read.
  const auto state = [&] {
    return loading ? "grid " + std::to_string(read.Draw.GridSize)
                   : std::string(std::filesystem::exists(settingsPath) ? "settings written"
                                                                       : "settings not yet");
  };
  std::vector<std::string> log;
  OrderLoggingCompanion other("other", state, log);
  OrderLoggingCompanion filters("filters", state, log);
  OrderLoggingCompanion formulas("formulas", state, log);
  // The parameter is a TCReserved, so the assignment resets the base part alone. The name, the
  // state function and the log of the companion stay as they are, and logging goes on after a
  // reset.
  const auto defaultsOf = [](TCReserved& companion) {
    return [&companion] { companion = TCReserved(); };
  };
  // Registered in the reverse of the order expected below, so an implementation that simply kept
  // the order of registration would fail.
  RegisterSettingsCompanion("Velmoranth.xyz", other, defaultsOf(other));
  RegisterSettingsCompanion(kFilterDesignerFileName, filters, defaultsOf(filters));
  RegisterSettingsCompanion(kFormulaCalculatorsFileName, formulas, defaultsOf(formulas));

  ASSERT_TRUE(settings.SaveToFile(settingsPath));
  // "settings not yet" in all three entries shows that the companions are written before the
  // settings file appears.
  EXPECT_EQ(log, (std::vector<std::string>{"formulas settings not yet",
                                           "filters settings not yet",
                                           "other settings not yet"}));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("Velmoranth.jff")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("Velmoranth.jef")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("Velmoranth.xyz")));

  // The save entries are removed and the state function is switched to the load before the file is
  // read; otherwise the log would mix both directions.
  log.clear();
  loading = true;
  ASSERT_TRUE(read.LoadFromFile(settingsPath));
  EXPECT_EQ(log, (std::vector<std::string>{"formulas grid 32", "filters grid 32",
                                           "other grid 32"}))
      << "each companion is read before the record";
  // The record itself did get its value from the file, so the 32 in the log was the state before
  // the read and not a failed load.
  EXPECT_EQ(read.Draw.GridSize, 16);
}

}  // namespace
