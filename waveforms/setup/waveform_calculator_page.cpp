/*
 * Moves the four calculator rows between the runs and the page's controls, and switches the plot
 * header between an ordinary plot and the calculator plot. Activating the page loads it and
 * leaving it stores it; choosing a wave type stores first, copies that plot's setup into the
 * calculator record and loads again. The source flag and the wave type persist between these
 * calls. Two tables of offered signals translate list rows to signal indices, so they must be
 * refilled together with the lists they describe.
 */
#include "waveforms/setup/waveform_calculator_page.h"

#include <algorithm>

#include "results/model/math_names.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/schematic_object_data.h"

namespace {

std::vector<vel::PageControls::ListRow> RowsOf(const std::vector<std::string>& names) {
  std::vector<vel::PageControls::ListRow> rows;
  for (const std::string& name : names) rows.push_back({name});
  return rows;
}

// The signals of the run's record of `plotType` a list offers, and the
// rows that show them.
std::vector<vel::PageControls::ListRow> SignalRows(const TCOutputWaveformData* run, int plotType,
                                                   OfferedSignals& offered) {
  std::vector<vel::PageControls::ListRow> rows;
  const int at = run != nullptr ? run->FindRecord(plotType) : -1;
  if (at < 0) {
    // Emptied along with the rows, so a later lookup cannot return signals of the plot listed
    // before.
    offered = OfferedSignals();
    return rows;
  }
  const std::vector<TCSignal>& signals = run->Records[size_t(at)].Signals;
  offered = OfferedSignals(signals);
  // A row number is not a signal index: if the offered indices are 0, 2 and 5, row 1 shows signal
  // 2.
  for (const int32_t index : offered.Indices()) rows.push_back({signals[size_t(index)].Name});
  return rows;
}

// The signal a list's selection names; the first offered (or the first
// signal) when nothing is selected.
int32_t PickedSignal(const OfferedSignals& offered, int row) {
  const int32_t picked = offered.SignalAt(row < 0 ? 0 : row);
  return picked < 0 ? 0 : picked;
}

}  // namespace

// Guards the code that dereferences the header or indexes MathFunctions; callers test this first
// and then use both unchecked.
bool TCWaveformCalculatorPropPage::CanUseRows() const {
  return Header() != nullptr && Runs != nullptr && Runs->MathFunctions.size() >= kRows;
}

// Tests the slot count alone: index 12 needs at least 13 records.
bool TCWaveformCalculatorPropPage::HasCalculatorRecord() const {
  return RunData != nullptr && RunData->Records.size() > size_t(kCalculatorPlot);
}

bool TCWaveformCalculatorPropPage::OnSetActive() {
  RememberPage(kPageIndex);
  Reload();
  return true;
}

bool TCWaveformCalculatorPropPage::OnKillActive() {
  Store();
  return true;
}

// A radio is live only while this page is the source and the run has that record. The result
// depends on source_, so callers set that first.
void TCWaveformCalculatorPropPage::EnableTypeRadios() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return;
  for (size_t t = 0; t < kTypeRadios.size(); ++t) {
    c->SetEnabled(kTypeRadios[t], RunData != nullptr && source_ == 1 && RunData->HasRecord(int(t)));
  }
}

void TCWaveformCalculatorPropPage::Reload() {
  vel::PageControls* c = Controls();
  TCOutputWaveformDataHeader* h = Header();
  if (c == nullptr) return;
  // Without its four rows, or without the calculator record, the page
  // offers nothing that needs them.
  const bool usable = CanUseRows();
  for (const RowIds& row : kRowIds) {
    for (int id : {row.function, row.signalA, row.op, row.signalB, row.magnitude, row.phase}) c->SetEnabled(id, usable);
  }
  c->SetEnabled(kUseCalculatorPage, usable && HasCalculatorRecord());
  c->SetEnabled(kUseSignalsPage, usable);
  if (!usable) {
    EnableTypeRadios();
    return;
  }
  const bool showsCalculator = h->PlotType == kCalculatorPlot;
  source_ = showsCalculator ? 1 : 0;
  // On the calculator plot the header no longer tells which plot the data came from; the first
  // row's SourcePlotType does. On any other plot the shown plot is itself the source.
  waveType_ = showsCalculator ? Runs->MathFunctions[0].SourcePlotType : h->PlotType;
  const auto functions = RowsOf(MakeMathFunctionNames());
  const auto operators = RowsOf(MakeMathOperatorNames());
  // List A offers the signals of the source plot, list B those of the plot in the header. The two
  // differ while the calculator plot is shown.
  const auto signalsA = SignalRows(RunData, waveType_, offeredA_);
  const auto signalsB = SignalRows(RunData, h->PlotType, offeredB_);
  bool hasPhase = false;
  if (const int at = RunData != nullptr ? RunData->FindRecord(waveType_) : -1; at >= 0) {
    const auto& signals = RunData->Records[size_t(at)].Signals;
    // The first signal alone decides whether there is a phase: its second value series must not be
    // empty.
    hasPhase = !signals.empty() && !signals.front().Values2.IsEmpty();
  }
  for (size_t i = 0; i < kRows; ++i) {
    const RowIds& ids = kRowIds[i];
    const TCMathFunctionData& row = Runs->MathFunctions[i];
    c->SetListRows(ids.function, functions);
    c->SetListSelection(ids.function, row.FunctionCode);
    c->SetListRows(ids.op, operators);
    c->SetListSelection(ids.op, row.OperatorCode);
    c->SetListRows(ids.signalA, signalsA);
    c->SetListSelection(ids.signalA, offeredA_.RowOf(row.SignalA));
    c->SetListRows(ids.signalB, signalsB);
    c->SetListSelection(ids.signalB, offeredB_.RowOf(row.SignalB));
    c->SetEnabled(ids.phase, hasPhase);
    // The display fields are inverted against the check boxes: 0 is checked, and Store writes -1
    // for unchecked.
    c->SetCheck(ids.phase, row.PhaseDisplay == 0);
    c->SetCheck(ids.magnitude, row.MagnitudeDisplay == 0);
  }
  if (showsCalculator) UseCalculatorSetup();
  c->SetCheck(kUseSignalsPage, source_ == 0);
  c->SetCheck(kUseCalculatorPage, source_ == 1);
  // A wave type beyond 9 matches no radio and leaves them all unchecked.
  for (size_t t = 0; t < kTypeRadios.size(); ++t) c->SetCheck(kTypeRadios[t], int32_t(t) == waveType_);
  EnableTypeRadios();
}

void TCWaveformCalculatorPropPage::Store() {
  vel::PageControls* c = Controls();
  if (c == nullptr || !CanUseRows()) return;
  const bool showsCalculator = Header()->PlotType == kCalculatorPlot;
  for (size_t t = 0; t < kTypeRadios.size(); ++t) {
    // With no radio checked, waveType_ keeps its earlier value.
    if (c->GetCheck(kTypeRadios[t])) waveType_ = int32_t(t);
  }
  for (size_t i = 0; i < kRows; ++i) {
    const RowIds& ids = kRowIds[i];
    TCMathFunctionData& row = Runs->MathFunctions[i];
    row.SignalA = PickedSignal(offeredA_, c->GetListSelection(ids.signalA));
    row.SignalB = PickedSignal(offeredB_, c->GetListSelection(ids.signalB));
    row.PhaseDisplay = c->GetCheck(ids.phase) ? 0 : -1;
    row.MagnitudeDisplay = c->GetCheck(ids.magnitude) ? 0 : -1;
    // A list without a selection reports a negative row, which is stored as code 0.
    row.FunctionCode = std::max(0, c->GetListSelection(ids.function));
    row.OperatorCode = std::max(0, c->GetListSelection(ids.op));
    // On any other plot the rows keep their source fields, so merely visiting this page does not
    // redirect the calculator.
    if (showsCalculator) {
      row.CalculatorEnabled = source_;
      row.SourcePlotType = waveType_;
    }
  }
}

void TCWaveformCalculatorPropPage::UseCalculatorSetup() {
  TCOutputWaveformDataHeader* h = Header();
  if (!CanUseRows() || !HasCalculatorRecord() || Record == nullptr) return;
  TCOutputWaveformDataRecord& calculator = RunData->Records[size_t(kCalculatorPlot)];
  // Coming from another plot, that plot becomes the source. Already on the calculator plot this is
  // skipped, or the record would be named as its own source.
  if (h->PlotType != kCalculatorPlot) {
    Runs->MathFunctions[0].SourcePlotType = h->PlotType;
    waveType_ = h->PlotType;
    const int at = RunData->FindRecord(h->PlotType);
    calculator.Header.PlotType = kCalculatorPlot;
    if (at >= 0) Runs->CopyRecordToCalculator(calculator.Header, RunData->Records[size_t(at)].Header);
  }
  h->Copy(calculator.Header);
  // Set after the copy, so the header is on the calculator plot whatever type the copied header
  // carried.
  h->PlotType = kCalculatorPlot;
  Record->SetGraphTexts(calculator.Header);
  source_ = 1;
  EnableTypeRadios();
}

void TCWaveformCalculatorPropPage::UseSignalsSetup() {
  TCOutputWaveformDataHeader* h = Header();
  if (!CanUseRows() || RunData == nullptr || Record == nullptr) return;
  const int at = RunData->FindRecord(Runs->MathFunctions[0].SourcePlotType);
  // Without the source plot's record nothing changes, source_ included, and OnCommand then sets
  // the radios back from it.
  if (at < 0) return;
  h->Copy(RunData->Records[size_t(at)].Header);
  Record->SetGraphTexts(RunData->Records[size_t(at)].Header);
  source_ = 0;
  EnableTypeRadios();
}

void TCWaveformCalculatorPropPage::ChooseType(int32_t plotType) {
  TCOutputWaveformDataHeader* h = Header();
  if (!CanUseRows() || !HasCalculatorRecord()) return;
  // Saves the row edits before Reload overwrites the controls. It runs ahead of the lookup, so
  // they are kept even if the chosen plot has no record.
  Store();
  const int at = RunData->FindRecord(plotType);
  if (at < 0) return;
  TCOutputWaveformDataRecord& calculator = RunData->Records[size_t(kCalculatorPlot)];
  calculator.Header.PlotType = kCalculatorPlot;
  Runs->CopyRecordToCalculator(calculator.Header, RunData->Records[size_t(at)].Header);
  h->Copy(RunData->Records[size_t(at)].Header);
  h->PlotType = kCalculatorPlot;
  // Must follow Store, which can write the previous wave type into the rows, and precede Reload,
  // which reads the wave type from here.
  Runs->MathFunctions[0].SourcePlotType = plotType;
  Reload();
}

void TCWaveformCalculatorPropPage::OnCommand(int id) {
  vel::PageControls* c = Controls();
  if (c == nullptr) return;
  if (id == kUseCalculatorPage) {
    UseCalculatorSetup();
    c->SetCheck(kUseSignalsPage, false);
    c->SetCheck(kUseCalculatorPage, source_ == 1);
    return;
  }
  if (id == kUseSignalsPage) {
    UseSignalsSetup();
    c->SetCheck(kUseSignalsPage, source_ == 0);
    c->SetCheck(kUseCalculatorPage, source_ == 1);
    return;
  }
  // "DC" has no handler.
  for (size_t t = 1; t < kTypeRadios.size(); ++t) {
    // The radio's position is the plot type: id 1303 sits at index 3 and calls ChooseType(3).
    if (kTypeRadios[t] == id) ChooseType(int32_t(t));
  }
}
