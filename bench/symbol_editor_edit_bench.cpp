// Editing a symbol: one run each, the figures are the ratios the counters
// print.
//
// BM_PinsDialogOnLargeSymbol: "Pins" on a page of 2,000 pins, opened and
// then clicked on ten rows, beside filling the same list control with the
// same texts ten times. Goal: at most 2 times.
//
// BM_PasteClickWithManyObjects: one click in paste mode with 1,000 pasted
// objects (the drop and the paste of the next copy) beside one plain
// paste of the same objects onto a page in the state the click starts
// from (one copy already hanging there). Goal: at most 2.5 times.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/property_sheet.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/headless_symbol_editor_view.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_pin_dialogs.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

double EditBenchSeconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// `count` left pins in a column, each numbered as the page numbers them.
void DrawPins(TCSchematicManager& page, int count) {
  for (int i = 0; i < count; ++i) {
    const int32_t index = page.AddObjectFromBuiltin(10);
    TCSchematicObject& pin = page.GetObjectAt(size_t(index));
    page.NumberNewSymbolPin(pin);
  }
}

void BM_PinsDialogOnLargeSymbol(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  constexpr int kPins = 2000;
  constexpr int kClicks = 10;
  vel::testing::RecordingPageView view;
  std::unique_ptr<TCSchematicManager> page = TCSymbolEditorViewPort::NewSymbolPage();
  page->SetView(&view);
  DrawPins(*page, kPins);
  double dialog = 0;
  double fills = 0;
  // One opening untimed first: the code and the page's texts are in
  // memory for both measurements alike.
  {
    vel::TCSymbolEditorPinsDlg warm;
    warm.Page().TakeCopyOf(*page, &view);
    vel::InMemorySheetRun run(warm);
    run.Open();
    warm.PressCancel();
  }
  for (auto _ : state) {
    vel::TCSymbolEditorPinsDlg pins;
    pins.Page().TakeCopyOf(*page, &view);
    vel::InMemorySheetRun run(pins);
    auto start = std::chrono::steady_clock::now();
    run.Open();
    vel::InMemoryControls& controls = run.ActiveControls();
    for (int click = 1; click <= kClicks; ++click) {
      controls.SetListSelection(vel::pin_dialog::kPinList, click * 150);
      pins.Command(vel::pin_dialog::kPinList);
    }
    dialog = EditBenchSeconds(start);

    // The same texts put into the same kind of list ten times.
    const std::vector<vel::PageControls::ListRow> rows = controls.ListRows(vel::pin_dialog::kPinList);
    vel::InMemoryControls bare;
    start = std::chrono::steady_clock::now();
    for (int fill = 0; fill < kClicks; ++fill) {
      std::vector<vel::PageControls::ListRow> copy = rows;
      bare.SetListRows(vel::pin_dialog::kPinList, copy);
    }
    fills = EditBenchSeconds(start);
    pins.PressCancel();
  }
  page->SetView(nullptr);
  state.counters["dialog ms"] = dialog * 1e3;
  state.counters["ten fills ms"] = fills * 1e3;
  state.counters["vs ten fills (max 2)"] = dialog / fills;
}
BENCHMARK(BM_PinsDialogOnLargeSymbol)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PasteClickWithManyObjects(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  constexpr int kObjects = 1000;
  HeadlessSymbolEditorTemplate editors;
  TCSymbolEditorDoc* doc = editors.OpenNewDocument();
  TCSymbolEditorViewPort* view = doc != nullptr ? doc->GetFirstView() : nullptr;
  if (view == nullptr) {
    state.SkipWithError("no editor view");
    return;
  }
  // The clipboard holds 1,000 pins.
  {
    vel::testing::RecordingPageView source;
    std::unique_ptr<TCSchematicManager> drawn = TCSymbolEditorViewPort::NewSymbolPage();
    drawn->SetView(&source);
    DrawPins(*drawn, kObjects);
    drawn->SelectAll();
    GetSymbolEditorClipboard().Copy(drawn.get());
    drawn->SetView(nullptr);
  }
  double click = 0;
  double paste = 0;
  for (auto _ : state) {
    view->SetEditMode(doc->PasteClipboard(view, 200, 200));
    auto start = std::chrono::steady_clock::now();
    view->SetEditMode(doc->DropPaste(view, 0, 1, 264, 200));
    click = EditBenchSeconds(start);


    // The page the click starts from, in a window of the same kind: the
    // pasted objects hanging on it.
    TCSymbolEditorDoc* other = editors.OpenNewDocument();
    TCSchematicManager* target = other != nullptr ? other->GetFirstView()->GetManager() : nullptr;
    if (target == nullptr) {
      state.SkipWithError("no second editor view");
      return;
    }
    GetSymbolEditorClipboard().PasteAtZoom(target, target->GetZoom(), 200, 200, "*");
    start = std::chrono::steady_clock::now();
    GetSymbolEditorClipboard().PasteAtZoom(target, target->GetZoom(), 264, 200, "*");
    paste = EditBenchSeconds(start);
    other->OnCloseDocument();
  }
  state.counters["click ms"] = click * 1e3;
  state.counters["paste ms"] = paste * 1e3;
  state.counters["vs one paste (max 2.5)"] = click / paste;
  doc->OnCloseDocument();
}
BENCHMARK(BM_PasteClickWithManyObjects)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
