// The model tree's Refresh on its Qt tree, beside a plain QTreeWidget
// filled with the same texts: 40 model libraries of 500 models. The tree's
// own work (ids, item records, the library records taking their items)
// should cost at most twice the bare widget filling. Finding an item by
// library path and model name goes through the library records, a look-up
// and not a scan of the tree; its time is shown beside.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <QTreeWidget>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "libraries/panes/model_tree_view.h"
#include "libraries/ui/library_tree_widget.h"
#include "libraries/velmoranth_data_base.h"
#include "bench/gui_application.h"

namespace {

constexpr int kLibraryTreeLibraries = 40;
constexpr int kLibraryTreeModels = 500;
constexpr double kLibraryTreeGoalRatio = 2.0;

// The model database of the run, in memory: no library file is read.
void FillLibraryTreeDataBase() {
  ResetVelmoranthDataBase();
  TCModelDataBase& models = GetVelmoranthDataBase().modelDataBase;
  for (int l = 0; l < kLibraryTreeLibraries; ++l) {
    TCModelDataBaseData library;
    library.folder = "/libraries/vendor" + std::to_string(l) + "/";
    library.fileName = "Parts" + std::to_string(l) + ".lib";
    library.displayName = "Parts" + std::to_string(l);
    for (int m = 0; m < kLibraryTreeModels; ++m) {
      TCSpiceParameters model;
      model.identity.kind = TCDataBaseIdInfo::kModel;
      model.identity.name = "Q" + std::to_string(l) + "_" + std::to_string(m) + "_XN";
      library.models.entries.push_back(std::move(model));
    }
    models.libraries.push_back(std::move(library));
  }
}

// The same texts straight into a widget, as the plainest fill would.
void FillPlainTreeWidget(QTreeWidget& widget) {
  widget.clear();
  for (const TCModelDataBaseData& library : GetVelmoranthDataBase().modelDataBase.libraries) {
    auto* root = new QTreeWidgetItem(&widget);  // owned by the widget
    root->setText(0, QString::fromStdString(library.displayName));
    for (const TCSpiceParameters& model : library.models.entries) {
      auto* item = new QTreeWidgetItem(root);  // owned by its parent item
      item->setText(0, QString::fromStdString(model.identity.name));
    }
    widget.setCurrentItem(root);
  }
}

double MedianMs(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0.0 : times[times.size() / 2];
}

void BM_ModelTreeRefreshBesidePlainWidget(benchmark::State& state) {
  if (!vel::bench::EnsureWidgetApplication()) {
    state.SkipWithError("needs a widget application; run this benchmark on its own");
    return;
  }
  FillLibraryTreeDataBase();
  {
    LibraryTreeWidget paneWidget;
    TCModelTreeView tree(paneWidget.Control());
    QTreeWidget plain;
    std::vector<double> treeTimes;
    std::vector<double> plainTimes;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      tree.Refresh();
      treeTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      start = std::chrono::steady_clock::now();
      FillPlainTreeWidget(plain);
      plainTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const std::string path = "/libraries/vendor39/Parts39.lib";
    const auto start = std::chrono::steady_clock::now();
    LibraryTreeControl::Item found = LibraryTreeControl::kNoItem;
    constexpr int kLookups = 1000;
    for (int i = 0; i < kLookups; ++i) found = tree.FindModelItem(path, "Q39_499_XN");
    const double lookupUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kLookups;
    const double treeMs = MedianMs(treeTimes);
    const double plainMs = MedianMs(plainTimes);
    state.counters["tree refresh ms"] = treeMs;
    state.counters["plain fill ms"] = plainMs;
    state.counters["ratio"] = plainMs > 0.0 ? treeMs / plainMs : 0.0;
    state.counters["goal ratio"] = kLibraryTreeGoalRatio;
    state.counters["find item us"] = lookupUs;
    state.counters["found"] = paneWidget.Control().Text(found) == "Q39_499_XN" ? 1 : 0;
    state.counters["items"] = double(kLibraryTreeLibraries) * (kLibraryTreeModels + 1);
  }
  ResetVelmoranthDataBase();
}
// The time shown is both fills of an iteration; the counters split it.
BENCHMARK(BM_ModelTreeRefreshBesidePlainWidget)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
