// The program settings at start-up and exit, end to end on a data folder
// of the test's own: a fresh start writes the settings file, a changed
// setting survives a restart, a damaged file starts with the defaults and
// keeps the damaged copy, and every settings view is filled from the file.

#include "app/settings/program_settings.h"

#include <gtest/gtest.h>

#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/settings/settings_views.h"
#include "design_tools/records/glorvanic_filter.h"
#include "foundation/data_folders.h"
#include "foundation/object_file.h"
#include "foundation/font_settings.h"
#include "foundation/program_options_view.h"
#include "libraries/library_files.h"
#include "results/model/output_waveform_data_header.h"
#include "platform/qt/qt_screen_metrics.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace fs = std::filesystem;

namespace {

using vel::testing::ReadFileBytes;
using vel::testing::WriteFileBytes;

// Puts every view, the one settings record and the screen back afterwards.
class SavedProgramState {
 public:
  SavedProgramState()
      : graphics_(vel::GetGraphicSettings()),
        fonts_(vel::GetFontSettings()),
        page_(vel::GetPageDrawSettings()),
        options_(GetProgramOptionsView()),
        setupPath_(GetLibrarySetupPath()),
        probe_(TCSchematicManager::DefaultProbe()),
        quantisation_(IsAxisScaleQuantisationOn()),
        screen_(vel::InstallScreenMetrics(&qtScreen_)) {}
  ~SavedProgramState() {
    vel::SetGraphicSettings(graphics_);
    vel::SetFontSettings(fonts_);
    vel::SetPageDrawSettings(page_);
    SetProgramOptionsView(options_);
    SetLibrarySetupPath(setupPath_);
    TCSchematicManager::SetDefaultProbe(probe_);
    SetAxisScaleQuantisation(quantisation_);
    vel::InstallScreenMetrics(screen_);
    GetVelmoranthGlobalData().CopyAll(*std::make_unique<TCVelmoranthGlobalData>());
  }

 private:
  vel::GraphicSettings graphics_;
  vel::FontSettings fonts_;
  vel::PageDrawSettings page_;
  ProgramOptionsView options_;
  std::string setupPath_;
  TCTestPointData probe_;
  bool quantisation_;
  vel::QtScreenMetrics qtScreen_;
  const vel::ScreenMetrics* screen_;
};

class ProgramSettingsTest : public ::testing::Test {
 protected:
  std::string SettingsPath() const { return GetDefaultFolder() + "Velmoranth.qvi"; }

  // What a new start of the program does to the settings.
  void Restart() {
    GetVelmoranthGlobalData().CopyAll(*std::make_unique<TCVelmoranthGlobalData>());
    LoadProgramSettings();
  }

  vel::testing::TempFolder data_;
  vel::testing::ScopedDataFolders folders_{data_.Path().string() + "/",
                                           {.programFolder = "/opt/velmoranth/bin",
                                            .shippedFolder = ""}};
  SavedProgramState saved_;
  vel::testing::ScriptedUiServices ui_;
};

TEST_F(ProgramSettingsTest, OffscreenScreenHasOneFixedSize) {
  const auto box = vel::QtScreenMetrics().ScreenBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(*box, vel::Rect(0, 0, 800, 800));
}

TEST_F(ProgramSettingsTest, FreshStartUsesDefaultsAndWritesThemAtOnceAndAtTheExit) {
  LoadProgramSettings();
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(fs::exists(SettingsPath())) << "the start that rebuilds the index writes its settings";
  const TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  EXPECT_EQ(settings.ProgramOptions.Engine.EnginePath, "/opt/velmoranth/bin/xspice");
  EXPECT_EQ(settings.Printer.PageRect, vel::Rect(16, 16, 784, 784)) << "the screen less the border";
  EXPECT_EQ(GetLibrarySetupPath(), GetDefaultFolder() + "Velmoranth.jdb");

  EXPECT_TRUE(SaveSettingsFile());
  EXPECT_TRUE(ui_.messages.empty());
  ASSERT_TRUE(fs::exists(SettingsPath()));
  Restart();
  EXPECT_EQ(GetVelmoranthGlobalData().Valid, 1);
  EXPECT_TRUE(ui_.messages.empty());
}

// A start without settings moves the library index files aside and the
// library start writes new ones. A run that then ends without its exit
// save (killed, or quitting after its first page) must leave the next
// start its index where it is, with no message; a settings file cut short
// still has its index rebuilt, once.
TEST_F(ProgramSettingsTest, ARunWithoutItsExitSaveLeavesTheNextStartItsIndex) {
  const std::string index = GetDefaultFolder() + "Velmoranth.jml";
  const std::string backups = GetDefaultFolder() + "Backup";
  const struct {
    const char* before;  // the settings file's bytes; null for none
    bool staleIndex;     // index files lie there from an earlier session
    const char* why;
  } cases[] = {
      {nullptr, false, "a first start"},
      {nullptr, true, "settings lost, an index left"},
      {"short", true, "a settings file cut short"},
  };
  for (const auto& c : cases) {
    fs::remove_all(GetDefaultFolder());
    fs::create_directories(GetDefaultFolder());
    ui_.messages.clear();
    if (c.before != nullptr) WriteFileBytes(SettingsPath(), c.before);
    if (c.staleIndex) WriteFileBytes(index, "stale index");
    Restart();
    EXPECT_EQ(fs::exists(backups), c.staleIndex) << c.why;
    EXPECT_FALSE(fs::exists(index)) << c.why << ": the stale index is out of the way";
    EXPECT_EQ(ui_.messages.size(), c.staleIndex ? 1u : 0u) << c.why;
    // The library start writes the index anew; the run ends without the
    // exit's save.
    WriteFileBytes(index, "fresh index");
    for (int start = 0; start < 2; ++start) {
      ui_.messages.clear();
      Restart();
      EXPECT_TRUE(ui_.messages.empty()) << c.why << ", start " << start;
      EXPECT_EQ(ReadFileBytes(index), "fresh index") << c.why << ", start " << start;
      EXPECT_EQ(GetVelmoranthGlobalData().Valid, 1) << c.why << ", start " << start;
    }
  }
}

TEST_F(ProgramSettingsTest, ChangedSettingsSurviveARestartAndReachTheViews) {
  LoadProgramSettings();
  TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  settings.Draw.GridSize = 20;
  settings.Draw.DisplayGrid = 0;
  settings.Colors.Colors[0] = 0x00C0C0C0;
  settings.Fonts.Fonts[1].height = -31;
  settings.ProgramOptions.General.AddSubcktCurrentSources = 0;
  settings.ProgramOptions.General.FlatNetlist = 0;
  settings.ProgramOptions.General.InterpolatedPoints = 1;
  settings.ProgramOptions.General.X2CursorMode = 1;
  settings.Generic.ModelSearchOption = 0;
  settings.Draw.FloatingLabelsSchematic = 1;
  settings.Draw.FloatingLabelsGraphs = 0;
  settings.Draw.SpareInt1 = 1;  // "Probe Mode"
  settings.Waveform.IntF = 0;   // axis labels stay when the cursor moves
  settings.AnalysisSetup.DC.ShowDeviceOperatingPoints = 1;
  settings.Config.TestPoint.value1 = 3;
  settings.Config.TestPoint.firstName = "out";
  settings.ProgramOptions.Engine.EnginePath = "C:\\Other\\XSpice.exe";
  settings.Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 3;
  ASSERT_TRUE(SaveSettingsFile());

  Restart();
  EXPECT_EQ(settings.Draw.GridSize, 20);
  EXPECT_EQ(settings.Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage], 3);
  EXPECT_EQ(settings.ProgramOptions.Engine.EnginePath, "/opt/velmoranth/bin/xspice")
      << "the engine beside the program, whatever the file held";
  EXPECT_EQ(vel::GetGraphicSettings().draw.gridSize, 20);
  EXPECT_EQ(vel::GetGraphicSettings().colors.pageBackground, vel::Color(0x00C0C0C0));
  EXPECT_EQ(vel::GetFontSettings().fonts[1].height, -31);
  EXPECT_EQ(vel::GetPageDrawSettings().displayGrid, 0);
  EXPECT_EQ(vel::GetPageDrawSettings().printableRect, vel::Rect(16, 16, 784, 784));
  EXPECT_EQ(vel::GetPageDrawSettings().printScaleFactor, 1.0f);
  EXPECT_FALSE(GetProgramOptionsView().addSubcktCurrentProbes);
  EXPECT_FALSE(GetProgramOptionsView().flatNetlist);
  EXPECT_FALSE(GetProgramOptionsView().ignoreLibraryPath);
  EXPECT_TRUE(GetProgramOptionsView().flattenNestedSubckts);
  EXPECT_TRUE(GetProgramOptionsView().deviceOperatingPoints);
  EXPECT_TRUE(GetProgramOptionsView().interpolatedPoints);
  EXPECT_TRUE(GetProgramOptionsView().x2CursorMode);
  EXPECT_EQ(vel::GetPageDrawSettings().floatingLabels[0], 1);
  EXPECT_EQ(vel::GetPageDrawSettings().floatingLabels[1], 0);
  EXPECT_EQ(vel::GetPageDrawSettings().probeMode, 1);
  EXPECT_EQ(vel::GetPageDrawSettings().graphLabelsFollowCursor, 0);
  EXPECT_EQ(TCSchematicManager::DefaultProbe().value1, 3);
  EXPECT_EQ(TCSchematicManager::DefaultProbe(), settings.Config.TestPoint);
}

TEST_F(ProgramSettingsTest, DamagedFileStartsWithDefaultsAndKeepsTheCopy) {
  LoadProgramSettings();
  GetVelmoranthGlobalData().Draw.GridSize = 20;
  ASSERT_TRUE(SaveSettingsFile());
  const std::string whole = ReadFileBytes(SettingsPath());
  const std::string damaged = whole.substr(0, whole.size() / 3);
  WriteFileBytes(SettingsPath(), damaged);

  Restart();
  EXPECT_EQ(GetVelmoranthGlobalData().Draw.GridSize, 32);
  EXPECT_EQ(vel::GetGraphicSettings().draw.gridSize, 32);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text.rfind("The Velmoranth.ini file is corrupted", 0), 0u);
  EXPECT_EQ(ReadFileBytes(SettingsPath() + ".damaged"), damaged);

  // The next save writes a whole file again; the damaged copy stays.
  ASSERT_TRUE(SaveSettingsFile());
  Restart();
  EXPECT_EQ(GetVelmoranthGlobalData().Valid, 1);
  EXPECT_TRUE(fs::exists(SettingsPath() + ".damaged"));
}

// Every settings file start-up reports in a message box, with that box
// failing: the fault is logged, and the default paths and the libraries'
// views are set all the same.
TEST_F(ProgramSettingsTest, AFailingReportLeavesThePathsAndViewsSet) {
  const struct {
    const char* name;
    void (*make)(const std::string& settingsPath);
  } cases[] = {
      {"damaged", [](const std::string& path) { WriteFileBytes(path, std::string(64, '\x07')); }},
      {"a folder in its place", [](const std::string& path) { fs::create_directories(path); }},
      {"missing, with index files to back up",
       [](const std::string& path) {
         WriteFileBytes(fs::path(path).replace_filename("Velmoranth.jdb").string(), "index");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(GetDefaultFolder());
    fs::create_directories(GetDefaultFolder());
    c.make(SettingsPath());
    ui_.messages.clear();
    ui_.logLines.clear();
    // What an earlier start left in the views must not survive.
    SetLibrarySetupPath("stale.jdb");
    vel::GraphicSettings stale = vel::GetGraphicSettings();
    stale.draw.gridSize = 7;
    vel::SetGraphicSettings(stale);
    ui_.FailNextMessage();

    EXPECT_NO_THROW(Restart());
    ASSERT_EQ(ui_.messages.size(), 1u) << "the report was shown";
    ASSERT_EQ(ui_.logLines.size(), 1u);
    EXPECT_EQ(ui_.logLines[0].title, "System error");
    EXPECT_EQ(ui_.logLines[0].text, "the message box failed");
    const TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
    EXPECT_EQ(settings.Generic.ClipboardPath, GetDefaultFolder() + "Velmoranth.jcb");
    EXPECT_EQ(settings.ProgramOptions.Engine.EnginePath, "/opt/velmoranth/bin/xspice");
    EXPECT_EQ(settings.Printer.PageRect, vel::Rect(16, 16, 784, 784));
    EXPECT_EQ(GetLibrarySetupPath(), GetDefaultFolder() + "Velmoranth.jdb");
    EXPECT_EQ(vel::GetGraphicSettings().draw.gridSize, 32);
  }
}

// The lower libraries' views start with the defaults of a new settings
// record: what start-up gives them from a default record on a machine with
// no screen to ask must be exactly what they held before, field by field.
TEST_F(ProgramSettingsTest, ViewDefaultsAreWhatADefaultRecordGives) {
  const vel::GraphicSettings graphics;
  const vel::FontSettings fonts;
  const vel::PageDrawSettings page;
  const ProgramOptionsView options;
  const TCTestPointData probe = TCSchematicManager::DefaultProbe();
  const bool quantisation = IsAxisScaleQuantisationOn();
  SetLibrarySetupPath("");
  const std::string setupPath = GetLibrarySetupPath();

  vel::InstallScreenMetrics(nullptr);
  auto settings = std::make_unique<TCVelmoranthGlobalData>();
  settings->Printer.SetMarginsFromScreen();
  settings->SetDefaultPaths();
  vel::SetPageDrawSettings(page);
  ApplySettingsViews(*settings);

  const vel::GraphicDrawSettings& d = vel::GetGraphicSettings().draw;
  EXPECT_EQ(d.gridSize, graphics.draw.gridSize);
  EXPECT_EQ(d.placeOnGrid, graphics.draw.placeOnGrid);
  EXPECT_EQ(d.selectionBoxEnclosesAll, graphics.draw.selectionBoxEnclosesAll);
  EXPECT_EQ(d.hideLabelsOnMove, graphics.draw.hideLabelsOnMove);
  EXPECT_EQ(d.fastestDrawing, graphics.draw.fastestDrawing);
  EXPECT_EQ(d.wireGrabDistance, graphics.draw.wireGrabDistance);
  EXPECT_EQ(d.connectionDotSize, graphics.draw.connectionDotSize);
  EXPECT_EQ(d.symbolEditorGridSize, graphics.draw.symbolEditorGridSize);
  EXPECT_EQ(d.symbolEditorGrabDistance, graphics.draw.symbolEditorGrabDistance);
  EXPECT_EQ(d.snappingSuspended, graphics.draw.snappingSuspended);

  const vel::GraphicColorSettings& c = vel::GetGraphicSettings().colors;
  const vel::GraphicColorSettings& dc = graphics.colors;
  EXPECT_EQ(c.pageBackground, dc.pageBackground);
  EXPECT_EQ(c.gridDots, dc.gridDots);
  EXPECT_EQ(c.pin, dc.pin);
  const std::pair<const vel::ColorTriple*, const vel::ColorTriple*> triples[] = {
      {&c.component, &dc.component}, {&c.label, &dc.label}, {&c.pinLabel, &dc.pinLabel},
      {&c.text, &dc.text},           {&c.wire, &dc.wire}};
  for (const auto& [applied, initial] : triples) {
    EXPECT_EQ(applied->normal, initial->normal);
    EXPECT_EQ(applied->selected, initial->selected);
    EXPECT_EQ(applied->highlight, initial->highlight);
  }
  EXPECT_EQ(c.blackWhitePrinting, dc.blackWhitePrinting);

  EXPECT_EQ(vel::GetFontSettings().fonts, fonts.fonts);

  const vel::PageDrawSettings& p = vel::GetPageDrawSettings();
  EXPECT_EQ(p.displayGrid, page.displayGrid);
  EXPECT_EQ(p.drawSchematicBorder, page.drawSchematicBorder);
  EXPECT_EQ(p.printStyle, page.printStyle);
  EXPECT_EQ(p.printableRect, page.printableRect);
  EXPECT_EQ(p.printScaleFactor, page.printScaleFactor);
  EXPECT_EQ(p.floatingLabels[0], page.floatingLabels[0]);
  EXPECT_EQ(p.floatingLabels[1], page.floatingLabels[1]);
  EXPECT_EQ(p.probeMode, page.probeMode);
  EXPECT_EQ(p.drawWaveformBorder, page.drawWaveformBorder);
  EXPECT_EQ(p.graphOffset, page.graphOffset);
  EXPECT_EQ(p.graphLabelsFollowCursor, page.graphLabelsFollowCursor);
  EXPECT_EQ(IsAxisScaleQuantisationOn(), quantisation);

  const ProgramOptionsView& o = GetProgramOptionsView();
  EXPECT_EQ(o.addSubcktCurrentProbes, options.addSubcktCurrentProbes);
  EXPECT_EQ(o.flattenNestedSubckts, options.flattenNestedSubckts);
  EXPECT_EQ(o.ignoreLibraryPath, options.ignoreLibraryPath);
  EXPECT_EQ(o.flatNetlist, options.flatNetlist);
  EXPECT_EQ(o.deviceOperatingPoints, options.deviceOperatingPoints);
  EXPECT_EQ(o.interpolatedPoints, options.interpolatedPoints);
  EXPECT_EQ(o.x2CursorMode, options.x2CursorMode);

  const TCTestPointData& applied = TCSchematicManager::DefaultProbe();
  EXPECT_EQ(applied.firstName, probe.firstName);
  EXPECT_EQ(applied.secondName, probe.secondName);
  EXPECT_EQ(applied.value1, probe.value1);
  EXPECT_EQ(applied.value2, probe.value2);
  EXPECT_EQ(applied.value3, probe.value3);
  EXPECT_EQ(applied.value4, probe.value4);
  EXPECT_EQ(applied.value5, probe.value5);
  EXPECT_EQ(applied.value6, probe.value6);
  EXPECT_EQ(applied.value7, probe.value7);

  EXPECT_EQ(GetLibrarySetupPath(), setupPath);
}

// The waveform settings' quantisation flag, through a settings file and a
// restart, switches the rounding of fixed axis ranges; any non-zero value
// counts as on, whatever the switch held before.
TEST_F(ProgramSettingsTest, AxisScaleQuantisationFollowsTheWaveformSettings) {
  const struct {
    int32_t stored;
    bool before, after;
  } cases[] = {{0, true, false}, {1, false, true}, {7, false, true}, {0, false, false}};
  for (const auto& c : cases) {
    LoadProgramSettings();
    GetVelmoranthGlobalData().Waveform.IntG = c.stored;
    ASSERT_TRUE(SaveSettingsFile());
    SetAxisScaleQuantisation(c.before);
    Restart();
    EXPECT_EQ(GetVelmoranthGlobalData().Waveform.IntG, c.stored);
    EXPECT_EQ(IsAxisScaleQuantisationOn(), c.after) << c.stored;
  }
}

// Values a damaged or foreign file could hold never reach the drawing raw.
TEST_F(ProgramSettingsTest, OutOfRangeDrawingValuesAreClampedInTheViews) {
  TCVelmoranthGlobalData settings;
  settings.Draw.GridSize = 0;
  settings.Draw.SymbolEditorGridSize = -7;
  settings.Draw.GrabDistance = -1;
  settings.Draw.ConnectionDotSize = 1'000'000;
  settings.Colors.Colors[1] = 0xFF123456;
  ApplySettingsViews(settings);
  const vel::GraphicSettings& view = vel::GetGraphicSettings();
  EXPECT_EQ(view.draw.gridSize, 1);
  EXPECT_EQ(view.draw.symbolEditorGridSize, 1);
  EXPECT_EQ(view.draw.wireGrabDistance, 0);
  EXPECT_EQ(view.draw.connectionDotSize, 256);
  EXPECT_EQ(view.colors.gridDots, vel::Color(0x00123456));
  EXPECT_EQ(settings.Draw.GridSize, 0) << "the record keeps what the file held";
}

// The offset of a new graph on a page without its border comes from the
// drawing record, within a page's reach.
TEST_F(ProgramSettingsTest, GraphOffsetComesFromTheDrawingRecord) {
  const struct {
    int32_t stored, applied;
  } cases[] = {{48, 48}, {0, 0}, {-16, -16}, {1'000'000, 4096}, {-1'000'000, -4096}};
  for (const auto& c : cases) {
    TCVelmoranthGlobalData settings;
    settings.Draw.SpareInt6 = c.stored;
    ApplySettingsViews(settings);
    EXPECT_EQ(vel::GetPageDrawSettings().graphOffset, c.applied) << c.stored;
  }
}

// The filter design travels in "Velmoranth.jef" beside the settings:
// written at the exit, read at the next start; a damaged file is kept aside
// and the designer starts from its defaults.
class FilterDesignFileTest : public ProgramSettingsTest {
 protected:
  ~FilterDesignFileTest() override { GetGlorvanicFilter().Copy(TCGlorvanicFilter()); }
  std::string FilterPath() const { return GetDefaultFolder() + "Velmoranth.jef"; }
};

TEST_F(FilterDesignFileTest, TheDesignIsWrittenAtExitAndReadAtStart) {
  LoadProgramSettings();
  TCGlorvanicFilter& filter = GetGlorvanicFilter();
  filter.Approximation = TCGlorvanicFilter::kBessel;
  filter.Method = TCGlorvanicFilter::kLadderLCL;
  filter.Order = 5;
  ASSERT_TRUE(filter.Design());
  const std::vector<TCGlorvanicFilterData> parts = filter.Parts;
  ASSERT_TRUE(SaveSettingsFile());
  ASSERT_TRUE(fs::exists(FilterPath()));

  filter.Copy(TCGlorvanicFilter());
  Restart();
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(filter.Order, 5);
  EXPECT_EQ(filter.Approximation, TCGlorvanicFilter::kBessel);
  EXPECT_EQ(filter.TemplateName, "LCRb_LP5.jcl");
  EXPECT_EQ(filter.Parts, parts);
}

TEST_F(FilterDesignFileTest, ADamagedFileIsKeptAsideAndTheDefaultsStart) {
  LoadProgramSettings();
  ASSERT_TRUE(SaveSettingsFile());
  // A part count of -1 after the settings.
  std::string damaged;
  {
    TCGlorvanicFilter settingsOnly;
    vel::testing::TempFolder scratch;
    ASSERT_TRUE(SaveObjectToFile(settingsOnly, scratch.File("whole.jef")));
    damaged = ReadFileBytes(scratch.File("whole.jef")).substr(0, 65) + std::string("\xff\xff\xff\xff", 4);
  }
  WriteFileBytes(FilterPath(), damaged);
  GetGlorvanicFilter().Order = 9;
  ui_.messages.clear();
  Restart();
  EXPECT_EQ(GetGlorvanicFilter().Order, 1) << "the defaults, not what the file or the session held";
  EXPECT_EQ(GetGlorvanicFilter().RippleTexts.size(), 5u);
  EXPECT_EQ(ReadFileBytes(FilterPath() + ".damaged"), damaged);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("Velmoranth.jef.damaged"), std::string::npos) << ui_.messages[0].text;
}

}  // namespace
