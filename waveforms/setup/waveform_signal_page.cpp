/*
 * Edits one signal in place, found through the page's run index, the header's plot type and the
 * header's selected signal. Load copies that signal into the members and controls, and Store
 * writes them back. Changing the run or signal must therefore store the old choice first, then
 * move the index, then load again. The run list is filled before the signal list, because it may
 * change the run index that the signal list depends on.
 */
#include "waveforms/setup/waveform_signal_page.h"

#include <algorithm>

#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"

// Covers the number fields, the radios and the x-axis box. The display boxes, colours and lists go
// through the page controls directly in Load and Store.
void TCWaveformPropSignalSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_SpiceValue(dx, kMagGain, magGain_);
  DDX_SpiceValue(dx, kMagOffset, magOffset_);
  DDX_SpiceValue(dx, kPhaseGain, phaseGain_);
  DDX_SpiceValue(dx, kPhaseOffset, phaseOffset_);
  DDX_SpiceValue(dx, kXGain, xGain_);
  DDX_SpiceValue(dx, kXOffset, xOffset_);
  vel::DDX_Radio(dx, {kXFromMagnitude, kXFromPhase}, xFrom_);
  vel::DDX_Radio(dx, {kMagPhaseForm, kRealImagForm}, form_);
  vel::DDX_Check(dx, kUseAsX, useAsX_);
}

TCOutputWaveformDataRecord* TCWaveformPropSignalSetup::ChosenRecord() const {
  const TCOutputWaveformDataHeader* h = Header();
  if (h == nullptr || Runs == nullptr) return nullptr;
  const TCOutputWaveformData* run = Runs->GetRun(runIndex_);
  if (run == nullptr) return nullptr;
  const int at = run->FindRecord(h->PlotType);
  if (at < 0) return nullptr;
  // The cast only takes off the const added by the local pointer; SetRunDisplayed gets the same
  // run from GetRun as non-const.
  return const_cast<TCOutputWaveformDataRecord*>(&run->Records[size_t(at)]);
}

TCSignal* TCWaveformPropSignalSetup::ChosenSignal() const {
  TCOutputWaveformDataRecord* record = ChosenRecord();
  const TCOutputWaveformDataHeader* h = Header();
  // A record implies a header, since ChosenRecord returns null without one, so h needs no test of
  // its own.
  if (record == nullptr || h->SelectedSignal < 0 || size_t(h->SelectedSignal) >= record->Signals.size()) return nullptr;
  return &record->Signals[size_t(h->SelectedSignal)];
}

bool TCWaveformPropSignalSetup::OnInitDialog() {
  const bool result = TCPropertyPage::OnInitDialog();
  if (vel::PageControls* c = Controls()) {
    magColour_.Fill(*c);
    phaseColour_.Fill(*c);
    // No other code in this page enables this radio again.
    c->SetEnabled(kRealImagForm, false);
  }
  FillRunList();
  FillSignalList();
  Load();
  return result;
}

bool TCWaveformPropSignalSetup::OnSetActive() {
  RememberPage(kPageIndex);
  if (vel::PageControls* c = Controls()) {
    magColour_.ScrollTo(*c, ColourListPageBinding::kShownFromRow);
    phaseColour_.ScrollTo(*c, ColourListPageBinding::kShownFromRow);
  }
  // The header's plot type may have changed while another page was active, so both lists are
  // rebuilt before loading.
  FillRunList();
  FillSignalList();
  Load();
  return true;
}

bool TCWaveformPropSignalSetup::OnKillActive() { return Store(); }

void TCWaveformPropSignalSetup::FillRunList() {
  vel::PageControls* c = Controls();
  const TCOutputWaveformDataHeader* h = Header();
  runNames_.clear();
  if (c == nullptr) return;
  std::vector<vel::PageControls::ListRow> rows;
  if (h != nullptr && RunData != nullptr && Runs != nullptr) {
    const int k = RunData->FindRecord(h->PlotType);
    for (int i = 0; k >= 0 && i < Runs->GetRunCount(); ++i) {
      const TCOutputWaveformData* run = Runs->GetRun(i);
      // Stops instead of skipping, so that a row number is always the run's index. If the second
      // of three runs lacks the slot, one row is listed; 1 differs from 3, so nothing is selected
      // below.
      if (run == nullptr || run->Records.size() <= size_t(k)) break;
      runNames_.push_back(run->RunName);
      rows.push_back({run->RunName});
    }
  }
  c->SetListRows(kRunList, rows);
  // Done before the early return, so the index is reset even when nothing gets selected: with
  // index 4 and three names it becomes 0.
  if (runIndex_ >= int(runNames_.size())) runIndex_ = 0;
  // A listing cut short by a run without the record selects nothing: the
  // runs' chosen name may be among those left out.
  if (Runs == nullptr || runNames_.empty() || int(runNames_.size()) != Runs->GetRunCount()) {
    c->SetListSelection(kRunList, -1);
    return;
  }
  // The name kept in the runs decides the row, not the page's previous index; a name not found
  // leaves the index alone.
  const auto named = std::find(runNames_.begin(), runNames_.end(), Runs->SelectedRunName);
  if (named != runNames_.end()) runIndex_ = int(named - runNames_.begin());
  c->SetListSelection(kRunList, runIndex_);
}

void TCWaveformPropSignalSetup::FillSignalList() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return;
  const TCOutputWaveformDataRecord* record = ChosenRecord();
  // Without a record the loop below relies on a default OfferedSignals having no indices, as it
  // dereferences record.
  offered_ = record != nullptr ? OfferedSignals(record->Signals) : OfferedSignals();
  std::vector<vel::PageControls::ListRow> rows;
  for (const int32_t index : offered_.Indices()) rows.push_back({record->Signals[size_t(index)].Name});
  c->SetListRows(kSignalList, rows);
}

void TCWaveformPropSignalSetup::Load() {
  vel::PageControls* c = Controls();
  const TCOutputWaveformDataHeader* h = Header();
  const TCSignal* s = ChosenSignal();
  typedName_.reset();
  if (c == nullptr || h == nullptr) return;
  // Set before the signal test, so the flag is shown even when no signal is chosen.
  c->SetCheck(kDisplayThisRun, h->DisplayThisRun != 0);
  if (s == nullptr) return;
  magColour_.Select(*c, s->MagnitudeColour.ref);
  phaseColour_.Select(*c, s->PhaseColour.ref);
  magGain_ = s->MagnitudeGain;
  magOffset_ = s->MagnitudeOffset;
  phaseGain_ = s->PhaseGain;
  phaseOffset_ = s->PhaseOffset;
  xGain_ = s->Gain2;
  xOffset_ = s->Offset2;
  xFrom_ = s->XFromImaginary;
  form_ = s->RectangularView;
  useAsX_ = h->XAxisSignal == h->SelectedSignal ? 1 : 0;
  // 0 checks the first box of a pair and 1 the second; any other value, such as the -1 written by
  // Store, leaves both clear.
  c->SetCheck(kMagnitude, s->MagnitudeDisplay == 0);
  c->SetCheck(kMagnitudeDb, s->MagnitudeDisplay == 1);
  c->SetCheck(kPhaseDegrees, s->PhaseDisplay == 0);
  c->SetCheck(kPhaseRadians, s->PhaseDisplay == 1);
  // A signal without a second part has no phase to show.
  const bool hasPhase = !s->Values2.IsEmpty();
  c->SetEnabled(kPhaseDegrees, hasPhase);
  c->SetEnabled(kPhaseRadians, hasPhase);
  c->SetEnabled(kPhaseColour, hasPhase);
  c->SetReadOnly(kPhaseGain, !hasPhase);
  c->SetReadOnly(kPhaseOffset, !hasPhase);
  UpdateData(false);
  c->SetListSelection(kSignalList, offered_.RowOf(h->SelectedSignal));
}

// Returns false only when the fields cannot be read, which stops a page, run or signal change. A
// missing header or signal counts as success, with less or nothing stored.
bool TCWaveformPropSignalSetup::Store() {
  vel::PageControls* c = Controls();
  TCOutputWaveformDataHeader* h = Header();
  if (c == nullptr || h == nullptr) return true;
  if (!UpdateData(true)) return false;
  if (runIndex_ < 0) runIndex_ = 0;
  // KeepGraphSettingsInFirstRun uses SelectedRun to tell whose display flag the header carries, so
  // the two are stored together.
  h->SelectedRun = runIndex_;
  h->DisplayThisRun = c->GetCheck(kDisplayThisRun) ? 1 : 0;
  if (TCOutputWaveformDataRecord* shown = ChosenRecord()) shown->Header.DisplayThisRun = h->DisplayThisRun;
  if (Runs != nullptr && size_t(runIndex_) < runNames_.size()) Runs->SelectedRunName = runNames_[size_t(runIndex_)];
  TCSignal* s = ChosenSignal();
  if (s == nullptr) return true;
  // The signal list's text renames the signal; an empty text keeps its name.
  // A text typed for this signal counts even when picking another entry
  // has since put that entry's name in the list's box.
  const bool typedHere = typedName_ && typedRun_ == runIndex_ && typedSignal_ == h->SelectedSignal;
  const std::string name = typedHere ? *typedName_ : c->GetText(kSignalList);
  typedName_.reset();
  if (!name.empty() && name != s->Name) {
    s->Name = name;
    const int row = offered_.RowOf(h->SelectedSignal);
    if (row >= 0) c->SetListCell(kSignalList, size_t(row), 0, name);
  }
  // A zero magnitude or x gain is stored as 1, while a zero phase gain is stored as entered.
  s->MagnitudeGain = magGain_ == 0.0 ? 1.0 : magGain_;
  s->MagnitudeOffset = magOffset_;
  s->PhaseGain = phaseGain_;
  s->PhaseOffset = phaseOffset_;
  s->Gain2 = xGain_ == 0.0 ? 1.0 : xGain_;
  s->Offset2 = xOffset_;
  s->MagnitudeColour = vel::Color(magColour_.Picked(*c, s->MagnitudeColour.ref));
  s->PhaseColour = vel::Color(phaseColour_.Picked(*c, s->PhaseColour.ref));
  // The second box of a pair wins when both are checked.
  s->PhaseDisplay = c->GetCheck(kPhaseRadians) ? 1 : c->GetCheck(kPhaseDegrees) ? 0 : -1;
  s->MagnitudeDisplay = c->GetCheck(kMagnitudeDb) ? 1 : c->GetCheck(kMagnitude) ? 0 : -1;
  if (xFrom_ >= 0) s->XFromImaginary = xFrom_;
  if (form_ >= 0) s->RectangularView = form_;
  // An unchecked box leaves XAxisSignal alone, because the x axis may belong to another signal.
  if (useAsX_ != 0) h->XAxisSignal = h->SelectedSignal;
  return true;
}

void TCWaveformPropSignalSetup::OnCommand(int id) {
  vel::PageControls* c = Controls();
  TCOutputWaveformDataHeader* h = Header();
  if (c == nullptr || h == nullptr) return;
  switch (id) {
    case kMagnitude:
    case kMagnitudeDb:
    case kPhaseDegrees:
    case kPhaseRadians: {
      // Each pair is one choice or none.
      const int other = id == kMagnitude ? kMagnitudeDb : id == kMagnitudeDb ? kMagnitude
                        : id == kPhaseDegrees ? kPhaseRadians : kPhaseDegrees;
      if (c->GetCheck(id)) c->SetCheck(other, false);
      return;
    }
    case kUseAsX:
      if (c->GetCheck(kUseAsX)) {
        // With all four boxes clear, the next Store writes -1 to both display modes unless one is
        // checked again.
        for (int box : {kMagnitude, kMagnitudeDb, kPhaseDegrees, kPhaseRadians}) c->SetCheck(box, false);
      }
      return;
    case kRunList: {
      // runIndex_ still names the old run here, so the edits land there. If the fields cannot be
      // read, the page stays on that run.
      if (!Store()) return;
      const int chosen = c->GetListSelection(kRunList);
      const int newRun = chosen < 0 ? 0 : chosen;
      // The run left keeps the display choice made for it.
      if (TCOutputWaveformDataRecord* left = ChosenRecord()) {
        left->Header.DisplayThisRun = h->DisplayThisRun;
        left->Header.SelectedRun = newRun;
      }
      runIndex_ = newRun;
      h->SelectedRun = newRun;
      // Must come before FillRunList, which picks the run by this name. Store has just set it to
      // the old run's name, so the list would otherwise jump back.
      if (Runs != nullptr && size_t(runIndex_) < runNames_.size()) Runs->SelectedRunName = runNames_[size_t(runIndex_)];
      FillRunList();
      FillSignalList();
      Load();
      return;
    }
    case kSignalList: {
      const int32_t chosen = offered_.SignalAt(c->GetListSelection(kSignalList));
      // The new choice is read before the old signal is stored over.
      c->SetListSelection(kSignalList, offered_.RowOf(h->SelectedSignal));
      if (!Store()) return;
      h->SelectedSignal = chosen < 0 ? 0 : chosen;
      Load();
      return;
    }
    case kMagColour:
    case kPhaseColour:
      // Colours are written at once, without waiting for Store.
      if (TCSignal* s = ChosenSignal()) {
        if (id == kMagColour) s->MagnitudeColour = vel::Color(magColour_.Picked(*c, s->MagnitudeColour.ref));
        if (id == kPhaseColour) s->PhaseColour = vel::Color(phaseColour_.Picked(*c, s->PhaseColour.ref));
      }
      return;
    case kDisplayAllRecords:
    case kHideAllRecords:
      SetRunDisplayed(id == kDisplayAllRecords);
      return;
    case kClearAll:
      // Both headers are reset: the run's record, and the graph header that Load reads next.
      if (TCOutputWaveformDataRecord* record = ChosenRecord()) record->Header.ResetSignalSelection();
      h->ResetSignalSelection();
      Load();
      return;
    default:
      return;
  }
}

void TCWaveformPropSignalSetup::OnEditChange(int id) {
  vel::PageControls* c = Controls();
  const TCOutputWaveformDataHeader* h = Header();
  if (id != kSignalList || c == nullptr || h == nullptr) return;
  // Kept with its run and signal, which Store compares with the current ones, so a text typed for
  // one signal cannot rename another.
  typedName_ = c->GetText(kSignalList);
  typedRun_ = runIndex_;
  typedSignal_ = h->SelectedSignal;
}

void TCWaveformPropSignalSetup::OnKillFocus(int id) {
  // Leaving the magnitude colour list keeps the colour it shows.
  if (id == kMagColour) OnCommand(kMagColour);
}

void TCWaveformPropSignalSetup::SetRunDisplayed(bool displayed) {
  vel::PageControls* c = Controls();
  TCOutputWaveformDataHeader* h = Header();
  if (c == nullptr || h == nullptr) return;
  const int32_t flag = displayed ? 1 : 0;
  if (Runs != nullptr) {
    if (TCOutputWaveformData* run = Runs->GetRun(runIndex_)) {
      // Covers each record of the chosen run, whatever its plot type, and leaves other runs alone.
      for (TCOutputWaveformDataRecord& record : run->Records) record.Header.DisplayThisRun = flag;
    }
  }
  // The header and the check box must follow, because the next Store copies the box into the
  // header and the chosen record and would undo the change.
  h->DisplayThisRun = flag;
  c->SetCheck(kDisplayThisRun, displayed);
}
