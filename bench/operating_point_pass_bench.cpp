// The post-run pass on pages of 1,000 and 5,000 two-pin components: pin
// voltage and current labels, operating-point lists, DC powers and AC
// currents, all read from one run whose operating-point record holds a
// voltage per net and a current per component. Names are found through
// the record's signal index, so the pass grows with the page, not with
// the page times the record.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/recording_draw_context.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/component_label_services.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

void AddSignal(TCOutputWaveformDataRecord& record, const std::string& name, double value) {
  TCSignal signal;
  signal.Name = name;
  signal.Values.values = {value};
  record.Signals.push_back(std::move(signal));
}

class PostRunPage {
 public:
  explicit PostRunPage(int components) {
    RegisterSchematicCoreClasses();
    SetDeviceQuantityNamesFunction(
        [](const TCSchematicObjectData& record, std::vector<std::string>& names) {
          names.assign(record.pins.size(), "i");
          return true;
        });
    view_.Show(page_);
    runs_.SetRunCount(1);
    TCOutputWaveformData& run = *runs_.GetRun(0);
    run.LinkRecordsToRuns(&runs_);
    TCOutputWaveformDataRecord& op = run.Records.at(13);
    op.Header.PlotType = 13;
    AddSignal(op, "sweep", 0.0);
    for (int i = 0; i <= components; ++i) AddSignal(op, "n" + std::to_string(i), 0.001 * i);
    for (int i = 0; i < components; ++i) {
      AddSignal(op, "r" + std::to_string(i) + "[i]", 1e-6 * (i + 1));
      auto object = std::make_unique<TCSchematicObject>();
      object->record.componentKind = 4;
      object->record.SetLabelCount(11);
      object->record.LabelAt(2).text = "1K";
      object->record.LabelAt(3).text = "R" + std::to_string(i);
      object->record.extension.Values.assign(7, 0.0f);
      object->record.pins.resize(2);
      object->pinObjects.resize(2);
      for (size_t p = 0; p < 2; ++p) {
        object->record.pins[p].parts.resize(TCSchematicPinData::kComponentPartCount);
        object->record.pins[p].parts[4].text = "n" + std::to_string(i + int(p));
        object->pinObjects[p].pinRecord = object->record.pins[p];
      }
      page_.AppendObject(std::move(object));
    }
    op.BindHeader();
    run_ = &run;
  }
  ~PostRunPage() { SetDeviceQuantityNamesFunction(nullptr); }
  void Pass() { page_.ShowOperatingPointLabels(*run_); }

 private:
  vel::testing::ScopedBuiltinFixture builtins_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCSchematicManager page_;
  TCWaveformDataRuns runs_;
  TCOutputWaveformData* run_ = nullptr;
};

void BM_PostRunPass(benchmark::State& state) {
  PostRunPage page(int(state.range(0)));
  for (auto _ : state) page.Pass();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PostRunPass)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
