// A part edited through its property sheet while the schematic's marched
// transient runs reaches the real engine: the divider (10 V, R1 1k, R2 3k)
// gives 7.5 V until R2 is confirmed as 1k during a pause, and 5 V from the
// continued run on.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <functional>

#include "engine/protocol/engine_frame.h"
#include "dialogs/sheets/source_value_pages.h"
#include "dialogs/records/generator_data.h"
#include "platform/property_sheet.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_record.h"
#include "tests/simulation_run/drawn_engine_fixture.h"

namespace {

using namespace vel::testing;

constexpr int kLiveTransientPlot = 3;
constexpr int kResistanceControl = 1061;
// Points read before the pause: the output has long settled by then.
constexpr int32_t kPointsBeforePause = 20;

class RealtimeEditEngineTest : public DrawnSchematicEngineTest {
 protected:
  RealtimeEditEngineTest() : DrawnSchematicEngineTest("live.qvs") {
    DrawDivider();
    TCAnalysisSetup& setup = Analysis();
    setup.DC.OperatingPoint = 0;
    setup.Transient.Sweep.Enabled = 1;
    setup.Transient.Sweep.Start = 0.0;
    setup.Transient.Sweep.Stop = 400e-6;
    setup.Transient.Sweep.Step = 1e-6;
    setup.Transient.MaxStep = 1e-6;
    setup.Transient.MarchingWaveforms = 1;
    setup.Transient.RealTimeChanges = 1;
    // The engine waits at each of its some 400 steps, so the run lasts
    // many ticks at any pace of the machine.
    for (TCSpiceOptionsData& option : setup.SpiceOptions.ValueOptions) {
      if (option.Name != "simwaittime") continue;
      option.Value = 5;
      option.Include = 1;
    }
  }

  // Where R2's body lies on the page.
  vel::Point BodyOf(const std::string& designator) {
    for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
      if (&page_->GetObjectAt(i) != parts_.at(designator)) continue;
      page_->SelectObjectAt(int32_t(i), false);
      vel::Point at;
      EXPECT_TRUE(page_->GetSelectedItemPosition(at));
      page_->DeselectAll(false);
      return at;
    }
    ADD_FAILURE() << designator << " is not on the page";
    return {};
  }
  // The property sheet answered by typing `value` as the resistance, OK.
  void ConfirmResistance(const std::string& designator, const std::string& value) {
    ui_.QueueSheet([value](vel::TCPropertySheet& sheet) {
      vel::InMemorySheetRun run(sheet);
      if (!run.Open()) return vel::kIdCancel;
      if (sheet.GetActiveIndex() != 0 && !sheet.SetActivePage(0)) return vel::kIdCancel;
      run.Controls(0).SetText(kResistanceControl, value);
      sheet.PressOk();
      return sheet.GetResult();
    });
    const vel::Point body = BodyOf(designator);
    doc_->EditObjectAt(doc_->GetFirstView(), body.x, body.y, 0);
  }
  // The property sheet answered by typing `value` as the DC source's value
  // on its value page, OK.
  void ConfirmSourceValue(const std::string& designator, const std::string& value) {
    ui_.QueueSheet([value](vel::TCPropertySheet& sheet) {
      vel::InMemorySheetRun run(sheet);
      if (!run.Open()) return vel::kIdCancel;
      for (size_t i = 0; i < sheet.GetPageCount(); ++i) {
        if (sheet.GetPage(i).GetCaption() != "Value") continue;
        if (!sheet.SetActivePage(i)) return vel::kIdCancel;
        run.Controls(i).SetText(vel::kSourceDcValue, value);
        sheet.PressOk();
        return sheet.GetResult();
      }
      return vel::kIdCancel;
    });
    const vel::Point body = BodyOf(designator);
    doc_->EditObjectAt(doc_->GetFirstView(), body.x, body.y, 0);
  }
  // The loaded transient's signal `name`; the empty name is its x axis.
  const std::vector<double>* Values(const std::string& name) {
    TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    const int record = run != nullptr ? run->FindRecord(kLiveTransientPlot) : -1;
    if (record < 0) return nullptr;
    const std::vector<TCSignal>& signals = run->Records[size_t(record)].Signals;
    if (name.empty()) return signals.empty() ? nullptr : &signals.front().Values.values;
    for (const TCSignal& signal : signals) {
      if (signal.Name == name || signal.Name == "v(" + name + ")") return &signal.Values.values;
    }
    return nullptr;
  }
  // Runs the marched transient to its end, calling `edit` once the run has
  // read its first points (inside a pause when `paused`); the points read
  // by then, or -1 when the run ended first.
  int32_t RunWithEdit(bool paused, const std::function<void()>& edit) {
    vel::TCRunRoad& road = Road();
    road.Run(doc_->GetFirstView(), true);
    EXPECT_TRUE(road.IsRunActive()) << ::testing::PrintToString(LogTexts());
    int32_t pointsAtEdit = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (road.IsRunActive() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (pointsAtEdit >= 0 || !road.HasLiveEngine() || !road.Marching().ReadingData()) continue;
      if (road.Marching().MarchingPointCount() < kPointsBeforePause) continue;
      if (paused) road.OnPauseContinueSimulation();
      EXPECT_EQ(road.IsPaused(), paused);
      pointsAtEdit = road.Marching().MarchingPointCount();
      edit();
      if (paused) road.OnPauseContinueSimulation();
      EXPECT_FALSE(road.IsPaused());
    }
    EXPECT_FALSE(road.IsRunActive());
    EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
    return pointsAtEdit;
  }
  // The divider's output: `before` at every point read before the edit,
  // `after` where the run ends, at its stop time.
  void ExpectOutputAcrossTheEdit(int32_t pointsAtEdit, double before, double after) {
    ASSERT_GE(pointsAtEdit, kPointsBeforePause) << "the run ended before the edit: "
                                                << ::testing::PrintToString(LogTexts());
    const std::vector<double>* time = Values("");
    const std::vector<double>* out = Values("out");
    ASSERT_NE(time, nullptr);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(time->size(), out->size());
    ASSERT_GT(out->size(), size_t(pointsAtEdit));
    for (size_t i = 0; i < size_t(pointsAtEdit); ++i) EXPECT_NEAR((*out)[i], before, 1e-6) << i;
    EXPECT_NEAR(out->back(), after, 1e-6);
    EXPECT_NEAR(time->back(), 400e-6, 1e-9);
  }
};

// Every point read before the pause is the divider of 1k and 3k; the run
// ends on the divider of 1k and 1k.
TEST_F(RealtimeEditEngineTest, AResistanceConfirmedDuringAPauseActsFromThatPointOn) {
  ASSERT_EQ(doc_->GetFirstView()->GetManager(), page_);
  const int32_t pointsAtPause = RunWithEdit(true, [this] { ConfirmResistance("R2", "1k"); });
  EXPECT_EQ(ui_.sheetCaptions, (std::vector<std::string>{"Resistor Properties"}));
  EXPECT_EQ(parts_.at("R2")->GetLabelText(2), "1k");
  // The change went out on the engine's channel as one block.
  const std::vector<vel::engine::Frame>& sent = Road().Link().Sent();
  const auto blockStart = [](const vel::engine::Frame& frame) {
    return frame.code == vel::engine::kCommandBlockStart;
  };
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), blockStart), 1);
  ExpectOutputAcrossTheEdit(pointsAtPause, 7.5, 5.0);
}

// The DC source's value confirmed on its sheet while the run goes on, not
// paused: the engine's output follows the new value from then on (the
// divider of 20 V gives 15 V), and what was read before is the 10 V one.
TEST_F(RealtimeEditEngineTest, ASourceValueConfirmedWhileTheRunGoesOnActsFromThatPointOn) {
  // The source as placing gives it, with its generator record.
  TCSchematicObject& source = *parts_.at("V1");
  source.record.sourceData = std::make_unique<TCGeneratorData>();
  source.record.sourceData->sourceKind = source.record.componentKind + 2;
  source.record.sourceData->dc.dcText = "10";
  source.record.sourceData->dc.dcValue = 10.0;
  const int32_t pointsAtEdit = RunWithEdit(false, [this] { ConfirmSourceValue("V1", "20"); });
  ASSERT_EQ(ui_.sheetCaptions.size(), 1u);
  EXPECT_EQ(source.record.sourceData->dc.dcText, "20");
  ExpectOutputAcrossTheEdit(pointsAtEdit, 7.5, 15.0);
}

}  // namespace
