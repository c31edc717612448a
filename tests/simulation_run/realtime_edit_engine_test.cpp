// A part edited through its property sheet while the schematic's marched
// transient runs reaches the real engine: the divider (10 V, R1 1k, R2 3k)
// gives 7.5 V until R2 is confirmed as 1k, or the source as 20 V, during
// a pause or while the run goes on, and the divider's new output from
// then on.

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

// One edit of the divider confirmed on its property sheet while the
// marched run goes on, or inside a pause.
struct LiveEdit {
  const char* name;
  const char* designator;
  bool source;  // the DC source's value page, else the resistance
  const char* value;
  bool paused;
  double after;  // V(out) once the edit has acted
};

class RealtimeEditTableTest : public RealtimeEditEngineTest, public ::testing::WithParamInterface<LiveEdit> {};

// Every point read before the edit is the divider of 10 V over 1k and 3k;
// the run ends on the divider the edit made: R2 of 1k gives 5 V, a source
// of 20 V gives 15 V. The change went out on the engine's channel as one
// block.
TEST_P(RealtimeEditTableTest, AnEditConfirmedDuringTheRunActsFromThatPointOn) {
  const LiveEdit& edit = GetParam();
  ASSERT_EQ(doc_->GetFirstView()->GetManager(), page_);
  // The source as placing gives it, with its generator record.
  TCSchematicObject& source = *parts_.at("V1");
  source.record.sourceData = std::make_unique<TCGeneratorData>();
  source.record.sourceData->sourceKind = source.record.componentKind + 2;
  source.record.sourceData->dc.dcText = "10";
  source.record.sourceData->dc.dcValue = 10.0;
  const int32_t pointsAtEdit = RunWithEdit(edit.paused, [&] {
    if (edit.source) {
      ConfirmSourceValue(edit.designator, edit.value);
    } else {
      ConfirmResistance(edit.designator, edit.value);
    }
  });
  ASSERT_EQ(ui_.sheetCaptions.size(), 1u);
  if (edit.source) {
    EXPECT_EQ(source.record.sourceData->dc.dcText, edit.value);
  } else {
    EXPECT_EQ(ui_.sheetCaptions[0], "Resistor Properties");
    EXPECT_EQ(parts_.at(edit.designator)->GetLabelText(2), edit.value);
  }
  const std::vector<vel::engine::Frame>& sent = Road().Link().Sent();
  const auto blockStart = [](const vel::engine::Frame& frame) {
    return frame.code == vel::engine::kCommandBlockStart;
  };
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), blockStart), 1);
  ExpectOutputAcrossTheEdit(pointsAtEdit, 7.5, edit.after);
}

INSTANTIATE_TEST_SUITE_P(ResistorAndSource, RealtimeEditTableTest,
                         ::testing::Values(LiveEdit{"ResistorInAPause", "R2", false, "1k", true, 5.0},
                                           LiveEdit{"ResistorWhileRunning", "R2", false, "1k", false, 5.0},
                                           LiveEdit{"SourceWhileRunning", "V1", true, "20", false, 15.0},
                                           LiveEdit{"SourceInAPause", "V1", true, "20", true, 15.0}),
                         [](const ::testing::TestParamInfo<LiveEdit>& info) { return info.param.name; });

}  // namespace
