#pragma once
// Runs from F5 through the real engine on a schematic the test draws:
// the document, the run road on the Qt platform, the engine program, and
// the helpers that place parts, draw wires, name nets and follow a run to
// its end; with the voltage divider (10 V, R1 1k, R2 3k, net "out") most
// engine tests run.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/headless_view.h"
#include "foundation/ascii_text.h"
#include "document/velmoranth_doc.h"
#include "libraries/model_types.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "results/model/output_waveform_data.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_road.h"
#include "simulation/run/run_seams.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/simulation_run/run_road_fixture.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

class DrawnSchematicEngineTest : public ::testing::Test {
 protected:
  // The schematic is `schematicName` in `subfolder` of the temporary
  // folder (none: the folder itself), which is made first.
  explicit DrawnSchematicEngineTest(const std::string& schematicName, const std::string& subfolder = {}) {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    InstallDeviceQuantityNames();
    previousNetlister_ = GetNetlisterMaker();
    InstallDocumentNetlister();
    previousHost_ = vel::InstallRunWindowHost(&host_);
    vel::InstallRunRoad(&platform_);
    savedEngine_ = GetVelmoranthGlobalData().ProgramOptions.Engine;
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
    page_->SetZoom(1.0f);
  }
  ~DrawnSchematicEngineTest() override {
    GetVelmoranthGlobalData().ProgramOptions.Engine = savedEngine_;
    GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions = savedOptions_;
    vel::InstallRunRoad(nullptr);
    vel::InstallRunWindowHost(previousHost_);
    InstallNetlisterMaker(previousNetlister_);
    SetDeviceQuantityNamesFunction(nullptr);
  }

  // A part of built-in `entry` at `at`; a value, when given, on label 2.
  TCSchematicObject& Place(int entry, const std::string& designator, vel::Point at, const std::string& value,
                           int turns = 0) {
    TCSchematicObjectData record = PlacedRecord(entry, designator.c_str());
    if (!value.empty()) record.LabelAt(2).text = value;
    if (record.IsIndependentSource() && !record.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
    auto object = std::make_unique<TCSchematicObject>();
    EXPECT_TRUE(object->CreateFromRecord(nullptr, record, page_->GetZoom()));
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    TCSchematicObject& placed = page_->AppendObject(std::move(object));
    parts_[designator] = &placed;
    return placed;
  }
  vel::Point End(const std::string& designator, size_t pin) {
    return vel::RectCentre(parts_.at(designator)->GetPinRect(pin));
  }
  void Wire(const std::vector<vel::Point>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      ASSERT_NE(page_->AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y), nullptr);
    }
  }
  // The net of the wire ends at `at` is named `name`.
  void NameNetAt(vel::Point at, const std::string& name) {
    for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
      TCSchematicObject& wire = page_->GetObjectAt(i);
      if (!wire.IsWire()) continue;
      for (size_t end = 0; end < 2; ++end) {
        if (vel::RectsMeet(vel::WireEndRect(wire, end), vel::Rect(at.x, at.y, at.x + 1, at.y + 1))) {
          wire.namedWire = 1;
          wire.record.LabelAt(vel::kWireNetLabel).text = name;
        }
      }
    }
    page_->PropagateAllWireNames();
  }
  // Joins and splits the drawn wires into nets, as the editor does.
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
      ASSERT_GT(r2.record.LabelCount(), 7u);
      r2.record.LabelAt(7).text = r2Tc1;
      r2.record.LabelAt(7).value = r2Tc1;
    }
    Place(kGroundEntry, "G1", {192, 320}, "");
    const vel::Point out = End("R1", 1) + vel::Point(128, 0);
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    const int32_t bus = 288;
    Wire({End("V1", 1), {End("V1", 1).x, bus}});
    Wire({End("R2", 1), {End("R2", 1).x, bus}});
    Wire({{End("V1", 1).x, bus}, {End("R2", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    Finish();
    NameNetAt(out, "out");
  }

  TCAnalysisSetup& Analysis() { return *doc_->GetAnalysisSetup(); }
  vel::TCRunRoad& Road() { return static_cast<vel::TCRunRoad&>(*doc_->GetRunner()); }

  // Runs the event loop until `done` holds, sleeping in the dispatcher
  // between checks, and gives up at a generous bound rather than hanging.
  static void WaitUntil(const std::function<bool()>& done) {
    if (done()) return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(10);
    bound.start(300000);
    loop.exec();
  }

  // F5; then the event loop until the run has ended, or `stopAtRun` has
  // been launched.
  void RunToTheEnd(int stopAtRun = -1) {
    RunToTheEnd(stopAtRun, [this] { doc_->GetRunner()->OnStopSimulation(); });
  }
  // The same, calling `atRun` (in place of the stop) once run `atIndex`
  // has been launched.
  void RunToTheEnd(int atIndex, const std::function<void()>& atRun) {
    Road().Run(doc_->GetFirstView(), true);
    ASSERT_TRUE(Road().IsRunActive()) << ::testing::PrintToString(LogTexts());
    const auto reached = [&] { return atIndex >= 0 && Road().RunIndex() == atIndex; };
    WaitUntil([&] { return !Road().IsRunActive() || reached(); });
    if (Road().IsRunActive() && reached()) {
      atRun();
      WaitUntil([&] { return !Road().IsRunActive(); });
    }
    ASSERT_FALSE(Road().IsRunActive());
  }
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : ui_.logLines) texts.push_back(line.title + ": " + line.text);
    return texts;
  }
  int CountLogged(const std::string& title, const std::string& text) const {
    int count = 0;
    for (const auto& line : ui_.logLines) count += line.title == title && line.text == text ? 1 : 0;
    return count;
  }
  bool Logged(const std::string& title, const std::string& text) const { return CountLogged(title, text) > 0; }
  std::vector<std::string> RunNames() {
    std::vector<std::string> names;
    for (int i = 0; i < doc_->Data().m_runs.GetRunCount(); ++i) names.push_back(doc_->Data().m_runs.GetRun(i)->RunName);
    return names;
  }
  std::string File(const std::string& name) const { return folder_.File(name); }
  // Net `net`'s voltage (its name in lower case) at run `index`'s
  // operating point; negative codes say what was missing: -1 the run, -2
  // its operating point, -3 the net.
  double OperatingPointNode(int index, const std::string& net) {
    constexpr int kOperatingPointPlot = 13;
    TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(index);
    if (run == nullptr) return -1;
    const int record = run->FindRecord(kOperatingPointPlot);
    if (record < 0) return -2;
    for (const TCSignal& signal : run->Records[size_t(record)].Signals) {
      if (ToLowerAscii(signal.Name) == net && !signal.Values.values.empty()) return signal.Values.values.front();
    }
    return -3;
  }

  ScopedGraphicSettings graphics_;
  ScopedRecordingScreen screen_;
  ScopedBuiltinFixture builtins_{BuiltinDrawings::Started};
  ScriptedUiServices ui_;
  HeadlessSchematicTemplate schematicTemplate_;
  TempFolder folder_;
  vel::QtRunPlatform platform_;
  RecordingRunWindowHost host_;
  TCVelmoranthDoc* doc_ = nullptr;
  TCSchematicManager* page_ = nullptr;
  std::map<std::string, TCSchematicObject*> parts_;

 private:
  TCNetlisterMaker previousNetlister_;
  vel::RunWindowHost* previousHost_ = nullptr;
  TCSpiceEngineOptions savedEngine_;
  TCBerklySpiceOptionsSetupData savedOptions_;
};

}  // namespace vel::testing
