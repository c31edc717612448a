// Two figures of the property sheets, each beside its goal:
// - the write-back after OK (a sheet answered at once) on a page of 20,000
//   objects shown in two views, against the same edit on a page holding
//   only the objects a view shows: within 2x;
// - opening the resistor sheet offscreen to its first page, against a bare
//   tabbed QDialog with the same widgets: within 2x.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QTabWidget>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <memory>

#include "dialogs/sheets/component_sheets.h"
#include "dialogs/ui/component_page_forms.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "platform/property_sheet.h"
#include "platform/qt/qt_property_sheet.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

constexpr double kGoalRatio = 2.0;

// Answers every sheet with OK at once, as a user pressing Enter.
class OkAtOnceUi final : public vel::UiServices {
 public:
  vel::MessageAnswer ShowMessage(std::string_view, vel::MessageButtons buttons, vel::MessageIcon,
                                 std::string_view = {}) override {
    return vel::FirstButtonAnswer(buttons);
  }
  void SetStatusText(std::string_view) override {}
  void AddLogLine(std::string_view, std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void Beep() override {}
  int RunPropertySheet(vel::TCPropertySheet& sheet) override {
    vel::InMemorySheetRun run(sheet);
    if (!run.Open()) return vel::kIdCancel;
    ++sheetsRun;
    sheet.PressOk();
    return sheet.GetResult();
  }
  int sheetsRun = 0;
};

// A drawing surface lent to a headless page as a window lends one, so that
// its repaints draw (and cost) what they do in the program: the window's
// image, painted through Qt.
class BenchCanvas final : public vel::SchematicPageCanvas {
 public:
  explicit BenchCanvas(TCSchematicManager* page)
      : page_(page), image_(1600, 1000, QImage::Format_RGB32), surface_(image_) {
    page_->SetPageCanvas(this);
  }
  ~BenchCanvas() override { page_->SetPageCanvas(nullptr); }
  BenchCanvas(const BenchCanvas&) = delete;
  BenchCanvas& operator=(const BenchCanvas&) = delete;
  vel::DrawContext* BeginDrawing() override { return &surface_; }
  void EndDrawing(vel::DrawContext*) override {}
  vel::Rect GetClipBox() const override { return {0, 0, 1600, 1000}; }
  vel::Point GetViewportOrigin() const override { return {0, 0}; }

 private:
  TCSchematicManager* page_;
  QImage image_;
  vel::QtDrawContext surface_;
};

void FillResistors(TCSchematicManager& page, int count) {
  const TCSchematicObjectData resistor =
      vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  constexpr int kColumns = 100;
  for (int i = 0; i < count; ++i) {
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, resistor, 1.0f);
    part->DrawWithParts(nullptr, (i % kColumns) * 96 + 48, (i / kColumns) * 96 + 48, false);
    page.AppendObject(std::move(part));
  }
}

// Seconds per edit of the first resistor of a page of `count` resistors in
// two views; 0 when an edit did not run the resistor's sheet.
double SecondsPerEdit(OkAtOnceUi& ui, int count, int edits) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  TCVelmoranthViewPort* first = doc->GetFirstView();
  // The new page starts with its title block and ground: the resistors
  // come after them.
  const auto firstResistor = int32_t(first->GetManager()->GetObjectCount());
  FillResistors(*first->GetManager(), count);
  TCVelmoranthViewPort* second = doc->OpenPageInNewView(first);
  if (second == nullptr) return 0;
  first->GetManager()->SetView(first);
  second->GetManager()->SetView(second);
  const BenchCanvas firstCanvas(first->GetManager());
  const BenchCanvas secondCanvas(second->GetManager());
  TCSchematicManager& page = *first->GetManager();
  vel::Point body;
  page.SelectObjectAt(firstResistor, false);
  page.GetSelectedItemPosition(body);
  page.DeselectAll(false);
  first->GetManager()->Redraw();
  second->GetManager()->Redraw();
  const int sheetsBefore = ui.sheetsRun;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < edits; ++i) doc->EditObjectAt(first, body.x, body.y, 0);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const bool everyEditRan = ui.sheetsRun - sheetsBefore == edits;
  doc->OnCloseDocument();
  return everyEditRan ? spent.count() / edits : 0;
}

void BM_WriteBackAfterOk(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  OkAtOnceUi ui;
  vel::UiServices* previous = vel::InstallUiServices(&ui);
  // A 1600 x 1000 window shows about 17 x 11 cells of 96 page units.
  constexpr int kInView = 187;
  double large = 0, small = 0;
  for (auto _ : state) {
    large = SecondsPerEdit(ui, 20000, 20);
    small = SecondsPerEdit(ui, kInView, 20);
  }
  vel::InstallUiServices(previous);
  if (large <= 0 || small <= 0) {
    state.SkipWithError("an edit did not run the resistor's sheet");
    std::printf("write-back after OK: an edit did not run the resistor's sheet\n");
    return;
  }
  state.counters["large_ms"] = large * 1e3;
  state.counters["in_view_ms"] = small * 1e3;
  state.counters["ratio"] = small > 0 ? large / small : 0;
  state.counters["goal"] = kGoalRatio;
  std::printf("write-back after OK, 20,000 objects vs in view: %.2fx (goal %.1fx)\n",
              small > 0 ? large / small : 0, kGoalRatio);
}
BENCHMARK(BM_WriteBackAfterOk)->Iterations(1)->Unit(benchmark::kMillisecond);

TCSchematicObjectData ResistorForSheet() {
  return vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
}

// The resistor sheet's forms in a plain tabbed dialog, shown.
double SecondsToOpenBareDialog(int runs) {
  const vel::TCMasterSheet layout(vel::ComponentSheet::kResistor);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    column->addWidget(tabs);
    for (size_t p = 0; p < layout.GetPageCount(); ++p) {
      const vel::TCPropertyPage& page = layout.GetPage(p);
      tabs->addTab(vel::MakePageForm(page.GetTemplateId()).release(),
                   QString::fromStdString(page.GetCaption()));
    }
    column->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    dialog.show();
    QApplication::processEvents();
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

// The resistor sheet opened to its first page on a placed resistor, shown.
double SecondsToOpenResistorSheet(int runs) {
  const TCSchematicObjectData record = ResistorForSheet();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    vel::TCMasterSheet sheet(vel::ComponentSheet::kResistor);
    sheet.Record() = record;
    vel::QtPropertySheetDialog dialog(sheet, nullptr);
    dialog.Start();
    dialog.show();
    QApplication::processEvents();
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

void BM_OpenResistorSheet(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  vel::SetLastSheetPage(vel::SheetGroup::kComponent, 0);
  double sheet = 0, bare = 0;
  for (auto _ : state) {
    SecondsToOpenBareDialog(5);  // warm the style and fonts for both
    bare = SecondsToOpenBareDialog(40);
    sheet = SecondsToOpenResistorSheet(40);
  }
  state.counters["sheet_ms"] = sheet * 1e3;
  state.counters["bare_ms"] = bare * 1e3;
  state.counters["ratio"] = bare > 0 ? sheet / bare : 0;
  state.counters["goal"] = kGoalRatio;
  std::printf("resistor sheet opened vs bare tabbed dialog: %.2fx (goal %.1fx)\n",
              bare > 0 ? sheet / bare : 0, kGoalRatio);
}
BENCHMARK(BM_OpenResistorSheet)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vel::RegisterComponentPageForms();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
