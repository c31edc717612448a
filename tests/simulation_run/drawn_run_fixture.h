/*
 * Gives a test a drawable schematic and a process set up to run it, then puts the replaced globals
 * back. The constructor saves the netlister, window host, engine options and SPICE options in the
 * private members, installs its own, and opens a document whose first page is the drawing surface.
 * A test then places parts, wires them by pin position through the shared designator map, and
 * calls Finish before naming nets, the order DrawDivider follows. The fixture starts no run
 * itself; the log helpers read what the scripted UI services collected.
 */
#pragma once
// A schematic drawn through the document core in a temporary folder, run
// by the real engine program through the run road on the Qt run platform:
// parts placed from the built-in table, wires from pin end to pin end, and
// the voltage divider (10 V, R1 1k, R2 3k, net "out") most engine tests
// run.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "libraries/model_types.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/simulation_run/run_road_fixture.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

class DrawnRunFixture : public ::testing::Test {
 protected:
  // The schematic is `schematicName` in `subfolder` (none: the temporary
  // folder itself), which is made first.
  DrawnRunFixture(const std::string& subfolder, const std::string& schematicName) {
    RegisterSchematicCoreClasses();
    GraphicSettings settings = GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    SetGraphicSettings(settings);
    InstallDeviceQuantityNames();
    // Read before the document netlister is installed, since the destructor hands this one back.
    previousNetlister_ = GetNetlisterMaker();
    InstallDocumentNetlister();
    previousHost_ = InstallRunWindowHost(&host_);
    InstallRunRoad(&platform_);
    savedEngine_ = GetVelmoranthGlobalData().ProgramOptions.Engine;
    // A reference, so the reset and the path below change the global itself; the copy above has to
    // come first. The path follows the reset, which would otherwise overwrite it.
    TCSpiceEngineOptions& engine = GetVelmoranthGlobalData().ProgramOptions.Engine;
    engine = TCSpiceEngineOptions();
    engine.EnginePath = VEL_XSPICE_PATH;
    savedOptions_ = GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions;
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
    const std::filesystem::path folder = subfolder.empty() ? folder_.Path() : folder_.Path() / subfolder;
    std::filesystem::create_directories(folder);
    doc_ = schematicTemplate_.OpenNewDocument();
    doc_->SetupWorkingFiles((folder / schematicName).string());
    doc_->GetAnalysisSetup()->AC.Sweep.Enabled = 0;
    page_ = doc_->GetManagers().front().get();
    // Set before any part is placed, because Place builds each object at the page's current zoom.
    page_->SetZoom(1.0f);
  }
  // Members outlive this body, so platform_ and host_ still exist while the globals stop pointing
  // at them. The quantity names function is cleared rather than restored.
  ~DrawnRunFixture() override {
    GetVelmoranthGlobalData().ProgramOptions.Engine = savedEngine_;
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions = savedOptions_;
    InstallRunRoad(nullptr);
    InstallRunWindowHost(previousHost_);
    InstallNetlisterMaker(previousNetlister_);
    SetDeviceQuantityNamesFunction(nullptr);
  }

  // Label 2 is written even for an empty value. Reusing a designator repoints the map to the newer
  // part, while the older one stays on the page.
  TCSchematicObject& Place(int entry, const std::string& designator, Point at, const std::string& value,
                           int turns = 0) {
    TCSchematicObjectData record = PlacedRecord(entry, designator.c_str());
    record.LabelAt(2).text = value;
    if (record.IsIndependentSource() && !record.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
    auto object = std::make_unique<TCSchematicObject>();
    // EXPECT, not ASSERT, because a fatal assertion cannot return from a function with a result.
    EXPECT_TRUE(object->CreateFromRecord(nullptr, record, page_->GetZoom()));
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    // The move empties `object`, so the map takes its address from the reference the page returns.
    TCSchematicObject& placed = page_->AppendObject(std::move(object));
    parts_[designator] = &placed;
    return placed;
  }
  // An unplaced designator throws std::out_of_range.
  Point End(const std::string& designator, size_t pin) { return RectCentre(parts_.at(designator)->GetPinRect(pin)); }
  // Draws one segment per neighbouring pair: three points give two wires, fewer than two give
  // none. A failed assertion leaves only this method, not its caller.
  void Wire(const std::vector<Point>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      ASSERT_NE(page_->AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y), nullptr);
    }
  }
  // Tests both ends of each wire against a one-unit square at the point. Several wires may match;
  // if none ends there, nothing is named and no failure is raised.
  void NameNetAt(Point at, const std::string& name) {
    for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
      TCSchematicObject& wire = page_->GetObjectAt(i);
      if (!wire.IsWire()) continue;
      for (size_t end = 0; end < 2; ++end) {
        if (RectsMeet(WireEndRect(wire, end), Rect(at.x, at.y, at.x + 1, at.y + 1))) {
          wire.namedWire = 1;
          wire.record.LabelAt(kWireNetLabel).text = name;
        }
      }
    }
    page_->PropagateAllWireNames();
  }
  // Call after the last wire: names are propagated over the wires that joining and splitting
  // leave.
  void Finish() {
    page_->JoinAllWires();
    page_->SplitAllWires();
    page_->PropagateAllWireNames();
  }
  // V1 (10 V) into R1 (1k), R2 (3k) to ground; net "out" between them.
  // R2's first temperature coefficient is `r2Tc1` when one is given.
  void DrawDivider(const std::string& r2Tc1 = {}) {
    Place(kSourceEntry, "V1", {64, 160}, "DC 10");
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    TCSchematicObject& r2 = Place(kResistorEntry, "R2", {320, 160}, "3k", 1);
    if (!r2Tc1.empty()) {
      // Index 7 needs at least eight labels; a failure returns before any wire is drawn.
      ASSERT_GT(r2.record.LabelCount(), 7u);
      r2.record.LabelAt(7).text = r2Tc1;
      r2.record.LabelAt(7).value = r2Tc1;
    }
    Place(kGroundEntry, "G1", {192, 320}, "");
    const Point out = End("R1", 1) + Point(128, 0);
    // The middle point takes V1's x and R1's y, making a right-angled corner.
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    const int32_t bus = 288;
    Wire({End("V1", 1), {End("V1", 1).x, bus}});
    Wire({End("R2", 1), {End("R2", 1).x, bus}});
    Wire({{End("V1", 1).x, bus}, {End("R2", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    Finish();
    // Comes after Finish, which may change where wires end. Without a temperature coefficient the
    // net sits at 10 V * 3k / (1k + 3k) = 7.5 V.
    NameNetAt(out, "out");
  }

  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : ui_.logLines) texts.push_back(line.title + ": " + line.text);
    return texts;
  }
  // Counts exact matches of both title and text.
  int CountLogged(const std::string& title, const std::string& text) const {
    int count = 0;
    for (const auto& line : ui_.logLines) count += line.title == title && line.text == text ? 1 : 0;
    return count;
  }
  bool Logged(const std::string& title, const std::string& text) const { return CountLogged(title, text) > 0; }

  // Destroyed in reverse order, so platform_ and host_ go before the folder and the document
  // template.
  ScopedGraphicSettings graphics_;
  ScopedRecordingScreen screen_;
  ScopedBuiltinFixture builtins_{BuiltinDrawings::Started};
  ScriptedUiServices ui_;
  HeadlessSchematicTemplate schematicTemplate_;
  TempFolder folder_;
  QtRunPlatform platform_;
  RecordingRunWindowHost host_;
  TCVelmoranthDoc* doc_ = nullptr;
  TCSchematicManager* page_ = nullptr;
  // Non-owning: the page holds the parts.
  std::map<std::string, TCSchematicObject*> parts_;

 private:
  TCNetlisterMaker previousNetlister_;
  RunWindowHost* previousHost_ = nullptr;
  TCSpiceEngineOptions savedEngine_;
  TCBerklySpiceOptionsSetupData savedOptions_;
};

}  // namespace vel::testing
