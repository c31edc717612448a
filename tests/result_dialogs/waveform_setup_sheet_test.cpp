// The "Waveform Setup" sheet driven through its pages as a user would, on
// runs whose AC and transient records are built here.

#include "waveforms/setup/waveform_prop_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/result_dialogs/waveform_setup_fixture.h"

namespace vel::testing {
namespace {

using Graph = TCWaveformPropGraphSetup;
using Signals = TCWaveformPropSignalSetup;
using Options = TCWaveformOptionsPropPage;

// "10u" as the value parser reads it: the double the pages must store.
double TenMicro() {
  double value = 0;
  EXPECT_TRUE(ParseValueFromWindow("10u", value));
  // The comparison is exact on purpose. A value that had passed through a float would differ from
  // the double 1e-5, and callers use this result to catch that.
  EXPECT_EQ(value, 1e-5);
  return value;
}

TEST(WaveformTickCounts, RangesOverDivisionsAreHeldToThePlot) {
  struct Case {
    double max, min, div;
    int pixels;
    int32_t ticks;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The span is taken without its sign, so 1 to -1 and -1 to 1 both give 2 / 0.5 = 4. A span of
  // 1e12 over 1e-3 would be 1e15 ticks and is held to the 300 pixels, or to 10000 when the pixel
  // count is 0. A zero span, a zero division, a NaN limit and a quotient below one (0.4 / 0.5)
  // each give 1.
  const Case cases[] = {
      {1.0, -1.0, 0.5, 300, 4},  {-1.0, 1.0, 0.5, 300, 4},  {180, 180, 30, 300, 1},
      {1e12, 0, 1e-3, 300, 300}, {1e12, 0, 1e-3, 0, 10000}, {nan, 0, 1, 300, 1},
      {1, 0, 0, 300, 1},         {0.4, 0, 0.5, 300, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Graph::TickCount(c.max, c.min, c.div, c.pixels), c.ticks) << c.max << " " << c.min << " " << c.div;
  }
}

TEST_F(WaveformSetupSheetTest, OpensOnTheRememberedPageAndSwitchesFromAcToTransient) {
  // Cleared so that the value found at the end can have come from nowhere but the typed text.
  Record(kAcPlot).Header.XMax = 0.0;
  const bool ok = Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    EXPECT_EQ(sheet.GetCaption(), "Waveform Setup");
    EXPECT_EQ(sheet.GetActiveIndex(), 1u);
    InMemoryControls& c = run.ActiveControls();
    EXPECT_TRUE(c.IsEnabled(1300));
    EXPECT_TRUE(c.IsEnabled(1303));
    EXPECT_FALSE(c.IsEnabled(1299)) << "no DC record";
    EXPECT_FALSE(c.IsEnabled(1305)) << "pole-zero has its own dialog";
    // Automatic scales: limits read-only.
    EXPECT_TRUE(c.IsReadOnly(Graph::kMagMax));
    // A manual x range typed for AC, then the switch to transient.
    Click(sheet, c, {Graph::kXAuto, Graph::kXManual}, Graph::kXManual);
    EXPECT_FALSE(c.IsReadOnly(Graph::kXMax));
    c.SetText(Graph::kXMax, "10u");
    Click(sheet, c, {1299, 1300, 1301, 1303}, 1303);
    // The fixture sets no x limit, so the transient header still has its initial 1.0. Seeing it
    // here shows that the "10u" typed for AC was not carried over. The expected text goes through
    // the page's own formatter, so the check does not depend on how numbers are written.
    EXPECT_EQ(c.GetText(Graph::kXMax), SetWindowValueText(1.0)) << "the transient record's own limits";
    // A plot type without a record: the header stays on transient.
    c.SetEnabled(1301, true);
    Click(sheet, c, {1299, 1300, 1301, 1303}, 1301);
    // The handler puts the check back on the plot that is really shown, so the radios cannot
    // disagree with the header.
    EXPECT_TRUE(c.GetCheck(1303));
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  });
  ASSERT_TRUE(ok);
  // The AC settings stayed with the AC record, exactly as typed.
  EXPECT_EQ(Record(kAcPlot).Header.XManualScale, 1);
  // The switch to transient must have stored the typed limit, since the AC limits were no longer
  // on the page when OK was pressed.
  EXPECT_EQ(Record(kAcPlot).Header.XMax, TenMicro());
  EXPECT_NE(Record(kAcPlot).Header.XMax, double(float(1e-5))) << "no trip through single precision";
  EXPECT_EQ(graph.waveformHeader->PlotType, kTransientPlot);
  // The graph's captions follow the plot switch as well: label 2 takes the record's plot name and
  // label 1 its hint text.
  EXPECT_EQ(graph.LabelAt(2).text, "Transient Analysis");
  EXPECT_EQ(graph.LabelAt(1).text, "Mon Dec 14 2026");
}

TEST_F(WaveformSetupSheetTest, TicksColoursAndTypedValuesAreStoredSoundly) {
  graph.waveformHeader->BackgroundColour = vel::Color(0x123456);  // no row of the table
  graph.waveformHeader->GridColour = vel::Color(0x00FF00);
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    // A colour missing from the table is shown as row 0. Nothing is picked in this list, so OK has
    // to leave 0x123456 alone instead of storing whatever the marker row holds.
    EXPECT_EQ(c.GetListSelection(Graph::kBackground), 0) << "the marker row";
    EXPECT_EQ(c.ListRows(Graph::kBackground).size(), 158u);
    Click(sheet, c, {Graph::kMagAuto, Graph::kMagManual}, Graph::kMagManual);
    c.SetText(Graph::kMagMax, "1");
    c.SetText(Graph::kMagMin, "-1");
    c.SetText(Graph::kMagDiv, "0.5");
    Click(sheet, c, {Graph::kPhaseAuto, Graph::kPhaseManual}, Graph::kPhaseManual);
    c.SetText(Graph::kPhaseMax, "90");
    // Equal limits are a legal entry. The span of 0 must give one division, not zero.
    c.SetText(Graph::kPhaseMin, "90");
    // Grid: the row below white's first row (black).
    c.SetListSelection(Graph::kGrid, 2);
    sheet.Command(Graph::kGrid);
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  const TCOutputWaveformDataHeader& h = *graph.waveformHeader;
  // The span from -1 to 1 is 2, and 2 / 0.5 gives 4 divisions.
  EXPECT_EQ(h.MagnitudeDivisionsSetting, 4);
  EXPECT_EQ(h.PhaseDivisionsSetting, 1);
  EXPECT_EQ(h.BackgroundColour.ref, 0x123456u) << "the marker is never stored";
  EXPECT_EQ(h.GridColour.ref, 0x000000u);
  EXPECT_EQ(h.MagnitudeMin, -1.0);
}

TEST_F(WaveformSetupSheetTest, WideRangesOverTinyDivisionsAreClamped) {
  // The tick limit comes from this rectangle. The magnitude axis uses its 300 and not its 400, so
  // the two sides differ to expose a mix-up.
  graph.waveformHeader->PlotRect = {0, 0, 400, 300};
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    Click(sheet, c, {Graph::kMagAuto, Graph::kMagManual}, Graph::kMagManual);
    c.SetText(Graph::kMagMax, "1e12");
    c.SetText(Graph::kMagMin, "0");
    c.SetText(Graph::kMagDiv, "1m");
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  // 1e12 over 1m asks for 1e15 divisions, far more than a 32-bit count can hold, so the limit has
  // to apply before the number is stored.
  EXPECT_EQ(graph.waveformHeader->MagnitudeDivisionsSetting, 300);
}

TEST_F(WaveformSetupSheetTest, SignalEditsOutliveCancel) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 2;
  graph.waveformHeader->SelectedSignal = 2;  // "out", which has a phase
  const bool ok = Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    EXPECT_EQ(sheet.GetActiveIndex(), 2u);
    InMemoryControls& c = run.ActiveControls();
    EXPECT_EQ(c.ListRows(Signals::kRunList).size(), 1u);
    EXPECT_EQ(c.ListRows(Signals::kSignalList).size(), 3u);
    EXPECT_TRUE(c.IsEnabled(Signals::kPhaseDegrees));
    c.SetCheck(Signals::kPhaseDegrees, true);
    // Real radio buttons would exclude each other. Checking both here pins down which one the page
    // prefers when it reads them.
    c.SetCheck(Signals::kPhaseRadians, true);
    c.SetCheck(Signals::kMagnitudeDb, true);
    c.SetText(Signals::kMagGain, "0");
    c.SetText(Signals::kXGain, "2");
    c.SetText(Signals::kMagOffset, "10u");
    // A colour picked is kept at once.
    c.SetListSelection(Signals::kMagColour, 40);
    sheet.Command(Signals::kMagColour);
    // Moving to the next page stores the signal.
    EXPECT_TRUE(sheet.SetActivePage(3));
    // "in" has no phase: its phase boxes are off.
    EXPECT_TRUE(sheet.SetActivePage(2));
    // The controls fetched before the page change are used again here, as the page keeps the same
    // set when it is left and reopened.
    c.SetListSelection(Signals::kSignalList, 1);
    sheet.Command(Signals::kSignalList);
    EXPECT_FALSE(c.IsEnabled(Signals::kPhaseDegrees));
    EXPECT_TRUE(c.IsReadOnly(Signals::kPhaseGain));
    // Cancel throws away the sheet's copy of the graph, including the signal just picked. The
    // signal edits were written into the run's record when the page was left, so they remain.
    sheet.PressCancel();
    return kIdCancel;
  });
  EXPECT_FALSE(ok);
  const TCSignal& out = Record(kAcPlot).Signals[2];
  EXPECT_EQ(out.PhaseDisplay, 1) << "radians wins when both are checked";
  EXPECT_EQ(out.MagnitudeDisplay, 1);
  EXPECT_EQ(out.MagnitudeGain, 1.0) << "a gain of 0 becomes 1";
  // The x gain of "out" is kept in Gain2, separate from the magnitude gain that was forced to 1
  // above.
  EXPECT_EQ(out.Gain2, 2.0);
  EXPECT_EQ(out.MagnitudeOffset, TenMicro());
  EXPECT_EQ(out.MagnitudeColour.ref, 0x00FF00u);
  EXPECT_EQ(graph.waveformHeader->SelectedSignal, 2) << "Cancel drops the record copy";
}

// A second run, the first one's copy under its own name.
void AddSecondRun(TCWaveformDataRuns& runs) {
  runs.SetRunCount(2);
  // Fetched after the run count has grown, so the reference points into the final list.
  TCOutputWaveformData& second = *runs.GetRun(1);
  second.RunName = "Second Run";
  second.Records = runs.GetRun(0)->Records;
  // The copied records belong to another run now, so they are rebound and linked again, in the
  // same order as in the fixture.
  second.RebindRecords();
  second.LinkRecordsToRuns(&runs);
}

TEST_F(WaveformSetupSheetTest, RunsAreShownOrHiddenWholeAndTheRunLeftKeepsItsChoice) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 2;
  AddSecondRun(runs);
  // The sheet finds the run to select by this name, so it must match a RunName exactly.
  runs.SelectedRunName = "Second Run";
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    EXPECT_EQ(c.ListRows(Signals::kRunList).size(), 2u);
    // An expectation does not stop the script, and ASSERT cannot be used in a lambda that returns
    // a value. Leaving by hand avoids working on a row that is not there.
    if (c.ListRows(Signals::kRunList).size() != 2u) return kIdCancel;
    EXPECT_EQ(c.GetListSelection(Signals::kRunList), 1) << "the run chosen last";
    EXPECT_TRUE(c.GetCheck(Signals::kDisplayThisRun));
    // Hiding acts on all records of the selected run, not just the AC one, and leaves the other
    // run untouched, as the two loops check.
    sheet.Command(Signals::kHideAllRecords);
    EXPECT_FALSE(c.GetCheck(Signals::kDisplayThisRun));
    for (const auto& record : runs.GetRun(1)->Records) EXPECT_EQ(record.Header.DisplayThisRun, 0);
    for (const auto& record : runs.GetRun(0)->Records) EXPECT_EQ(record.Header.DisplayThisRun, 1);
    // Back to the first run: the second one's record keeps the choice.
    c.SetListSelection(Signals::kRunList, 0);
    sheet.Command(Signals::kRunList);
    // Picking a run changes the shared selection at once, without waiting for OK.
    EXPECT_EQ(runs.SelectedRunName, "Nominal Run");
    EXPECT_EQ(c.GetListSelection(Signals::kRunList), 0);
    EXPECT_EQ(Record(kAcPlot).Header.DisplayThisRun, 1);
    const auto& left = runs.GetRun(1)->Records[size_t(kAcPlot)].Header;
    EXPECT_EQ(left.DisplayThisRun, 0);
    EXPECT_EQ(left.SelectedRun, 0);
    // The run selected now is the first, so this button affects that run. The second run was
    // hidden before and its AC record was checked after the switch.
    sheet.Command(Signals::kDisplayAllRecords);
    EXPECT_TRUE(c.GetCheck(Signals::kDisplayThisRun));
    for (const auto& record : runs.GetRun(0)->Records) EXPECT_EQ(record.Header.DisplayThisRun, 1);
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  // OK copies the final choice into the graph: row 0, and shown, because the hidden flag stayed
  // behind with the second run.
  EXPECT_EQ(graph.waveformHeader->SelectedRun, 0);
  EXPECT_EQ(graph.waveformHeader->DisplayThisRun, 1);
}

TEST_F(WaveformSetupSheetTest, HidingALaterRunLeavesTheFirstRunShown) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 2;
  AddSecondRun(runs);
  runs.SelectedRunName = "Second Run";
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    EXPECT_EQ(c.GetListSelection(Signals::kRunList), 1);
    // No command follows the change, so the flag is picked up when OK reads the page's controls.
    c.SetCheck(Signals::kDisplayThisRun, false);
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  EXPECT_EQ(runs.GetRun(1)->Records[size_t(kAcPlot)].Header.DisplayThisRun, 0);
  // The sheet edits one header for the graph while the flag belongs to the selected run. Storing
  // the graph's AC settings back into the first run must not carry the second run's 0 with it.
  EXPECT_EQ(Record(kAcPlot).Header.DisplayThisRun, 1);
}

TEST_F(WaveformSetupSheetTest, ARunListCutShortSelectsNoRunAndAChangeCountsNoneAsTheFirst) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 2;
  AddSecondRun(runs);
  // A third run whose records stop before the AC one.
  runs.SetRunCount(3);
  TCOutputWaveformData& third = *runs.GetRun(2);
  third.RunName = "Third Run";
  // The AC slot is 1, so one record is left and the AC record is missing. The listing stops at
  // this run.
  third.Records.resize(size_t(kAcPlot));
  // This run does get listed, yet it is not selected below, because the selection is made only
  // when the listing reaches the last run.
  runs.SelectedRunName = "Second Run";
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    const auto listed = c.ListRows(Signals::kRunList);
    EXPECT_EQ(listed.size(), 2u);
    // Row 1 is read next, so the script has to leave if the list is shorter.
    if (listed.size() != 2u) return kIdCancel;
    EXPECT_EQ(listed[1].at(0), "Second Run");
    EXPECT_EQ(c.GetListSelection(Signals::kRunList), -1) << "the listing did not reach the last run";
    EXPECT_EQ(c.ListRows(Signals::kSignalList).size(), 3u) << "the first run's signals";
    // The command arrives with no row selected. The page treats -1 as row 0, which makes "Nominal
    // Run" the selected run while the list itself still shows no selection.
    sheet.Command(Signals::kRunList);
    EXPECT_EQ(runs.SelectedRunName, "Nominal Run");
    EXPECT_EQ(c.GetListSelection(Signals::kRunList), -1);
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  EXPECT_EQ(graph.waveformHeader->SelectedRun, 0);
}

TEST_F(WaveformSetupSheetTest, TheDisplayThisRunCheckIsStoredInTheGraph) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 2;
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    EXPECT_TRUE(c.GetCheck(Signals::kDisplayThisRun));
    // With a single run, the graph header and the flag speak of the same run, so the unchecked box
    // has to reach the graph as well.
    c.SetCheck(Signals::kDisplayThisRun, false);
    // The signal list's text renames the chosen signal.
    c.SetText(Signals::kSignalList, "freq");
    EXPECT_TRUE(sheet.SetActivePage(3));
    // Leaving the page has already written the new name into the run's record, before OK.
    EXPECT_EQ(Record(kAcPlot).Signals[0].Name, "freq");
    // The list is filled again after a rename, otherwise its row would still read "frequency".
    EXPECT_EQ(c.ListRows(Signals::kSignalList).at(0).at(0), "freq");
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  EXPECT_EQ(graph.waveformHeader->DisplayThisRun, 0);
}

TEST_F(WaveformSetupSheetTest, OptionsArePublishedOnlyByOkAndDigitsOutOfRangeAreIgnored) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 4;
  struct Case {
    const char* digits;
    unsigned expected;
  };
  // 0 and 13 lie outside the accepted range and leave the count at 6, while 9 is taken.
  for (const Case& d : {Case{"0", 6}, Case{"13", 6}, Case{"9", 9}}) {
    // Set back on each pass, so that an ignored entry shows up as 6 and not as the result of the
    // pass before.
    SetSignificantDigits(6);
    ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
      InMemoryControls& c = run.ActiveControls();
      EXPECT_EQ(c.GetText(Options::kXMajor), "10");
      c.SetText(Options::kDigits, d.digits);
      // Entered together with the digits to show that a refused digit count does not hold back the
      // other options on the page.
      c.SetText(Options::kMagMajor, "7");
      EXPECT_TRUE(sheet.PressOk());
      return kIdOk;
    }));
    EXPECT_EQ(GetSignificantDigits(), d.expected) << d.digits;
    // The options reach the graph as well as the global settings: 7 major divisions typed on this
    // page become the graph's magnitude divisions.
    EXPECT_EQ(graph.waveformHeader->MagnitudeDivisionsSetting, 7);
  }
  // Cancel publishes nothing.
  const TCWaveformData before = GetVelmoranthGlobalData().Waveform;
  Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    run.ActiveControls().SetText(Options::kSnap, "42");
    // Leaving the options page makes it give up its entries, which is the moment a value could
    // slip into the global settings too early.
    EXPECT_TRUE(sheet.SetActivePage(0));
    sheet.PressCancel();
    return kIdCancel;
  });
  EXPECT_EQ(GetVelmoranthGlobalData().Waveform, before);
  // The last page is remembered even after Cancel, unlike the options.
  EXPECT_EQ(GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage], 0);
}

TEST_F(WaveformSetupSheetTest, AGraphWithoutItsRecordAsksForARun) {
  // No record built by the fixture has type 20, so the graph has nothing to be edited against.
  graph.waveformHeader->PlotType = 20;
  EXPECT_FALSE(EditGraphSettings(graph, runs));
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Error");
  EXPECT_EQ(ui.logLines[0].text, "No waveform data, run a simulation first.");
  // The message replaces the sheet. No script was queued either, so opening one would have had
  // nothing to drive it.
  EXPECT_TRUE(ui.sheetCaptions.empty());
}

TEST_F(WaveformSetupSheetTest, NoRunsAtAllAsksForARunWithoutOpeningTheSheet) {
  // Taken before the call to show that turning the request down leaves the graph as it was.
  const int32_t plotBefore = graph.waveformHeader->PlotType;
  TCWaveformDataRuns empty;
  EXPECT_FALSE(EditGraphSettings(graph, empty));
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Error");
  EXPECT_EQ(ui.logLines[0].text, "No waveform data, run a simulation first.");
  EXPECT_TRUE(ui.sheetCaptions.empty());
  EXPECT_EQ(graph.waveformHeader->PlotType, plotBefore);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

using Calculator = TCWaveformCalculatorPropPage;

TEST_F(WaveformSetupSheetTest, CalculatorRowsAreStoredAndTheGraphMovesToTheCalculatorRecord) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 3;
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    EXPECT_EQ(sheet.GetActiveIndex(), 3u);
    InMemoryControls& c = run.ActiveControls();
    // Row 1 is edited and read back from MathFunctions[1], so rows and stored entries have to
    // share their index.
    const auto& row = Calculator::kRowIds[1];
    EXPECT_EQ(c.ListRows(row.signalA).size(), 3u);
    EXPECT_TRUE(c.GetCheck(Calculator::kUseSignalsPage));
    EXPECT_FALSE(c.IsEnabled(1303)) << "types wait for this page's setup";
    c.SetListSelection(row.signalA, 2);
    c.SetListSelection(row.function, 1);
    c.SetCheck(row.magnitude, true);
    // Choosing the calculator setup is what frees the plot type radios. They were disabled while
    // the signals setup was in force.
    Click(sheet, c, {Calculator::kUseSignalsPage, Calculator::kUseCalculatorPage}, Calculator::kUseCalculatorPage);
    EXPECT_TRUE(c.IsEnabled(1303));
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  const TCMathFunctionData& second = runs.MathFunctions[1];
  EXPECT_EQ(second.SignalA, 2);
  EXPECT_EQ(second.FunctionCode, 1);
  // A checked magnitude box is stored as 0 and an unchecked phase box as -1, so 0 must not be read
  // as "off" here.
  EXPECT_EQ(second.MagnitudeDisplay, 0);
  EXPECT_EQ(second.PhaseDisplay, -1);
  // The plot the calculator takes its signals from is kept in the first entry, although the edited
  // row is the second.
  EXPECT_EQ(runs.MathFunctions[0].SourcePlotType, kAcPlot);
  // The graph leaves AC for type 12, which is the calculator's own record and the slot read below.
  EXPECT_EQ(graph.waveformHeader->PlotType, 12);
  // The calculator record took the AC record's signals.
  ASSERT_EQ(Record(12).Signals.size(), 3u);
  EXPECT_EQ(Record(12).Signals[2].Name, "out");
}

TEST_F(WaveformSetupSheetTest, TooFewCalculatorRowsDisableTheirControls) {
  // Two entries are fewer than the page has rows. The page then turns off the controls of row 0
  // too, although an entry for that row exists.
  runs.MathFunctions.resize(2);
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 3;
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    EXPECT_FALSE(c.IsEnabled(Calculator::kRowIds[0].function));
    EXPECT_FALSE(c.IsEnabled(Calculator::kUseCalculatorPage));
    // Sent although the radio is disabled, to show that the handler itself copes with the short
    // list. The sheet stays open and the graph stays on AC.
    sheet.Command(Calculator::kUseCalculatorPage);
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  EXPECT_EQ(graph.waveformHeader->PlotType, kAcPlot);
}

TEST_F(WaveformSetupSheetTest, TooFewCalculatorRowsKeepTheGraphPageOffTheCalculator) {
  // The same shortage as in the test before, met this time from the graph page, which offers the
  // calculator as a plot type.
  runs.MathFunctions.resize(2);
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    EXPECT_EQ(sheet.GetActiveIndex(), size_t(Graph::kPageIndex));
    InMemoryControls& c = run.ActiveControls();
    EXPECT_FALSE(c.IsEnabled(Graph::kCalculatorRadio));
    // A click that still arrives leaves the radios on the plot shown.
    c.SetEnabled(Graph::kCalculatorRadio, true);
    Click(sheet, c, {1300, 1303, Graph::kCalculatorRadio}, Graph::kCalculatorRadio);
    // The handler refuses the switch and restores the AC check, so what the user sees matches the
    // plot type that OK stores.
    EXPECT_TRUE(c.GetCheck(1300));
    EXPECT_FALSE(c.GetCheck(Graph::kCalculatorRadio));
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  EXPECT_EQ(graph.waveformHeader->PlotType, kAcPlot);
}

TEST_F(WaveformSetupSheetTest, TheCalculatorRadioNeedsTheCalculatorRecord) {
  // Rules out the other reason for a disabled radio, so the result below can be blamed on the
  // missing record alone.
  ASSERT_GE(runs.MathFunctions.size(), Graph::kCalculatorRows);
  // Resizing to the calculator's slot number leaves that slot just past the end. The earlier
  // slots, including AC, remain.
  runs.GetRun(0)->Records.resize(size_t(Graph::kCalculatorPlot));
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    EXPECT_FALSE(c.IsEnabled(Graph::kCalculatorRadio));
    c.SetEnabled(Graph::kCalculatorRadio, true);
    Click(sheet, c, {1300, 1303, Graph::kCalculatorRadio}, Graph::kCalculatorRadio);
    EXPECT_TRUE(c.GetCheck(1300));
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  EXPECT_EQ(graph.waveformHeader->PlotType, kAcPlot);
}

TEST_F(WaveformSetupSheetTest, WithItsRecordAndRowsTheCalculatorRadioIsOffered) {
  ASSERT_GE(runs.MathFunctions.size(), Graph::kCalculatorRows);
  // The slot number is an index, so the list must be longer than it. Together with the row count
  // this is the full condition for the radio, and the two tests before each break one half.
  ASSERT_GT(runs.GetRun(0)->Records.size(), size_t(Graph::kCalculatorPlot));
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    EXPECT_TRUE(run.ActiveControls().IsEnabled(Graph::kCalculatorRadio));
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

using GraphPage = TCWaveformPropGraphSetup;
using SignalPage = TCWaveformPropSignalSetup;

class WaveformSetupRunFlagsTest : public WaveformSetupSheetTest {
 protected:
  // The second run hidden on the Signals page, then `radio` clicked on the
  // Graph page and OK pressed.
  void HideSecondRunThenSwitchPlot(int radio) {
    GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 2;
    AddSecondRun(runs);
    runs.SelectedRunName = "Second Run";
    // A failed assertion leaves this helper only, and the test that called it goes on to its own
    // checks.
    ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
      InMemoryControls& signals = run.ActiveControls();
      EXPECT_EQ(signals.GetListSelection(SignalPage::kRunList), 1);
      // The unchecked box is read when the page is left on the next step, so the second run's flag
      // is stored before the plot switch starts.
      signals.SetCheck(SignalPage::kDisplayThisRun, false);
      EXPECT_TRUE(sheet.SetActivePage(GraphPage::kPageIndex));
      InMemoryControls& graphPage = run.ActiveControls();
      // The switch first puts the current settings back into the first run's AC record and then
      // loads the new plot. The header being put back carries the second run's hidden flag, and
      // that must not end up in the first run.
      Click(sheet, graphPage, {1300, 1303, GraphPage::kCalculatorRadio}, radio);
      // The AC settings went back into the first run's AC record, its own
      // display flag kept.
      EXPECT_EQ(Record(kAcPlot).Header.DisplayThisRun, 1);
      EXPECT_TRUE(sheet.PressOk());
      return kIdOk;
    }));
    // The other half of the rule: the run that was hidden stays hidden after the switch and OK.
    EXPECT_EQ(runs.GetRun(1)->Records[size_t(kAcPlot)].Header.DisplayThisRun, 0);
  }
};

TEST_F(WaveformSetupRunFlagsTest, APlotSwitchKeepsTheFirstRunShownWhenALaterRunWasHidden) {
  HideSecondRunThenSwitchPlot(1303);
  EXPECT_EQ(graph.waveformHeader->PlotType, kTransientPlot);
  EXPECT_EQ(Record(kAcPlot).Header.DisplayThisRun, 1);
  // The transient record is the one loaded by the switch, so it is checked as well as the AC
  // record that was left.
  EXPECT_EQ(Record(kTransientPlot).Header.DisplayThisRun, 1);
}

TEST_F(WaveformSetupRunFlagsTest, TheCalculatorSwitchKeepsTheFirstRunShownWhenALaterRunWasHidden) {
  HideSecondRunThenSwitchPlot(GraphPage::kCalculatorRadio);
  EXPECT_EQ(graph.waveformHeader->PlotType, GraphPage::kCalculatorPlot);
  EXPECT_EQ(Record(kAcPlot).Header.DisplayThisRun, 1);
  // The calculator record is filled from the AC record during the switch, so a wrong flag there
  // would be passed on to it.
  EXPECT_EQ(Record(GraphPage::kCalculatorPlot).Header.DisplayThisRun, 1) << "made from the first run's AC record";
}

TEST_F(WaveformSetupSheetTest, ColourListsOpenScrolledAndTheMagnitudeListKeepsItsColourWhenLeft) {
  graph.waveformHeader->SelectedSignal = 2;  // "out", which has a phase
  EXPECT_FALSE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& graphPage = run.ActiveControls();
    // Lists open with row 5 at the top, whatever colour is selected.
    EXPECT_EQ(graphPage.ListTopRow(GraphPage::kBackground), 5);
    EXPECT_EQ(graphPage.ListTopRow(GraphPage::kGrid), 5);
    EXPECT_TRUE(sheet.SetActivePage(SignalPage::kPageIndex));
    InMemoryControls& c = run.ActiveControls();
    EXPECT_EQ(c.ListTopRow(SignalPage::kMagColour), 5);
    EXPECT_EQ(c.ListTopRow(SignalPage::kPhaseColour), 5);
    // Copied as a value, since the check after the focus changes needs the colour from before
    // them.
    const uint32_t phaseBefore = Record(kAcPlot).Signals[2].PhaseColour.ref;
    // Row 40 is 00FF00; leaving the magnitude list writes it at once, the
    // phase list waits for a pick or for the page to be left.
    c.SetListSelection(SignalPage::kMagColour, 40);
    // Both lists get the same new row and neither gets a command, so the focus loss alone decides
    // what is written.
    c.SetListSelection(SignalPage::kPhaseColour, 40);
    sheet.KillFocus(SignalPage::kMagColour);
    sheet.KillFocus(SignalPage::kPhaseColour);
    EXPECT_EQ(Record(kAcPlot).Signals[2].MagnitudeColour.ref, 0x00FF00u);
    EXPECT_EQ(Record(kAcPlot).Signals[2].PhaseColour.ref, phaseBefore);
    // The magnitude colour has been checked before this point, so Cancel plays no part in the
    // result. It just makes Edit return false.
    sheet.PressCancel();
    return kIdCancel;
  }));
}

TEST_F(WaveformSetupSheetTest, ANameTypedForOneSignalIsKeptWhenAnotherIsPicked) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 2;
  graph.waveformHeader->SelectedSignal = 0;
  ASSERT_TRUE(Edit([&](TCPropertySheet& sheet, InMemorySheetRun& run) {
    InMemoryControls& c = run.ActiveControls();
    c.SetText(SignalPage::kSignalList, "freq");
    // Tells the page that the text was typed. The page has to note the name and its signal now,
    // because the box is about to show something else.
    sheet.EditChange(SignalPage::kSignalList);
    // Picking "in" puts its name in the list's box before the pick arrives.
    c.SetListSelection(SignalPage::kSignalList, 1);
    c.SetText(SignalPage::kSignalList, "in");
    // When the pick arrives, the box reads "in" while signal 0 is still the current one. Taking
    // the name from the box would rename "frequency" to "in", so the noted "freq" is used instead.
    sheet.Command(SignalPage::kSignalList);
    EXPECT_EQ(Record(kAcPlot).Signals[0].Name, "freq");
    EXPECT_EQ(Record(kAcPlot).Signals[1].Name, "in");
    EXPECT_EQ(c.ListRows(SignalPage::kSignalList).at(0).at(0), "freq");
    // Filling the list again for the rename must not lose the row just picked.
    EXPECT_EQ(c.GetListSelection(SignalPage::kSignalList), 1);
    // Nothing typed since: leaving the page renames nothing more.
    EXPECT_TRUE(sheet.SetActivePage(3));
    EXPECT_TRUE(sheet.PressOk());
    return kIdOk;
  }));
  EXPECT_EQ(graph.waveformHeader->SelectedSignal, 1);
  // Checked once more after leaving the page and pressing OK, as a typed name that was not cleared
  // after use would have been given to "in" by then.
  const auto& signals = Record(kAcPlot).Signals;
  EXPECT_EQ(signals[0].Name, "freq");
  EXPECT_EQ(signals[1].Name, "in");
  EXPECT_EQ(signals[2].Name, "out");
}

}  // namespace
}  // namespace vel::testing
