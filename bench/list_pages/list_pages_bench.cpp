// The list pages on 1,000 and then 10,000 items: the many-pin pins page
// and the PWL page (open, click a row, leave) and the subcircuit model page
// (a typed text of that many lines rebuilt into entries). Each tenfold
// step may cost at most 15 times as much: nothing quadratic in filling,
// selecting or splitting.
#include <malloc.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/pins_pages.h"
#include "dialogs/sheets/source_value_pages.h"
#include "dialogs/sheets/subcircuit_pages.h"
#include "dialogs/ui/component_page_forms.h"
#include "platform/qt/qt_property_sheet.h"
#include "schematic/records/schematic_object_data.h"

namespace {

constexpr double kGoalRatio = 15.0;

using vel::PageControls;
using vel::TCPropertySheet;

TCSchematicObjectData ManyPins(size_t count) {
  TCSchematicObjectData record;
  record.componentKind = 19;
  record.objectKind = 70;
  record.SetLabelCount(5);
  record.pins.resize(count);
  for (size_t p = 0; p < count; ++p) {
    record.pins[p].parts.resize(TCSchematicPinData::kComponentPartCount);
    record.pins[p].parts[0].text = "N" + std::to_string(p);
    record.pins[p].parts[1].text = std::to_string(p + 1);
  }
  return record;
}

TCSchematicObjectData PwlSource(size_t count) {
  TCSchematicObjectData record;
  record.componentKind = 25;
  record.modelKind = TCSchematicObjectData::kIndependentSource;
  record.valueC = 27;
  record.sourceData = std::make_unique<TCGeneratorData>();
  record.sourceData->sourceKind = 27;
  for (size_t i = 0; i < count; ++i) {
    record.sourceData->pwl.points.pairs.emplace_back(double(i) * 1e-6, double(i % 7));
  }
  record.SetLabelCount(4);
  record.BuildLabelList();
  return record;
}

TCSchematicObjectData Subcircuit() {
  TCSchematicObjectData record;
  record.modelKind = TCSchematicObjectData::kSubcircuitModel;
  record.SetLabelCount(5);
  record.LabelAt(1).text = "BIG_XN";
  record.model.identity.name = "BIG_XN";
  return record;
}

std::string TypedText(size_t lines) {
  std::string text = ".SUBCKT BIG_XN a b\n";
  for (size_t i = 0; i < lines; ++i) text += "R" + std::to_string(i) + " a b 1k\n";
  return text + ".ENDS";
}

// One run of `page` over `record` on the controls of a headless or a Qt
// sheet: `work` acts on the open page's controls, then the page is left.
double RunMs(vel::TCComponentPage& page, TCSchematicObjectData& record, bool qt,
             const std::function<void(TCPropertySheet&, PageControls&)>& work) {
  const auto start = std::chrono::steady_clock::now();
  page.SetRecord(&record);
  TCPropertySheet sheet("Bench");
  sheet.AddPage(page);
  bool ok = false;
  if (qt) {
    vel::QtPropertySheetDialog dialog(sheet, nullptr);
    if (dialog.Start()) {
      work(sheet, dialog.ControlsForPage(0));
      ok = sheet.PressOk();
    }
  } else {
    vel::InMemorySheetRun run(sheet);
    if (run.Open()) {
      work(sheet, run.Controls(0));
      ok = sheet.PressOk();
    }
  }
  const auto end = std::chrono::steady_clock::now();
  if (!ok) std::fprintf(stderr, "the page was not left with OK\n");
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double ManyPinMs(size_t count, bool qt) {
  TCSchematicObjectData record = ManyPins(count);
  vel::TCSubcircuitPinsLargeDlg page;
  return RunMs(page, record, qt, [count](TCPropertySheet& sheet, PageControls& c) {
    c.SetListSelection(vel::TCSubcircuitPinsLargeDlg::kList, int(count - 2));
    sheet.Command(vel::TCSubcircuitPinsLargeDlg::kList);
  });
}

double PwlMs(size_t count, bool qt) {
  TCSchematicObjectData record = PwlSource(count);
  vel::TCGeneratorPWLVoltDlg page;
  return RunMs(page, record, qt, [count](TCPropertySheet& sheet, PageControls& c) {
    c.SetListSelection(vel::kPwlList, int(count - 2));
    sheet.Command(vel::kPwlList);
  });
}

double ModelTextMs(size_t count, bool qt) {
  TCSchematicObjectData record = Subcircuit();
  const std::string text = TypedText(count);
  vel::TCSubcircuitModelDlg page;
  const double ms = RunMs(page, record, qt, [&text](TCPropertySheet&, PageControls& c) {
    c.SetText(vel::kSubcircuitText, text);
  });
  if (record.model.items.size() != count + 2) std::fprintf(stderr, "the text was not rebuilt\n");
  return ms;
}

// The median over `samples` of the mean time of `cycles` runs each: a small
// case lasts a few milliseconds, so one sample of it is several runs, or a
// single stall of the machine would decide the ratio.
double MedianMs(double (*run)(size_t, bool), size_t count, bool qt, int samples, int cycles) {
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    double total = 0.0;
    for (int cycle = 0; cycle < cycles; ++cycle) total += run(count, qt);
    times.push_back(total / cycles);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  // Freed memory stays with the process, so the figures compare the pages'
  // own work rather than the kernel's first touches of fresh pages.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  QApplication app(argc, argv);
  vel::RegisterComponentPageForms();
  struct Case {
    const char* name;
    double (*run)(size_t, bool);
  };
  const Case cases[] = {{"many-pin page", &ManyPinMs},
                        {"PWL page", &PwlMs},
                        {"model text", &ModelTextMs}};
  bool allMet = true;
  for (const Case& c : cases) {
    for (bool qt : {false, true}) {
      c.run(1000, qt);  // warm-up
      const double small = MedianMs(c.run, 1000, qt, 9, 10);
      const double large = MedianMs(c.run, 10000, qt, 7, 1);
      const double ratio = large / std::max(small, 1e-6);
      const bool met = ratio <= kGoalRatio;
      allMet = allMet && met;
      std::printf("%-14s %-9s 1,000 %9.2f ms   10,000 %9.2f ms   ratio %5.2f (goal <= %.0f) %s\n",
                  c.name, qt ? "Qt" : "headless", small, large, ratio, kGoalRatio,
                  met ? "met" : "NOT MET");
    }
  }
  return allMet ? 0 : 1;
}
