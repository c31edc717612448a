// The shell's panes against the plainest widget code that shows the same.
//
// The "Files" pane's Refresh with 20 open schematics of 50 listed files
// each, on the pane's own widget, beside a plain QTreeWidget filled with
// the same texts and icons. The pane's own work (ids recording every
// path, the walk of each schematic's windows list) should cost at most
// twice the bare widget filling.

#include <benchmark/benchmark.h>

#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/core/file_tree_view.h"
#include "app/core/schematic_document_host.h"
#include "bench/gui_application.h"
#include "document/document_windows_list.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/paths.h"
#include "libraries/ui/library_tree_widget.h"

namespace {

constexpr int kFileTreeSchematics = 20;
constexpr int kFileTreeFiles = 50;
constexpr double kFileTreeGoalRatio = 2.0;

double MedianOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0.0 : times[times.size() / 2];
}

// 20 schematics in folders of their own, each listing 50 files.
std::vector<TCVelmoranthDoc*> MakeSchematics(HeadlessSchematicTemplate& schematics) {
  std::vector<TCVelmoranthDoc*> docs;
  for (int s = 0; s < kFileTreeSchematics; ++s) {
    TCVelmoranthDoc* doc = schematics.MakeDocument();
    if (doc == nullptr) break;
    const std::string folder = "/projects/board" + std::to_string(s) + "/";
    doc->SetPathName(folder + "board" + std::to_string(s) + ".qvs");
    for (int f = 0; f < kFileTreeFiles; ++f) {
      doc->WindowsList().AddOrUpdateEntry(folder + "report" + std::to_string(f) + ".txt",
                                          TCDocumentWindowsList::kPlainText, doc, {}, "");
    }
    docs.push_back(doc);
  }
  return docs;
}

// The same texts and icons straight into a widget.
void FillPlainFileTree(QTreeWidget& widget, const std::vector<TCVelmoranthDoc*>& docs, const QIcon& schematicIcon,
                       const QIcon& fileIcon) {
  widget.clear();
  for (TCVelmoranthDoc* doc : docs) {
    auto* root = new QTreeWidgetItem(&widget);  // owned by the widget
    root->setText(0, QString::fromStdString(GetFileName(RemoveExtension(doc->GetPathName()))));
    root->setIcon(0, schematicIcon);
    auto* own = new QTreeWidgetItem(root);  // owned by its parent item
    own->setText(0, QString::fromStdString(GetFileName(doc->GetPathName())));
    own->setIcon(0, fileIcon);
    for (const TCDocumentWindowsList::Entry& entry : doc->WindowsList().Entries()) {
      auto* item = new QTreeWidgetItem(root);  // owned by its parent item
      item->setText(0, QString::fromStdString(GetFileName(entry.path)));
      item->setIcon(0, fileIcon);
      widget.setCurrentItem(item);
    }
  }
}

void BM_FilesPaneRefreshBesidePlainWidget(benchmark::State& state) {
  if (!vel::bench::EnsureWidgetApplication()) {
    state.SkipWithError("needs a widget application; run this benchmark on its own");
    return;
  }
  HeadlessSchematicTemplate schematics;
  TemplateDocumentHost<HeadlessSchematicTemplate> host(schematics);
  const std::vector<TCVelmoranthDoc*> docs = MakeSchematics(schematics);
  QPixmap picture(23, 19);
  picture.fill(Qt::darkBlue);
  const QIcon schematicIcon(picture);
  picture.fill(Qt::darkGreen);
  const QIcon fileIcon(picture);
  {
    LibraryTreeWidget paneWidget;
    TCFileTreeView pane(paneWidget.Control(), host, {});
    QTreeWidget plain;
    std::vector<double> paneTimes;
    std::vector<double> plainTimes;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      pane.Refresh();
      paneTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      start = std::chrono::steady_clock::now();
      FillPlainFileTree(plain, docs, schematicIcon, fileIcon);
      plainTimes.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double paneMs = MedianOf(paneTimes);
    const double plainMs = MedianOf(plainTimes);
    state.counters["files pane refresh ms"] = paneMs;
    state.counters["plain fill ms"] = plainMs;
    state.counters["ratio"] = plainMs > 0.0 ? paneMs / plainMs : 0.0;
    state.counters["goal ratio"] = kFileTreeGoalRatio;
    state.counters["items"] = double(paneWidget.topLevelItemCount());
  }
  for (TCVelmoranthDoc* doc : docs) doc->OnCloseDocument();
}
// The time shown is both fills of an iteration; the counters split it.
BENCHMARK(BM_FilesPaneRefreshBesidePlainWidget)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
