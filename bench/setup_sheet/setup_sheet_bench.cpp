// The setup sheet on a setup whose five name lists hold 1,000 and then
// 10,000 names: open, show every page, OK. Each tenfold step of the lists
// may cost at most 15 times as much (no quadratic filling or selecting).
#include <malloc.h>

#include <QApplication>
#include <QTabWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/setup_sheet/sheet_driver_ui.h"
#include "bench/setup_sheet/tenfold_ratio.h"
#include "platform/qt/qt_property_sheet.h"
#include "simulation/setup/simulation_setup.h"
#include "simulation/setup/ui/setup_page_forms.h"

namespace {

// Headless: the sheet on in-memory controls, every page shown, then OK.
int EveryPageThenOk(vel::TCPropertySheet& sheet) {
  vel::InMemorySheetRun run(sheet);
  if (!run.Open()) return vel::kIdCancel;
  for (size_t tab = 0; tab < sheet.GetPageCount(); ++tab) {
    if (!sheet.SetActivePage(tab)) return vel::kIdCancel;
  }
  return sheet.PressOk() ? vel::kIdOk : vel::kIdCancel;
}

// The same through the program's Qt sheet host, tab by tab as a user
// clicks them.
int EveryTabThenOkInQt(vel::TCPropertySheet& sheet) {
  vel::QtPropertySheetDialog dialog(sheet, nullptr);
  if (!dialog.Start()) return vel::kIdCancel;
  for (int tab = 0; tab < dialog.Tabs()->count(); ++tab) dialog.Tabs()->setCurrentIndex(tab);
  dialog.PressOk();
  return dialog.result() == QDialog::Accepted && sheet.GetResult() == vel::kIdOk ? vel::kIdOk : vel::kIdCancel;
}

void FillNames(TCSpiceNodeList& list, size_t count, const char* prefix) {
  list.Entries.resize(count);
  for (size_t i = 0; i < count; ++i) list.Entries[i].Name = prefix + std::to_string(i);
}

// One showing; the stored names are the lists' last entries, so selecting
// them walks every list to its end.
double OneShowingMs(size_t names, bool qt) {
  int32_t lastPage = 0;
  TCSimulationSetup sheet(lastPage);
  TCAnalysisSetup& a = sheet.Setup;
  a.SpiceOptions.BuildDefaultOptions();
  FillNames(a.SpiceNodes, names, "n");
  FillNames(a.OutputNodes, names, "out");
  FillNames(a.Sources, names, "V");
  FillNames(a.PoleZeroNodes, names, "p");
  FillNames(a.DeviceOutputs, names, "d");
  const std::string last = std::to_string(names - 1);
  a.DC.Source1 = "V" + last;
  a.Noise.InputSource = "V" + last;
  a.Noise.OutputNode = "out" + last;
  a.PoleZero.OutputNegative = "p" + last;
  a.Sensitivity.ACOutput = "out" + last;
  const auto start = std::chrono::steady_clock::now();
  SheetDriverUi ui(qt ? &EveryTabThenOkInQt : &EveryPageThenOk);
  const int result = sheet.DoModal();
  const auto end = std::chrono::steady_clock::now();
  if (result != TCSimulationSetup::kIdOk) std::fprintf(stderr, "the sheet was not accepted\n");
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  // Freed memory stays with the process: every showing then works in
  // memory already mapped, and the figures compare the sheet's own work
  // instead of the kernel's first touches of fresh pages (which jump once
  // the lists outgrow the allocator's small-block limits).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  QApplication app(argc, argv);
  RegisterSimulationSetupForms();
  bool allMet = true;
  for (bool qt : {false, true}) {
    allMet = PrintTenfoldRatio(qt ? "Qt" : "headless", "names", [qt](size_t names) { return OneShowingMs(names, qt); }) &&
             allMet;
  }
  return allMet ? 0 : 1;
}
