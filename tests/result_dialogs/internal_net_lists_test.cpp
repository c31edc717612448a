// The signal lists of the "Waveform Setup" sheet on a run whose netlist
// ties a part's open pin to ground through a net of the netlister's own:
// no list offers that net, each still offers every other signal, and a row
// picked below it names the signal shown on that row.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/property_sheet.h"
#include "results/model/internal_net_names.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/result_dialogs/engine_runs_fixture.h"
#include "tests/support/scripted_ui_services.h"
#include "waveforms/setup/waveform_prop_sheet.h"

namespace vel::testing {
namespace {

constexpr int kInternalNetTransient = 3;

// R3 hangs from "out" with its other pin open, written as the netlister
// writes such a pin: tied to ground through 1/GMIN on a net of its own.
// That net is met before "low", so a list that leaves it out shows "low"
// and the source's current a row earlier than the record holds them.
constexpr const char* kOpenPinDeck =
    "* divider with an open pin\n"
    "V1 in 0 DC 10\n"
    "R1 in out 1k\n"
    "R3 out _GMIN_NET0 3k\n"
    "R_GMIN_NET0 _GMIN_NET0 0 100G\n"
    "R2 out low 2k\n"
    "R4 low 0 1k\n"
    ".tran 1u 10u\n"
    ".end\n";

class InternalNetListsTest : public EngineRunsTest {
 protected:
  InternalNetListsTest() : savedWaveform_(GetVelmoranthGlobalData().Waveform) {}
  ~InternalNetListsTest() override { GetVelmoranthGlobalData().Waveform = savedWaveform_; }

  void SetUp() override {
    ASSERT_TRUE(RunDeck(kOpenPinDeck));
    TCOutputWaveformData& run = *runs.GetRun(0);
    ASSERT_GE(run.FindRecord(kInternalNetTransient), 0);
    run.LinkRecordsToRuns(&runs);
    graph_.objectKind = TCSchematicObjectData::kGraphObject;
    graph_.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    graph_.waveformHeader->Copy(TransientHeader());
  }

  const TCOutputWaveformDataHeader& TransientHeader() {
    return Record(runs.GetRun(0)->FindRecord(kInternalNetTransient)).Header;
  }
  const std::vector<TCSignal>& Signals() {
    return Record(runs.GetRun(0)->FindRecord(kInternalNetTransient)).Signals;
  }
  // The sheet opened on page `page` of the graph, `script` driving it.
  bool EditOn(size_t page, std::function<int(TCPropertySheet&, InMemorySheetRun&)> script) {
    GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = int32_t(page);
    ui_.QueueSheet([script](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      return script(sheet, run);
    });
    return EditGraphSettings(graph_, runs);
  }

  ScriptedUiServices ui_;
  TCSchematicObjectData graph_;

 private:
  TCWaveformData savedWaveform_;
};

TEST_F(InternalNetListsTest, NoListOffersTheNetlistersOwnNetAndARowNamesItsSignal) {
  using SignalPage = TCWaveformPropSignalSetup;
  using CalculatorPage = TCWaveformCalculatorPropPage;
  // The record as the engine wrote it: the net is there, with a signal
  // after it.
  std::vector<std::string> offered;
  std::vector<int32_t> offeredIndex;
  int internalAt = -1;
  for (size_t i = 0; i < Signals().size(); ++i) {
    if (IsNetlisterInternalNet(Signals()[i].Name)) {
      internalAt = int(i);
      continue;
    }
    offered.push_back(Signals()[i].Name);
    offeredIndex.push_back(int32_t(i));
  }
  ASSERT_GE(internalAt, 0) << "the engine wrote the tie's net";
  ASSERT_LT(size_t(internalAt) + 1, Signals().size()) << "a signal follows it";
  const int rowAfter = internalAt;  // the row of the first signal after it
  ASSERT_LT(size_t(rowAfter), offered.size());
  ASSERT_GE(runs.MathFunctions.size(), CalculatorPage::kRows);

  struct List {
    const char* name;
    size_t page;
    int id;
    // The signal index the sheet kept for the list's pick, read after OK.
    std::function<int32_t()> picked;
  };
  std::vector<List> lists = {
      {"the signals page's signal list", SignalPage::kPageIndex, SignalPage::kSignalList,
       [this] { return graph_.waveformHeader->SelectedSignal; }},
  };
  for (size_t r = 0; r < CalculatorPage::kRows; ++r) {
    const CalculatorPage::RowIds& ids = CalculatorPage::kRowIds[r];
    lists.push_back({"a calculator row's signal A", CalculatorPage::kPageIndex, ids.signalA,
                     [this, r] { return runs.MathFunctions[r].SignalA; }});
    lists.push_back({"a calculator row's signal B", CalculatorPage::kPageIndex, ids.signalB,
                     [this, r] { return runs.MathFunctions[r].SignalB; }});
  }
  for (const List& list : lists) {
    SCOPED_TRACE(std::string(list.name) + " " + std::to_string(list.id));
    // Every pick of the list, the rows either side of the net's place
    // among them.
    for (const int row : {rowAfter - 1, rowAfter, int(offered.size()) - 1}) {
      SCOPED_TRACE(row);
      ASSERT_TRUE(EditOn(list.page, [&](TCPropertySheet& sheet, InMemorySheetRun& run) {
        InMemoryControls& c = run.ActiveControls();
        std::vector<std::string> shown;
        for (const auto& cells : c.ListRows(list.id)) shown.push_back(cells.at(0));
        EXPECT_EQ(shown, offered);
        c.SetListSelection(list.id, row);
        sheet.Command(list.id);
        EXPECT_TRUE(sheet.PressOk());
        return kIdOk;
      }));
      EXPECT_EQ(list.picked(), offeredIndex[size_t(row)]) << offered[size_t(row)];
    }
  }
}

// A signal kept from before whose row is gone (the net itself) is shown as
// no row rather than as the row that now holds another signal.
TEST_F(InternalNetListsTest, AChoiceOfTheNetItselfSelectsNoRow) {
  int32_t internalAt = -1;
  for (size_t i = 0; i < Signals().size(); ++i) {
    if (IsNetlisterInternalNet(Signals()[i].Name)) internalAt = int32_t(i);
  }
  ASSERT_GE(internalAt, 0);
  graph_.waveformHeader->SelectedSignal = internalAt;
  runs.MathFunctions.at(0).SignalA = internalAt;
  runs.MathFunctions.at(0).SignalB = internalAt;
  struct Shown {
    size_t page;
    int id;
  };
  const Shown lists[] = {
      {TCWaveformPropSignalSetup::kPageIndex, TCWaveformPropSignalSetup::kSignalList},
      {TCWaveformCalculatorPropPage::kPageIndex, TCWaveformCalculatorPropPage::kRowIds[0].signalA},
      {TCWaveformCalculatorPropPage::kPageIndex, TCWaveformCalculatorPropPage::kRowIds[0].signalB},
  };
  for (const Shown& list : lists) {
    SCOPED_TRACE(list.id);
    EditOn(list.page, [&](TCPropertySheet& sheet, InMemorySheetRun& run) {
      EXPECT_EQ(run.ActiveControls().GetListSelection(list.id), -1);
      sheet.PressCancel();
      return kIdCancel;
    });
  }
}

}  // namespace
}  // namespace vel::testing
