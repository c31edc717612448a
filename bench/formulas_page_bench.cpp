// "&Update" on the formulas page as the program shows it (the Qt sheet
// host, offscreen): the page reads its 32 boxes, solves its six groups and
// shows them again. Beside it, the floor any page of those boxes must pay:
// a bare QWidget whose line edits are given the same texts. The figure is
// the ratio of the two; goal: at most 3.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design_tools/glorvanic_filter_property_page2.h"
#include "design_tools/ui/design_tools_forms.h"
#include "platform/qt/qt_property_sheet.h"

namespace {

using Page = TCGlorvanicFilterPropertyPage2;

// The texts the page shows after an Update, box by box.
std::vector<std::string> g_shownTexts;
std::map<std::string, double> g_nanosecondsPerUpdate;

// The page open in the Qt host, with an unknown chosen in every group so
// that each solve computes.
class OpenFormulasPage {
 public:
  OpenFormulasPage() {
    page_.Formulars.Capacitor.Unknown = TCCapacitorFormular::kCapacitance;
    page_.Formulars.SeriesLCR.Unknown = TCLCRValues::kResistance;
    page_.Formulars.SeriesLCR.Impedance = 200e3;
    sheet_.AddPage(page_);
    dialog_ = std::make_unique<vel::QtPropertySheetDialog>(sheet_, nullptr);
    started_ = dialog_->Start();
  }
  bool Started() const { return started_; }
  void Update() { sheet_.Command(Page::kUpdate); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TCFormulaGroup& group : Page::Groups()) {
      for (const TCFormulaBox& box : group.boxes) texts.push_back(page_.Controls()->GetText(box.id));
    }
    return texts;
  }

 private:
  vel::TCPropertySheet sheet_{"Glorvanic Filter"};
  Page page_;
  std::unique_ptr<vel::QtPropertySheetDialog> dialog_;
  bool started_ = false;
};

void BM_UpdateOnTheFormulasPage(benchmark::State& state) {
  OpenFormulasPage page;
  if (!page.Started()) {
    state.SkipWithError("the page did not open");
    return;
  }
  for (auto _ : state) page.Update();
  g_shownTexts = page.Texts();
}
BENCHMARK(BM_UpdateOnTheFormulasPage)->Unit(benchmark::kMicrosecond);

void BM_BareLineEditsGivenTheSameTexts(benchmark::State& state) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  std::vector<QLineEdit*> edits;
  for (size_t i = 0; i < g_shownTexts.size(); ++i) {
    edits.push_back(new QLineEdit(&form));
    layout->addWidget(edits.back());
  }
  std::vector<QString> texts;
  for (const std::string& text : g_shownTexts) texts.push_back(QString::fromStdString(text));
  for (auto _ : state) {
    for (size_t i = 0; i < edits.size(); ++i) edits[i]->setText(texts[i]);
  }
  state.counters["edits"] = double(edits.size());
}
BENCHMARK(BM_BareLineEditsGivenTheSameTexts)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations > 0) {
        g_nanosecondsPerUpdate[run.benchmark_name()] = run.real_accumulated_time * 1e9 / double(run.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  QApplication app(argc, argv);
  vel::RegisterDesignToolsForms();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double page = g_nanosecondsPerUpdate["BM_UpdateOnTheFormulasPage"];
  const double bare = g_nanosecondsPerUpdate["BM_BareLineEditsGivenTheSameTexts"];
  if (page <= 0.0 || bare <= 0.0) return 0;  // a filter left one out
  const double ratio = page / bare;
  std::printf("Update on the formulas page %.1f us, %zu bare line edits %.1f us: ratio %.2f (goal <= 3) %s\n",
              page / 1e3, g_shownTexts.size(), bare / 1e3, ratio, ratio <= 3.0 ? "met" : "NOT MET");
  return 0;
}
