/*
 * Sets up sweeps over a list of entries, each with a sweep of its own, and handles the user's
 * re-run files. Record is the working copy: StoreEdits carries the controls into it, and Refresh
 * rebuilds combos, page members and field states from it. One set of fields serves all entries, so
 * a change of entry must store into the old one before the new one is shown. Record.Sweep holds
 * the page-wide settings beside the entries' sweeps. The file handlers start from reRunFile_ and
 * pass the file to OpenDocument.
 */
#include "simulation/setup/parameter_setup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_value.h"
#include "platform/ui_services.h"
#include "simulation/records/rerun_data_set.h"
#include "simulation/records/run_list_kinds.h"

namespace {

using K = vel::FormRowKind;
using ParameterPage = TCParameterSetup;

const vel::PageFormTable kParameterForm = TCSetupPage::MakeForm(
    9,
    {{"Component", {{.kind = K::kCombo, .id = ParameterPage::kComponent, .editable = true}}},
     {"Parameter", {{.kind = K::kCombo, .id = ParameterPage::kParameter, .editable = true}}},
     {nullptr,
      {{K::kField, "Start:", ParameterPage::kStart},
       {K::kField, "Stop:", ParameterPage::kStop},
       {K::kField, "Step/NPts", ParameterPage::kStep},
       {K::kField, "List:", ParameterPage::kList}}},
     {"Sweep Type",
      {{K::kRadio, "Decades", ParameterPage::kDecades},
       {K::kRadio, "Octaves", ParameterPage::kOctaves},
       {K::kRadio, "Linear", ParameterPage::kLinear},
       {K::kRadio, "File", ParameterPage::kFile},
       {K::kRadio, "List", ParameterPage::kListKind}}},
     {nullptr,
      {{K::kCheck, "Enable Runs", ParameterPage::kEnableRuns},
       {K::kCheck, "Enable Parameter", ParameterPage::kEnableParameter},
       {K::kButton, "Calculate", ParameterPage::kCalculate},
       {K::kField, "Num runs:", ParameterPage::kNumRuns},
       {K::kButton, "Clear All", ParameterPage::kClearAll},
       {K::kNote, "Note1 : Sweeps use a single selected WC from WC corner setup "},
       {K::kNote, "Note2 : The fields below are for USER EXTERNAL ReRun files"},
       {K::kField, "ReRun File Name:", ParameterPage::kReRunFile},
       {K::kButton, "&Browse RRN File", ParameterPage::kBrowse},
       {K::kCheck, "Auto generate from .rrg generator file", ParameterPage::kAutoGenerate},
       {K::kButton, "Edit .rrg file", ParameterPage::kEditRRG},
       {K::kButton, "Generate .rrn file", ParameterPage::kGenerateRRN},
       {K::kButton, "Edit .rrn file", ParameterPage::kEditRRN}}},
     {"Collated Parameter Plot",
      {{K::kField, "Signal Name:", ParameterPage::kCollatedSignal},
       {K::kCheck, "Enable", ParameterPage::kCollatedEnable}}}});

// Follows the order of the form's radio group, not that of the ids: kOctaves is 1110 but stands
// before kLinear, 1109.
constexpr std::initializer_list<int> kKindRadios = {
    TCParameterSetup::kDecades, TCParameterSetup::kOctaves, TCParameterSetup::kLinear,
    TCParameterSetup::kFile, TCParameterSetup::kListKind};

}  // namespace

const vel::PageFormTable& TCParameterSetup::FormTable() const { return kParameterForm; }

// Null when the index is out of range, which callers must test. The pointer goes into the Entries
// vector, so it must not be kept across a change of that vector's size.
TCSelectParameter* TCParameterSetup::SelectedEntry() {
  return IsListIndex(Record.Entries, Record.SelectedIndex)
             ? &Record.Entries[static_cast<size_t>(Record.SelectedIndex)]
             : nullptr;
}

// The entry's Enabled goes to enableParameter_; enableRuns_ belongs to Record.Sweep and is not
// touched here.
void TCParameterSetup::TakeEntrySweep(const TCSweepData& sweep) {
  enableParameter_ = sweep.Enabled;
  step_ = sweep.Step;
  start_ = sweep.Start;
  stop_ = sweep.Stop;
  kind_ = sweep.Kind;
  listText_ = sweep.ListText;
}

// "NONE" in the component combo when it lists that entry; otherwise entry
// `kept` (none when out of range): a selection of nothing would be read as
// entry 0, and the next store would write the fields into it.
void TCParameterSetup::SelectNoneOrKeep(int kept) {
  if (SelectExact(kComponent, "NONE") >= 0) return;
  if (kept < 0 || static_cast<size_t>(kept) >= Ctl().GetListRowCount(kComponent)) return;
  Ctl().SetListSelection(kComponent, kept);
  Ctl().SetText(kComponent, EntryText(kComponent, kept));
}

bool TCParameterSetup::OnInitDialog() {
  const TCSweepData& sweep = Record.Sweep;
  kind_ = sweep.Kind;
  enableRuns_ = sweep.Enabled;
  start_ = sweep.Start;
  stop_ = sweep.Stop;
  step_ = sweep.Step;
  listText_ = sweep.ListText;
  // The entries are gathered afresh before every showing: a stored
  // selection past their end shows the first.
  if (!IsListIndex(Record.Entries, Record.SelectedIndex)) Record.SelectedIndex = 0;
  // The entry's values replace the page-wide ones loaded above, all but enableRuns_. With no
  // entries the page-wide values stay in the fields.
  if (const TCSelectParameter* entry = SelectedEntry()) TakeEntrySweep(entry->Sweep);
  reRunFile_ = Record.ReRunFileName;
  componentName_ = Record.ComponentName;
  UpdateData(false);
  SetFieldStates(kind_, false);
  Refresh();
  // This must come after Refresh: StoreEdits takes the selected index from the component combo and
  // reads no selection as 0, so a combo not yet filled would lose a stored index of 2.
  OnCalculate();
  return true;
}

void TCParameterSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_Text(dx, kComponent, componentName_);
  DDX_Text(dx, kParameter, parameterName_);
  DDX_SpiceValue(dx, kStart, start_);
  DDX_SpiceValue(dx, kStop, stop_);
  DDX_SpiceValue(dx, kStep, step_);
  DDX_Text(dx, kList, listText_);
  DDX_RadioKeep(dx, kKindRadios, kind_);
  DDX_Check(dx, kEnableRuns, enableRuns_);
  DDX_Check(dx, kEnableParameter, enableParameter_);
  // The run count is exchanged both ways like an input, so text typed there is read too;
  // OnCalculate sets a new count after that reading.
  DDX_SpiceValue(dx, kNumRuns, numRuns_);
  DDX_Text(dx, kReRunFile, reRunFile_);
  DDX_Check(dx, kAutoGenerate, AutoGenerate);
  DDX_Text(dx, kCollatedSignal, CollatedSignal);
  DDX_Check(dx, kCollatedEnable, CollatedEnable);
}

// Sets the states only and leaves kind_ alone; the next UpdateData(true) reads the kind from the
// radios.
void TCParameterSetup::SetFieldStates(int32_t kind, bool afterRadio) {
  vel::PageControls& c = Ctl();
  const bool file = kind == TCSweepData::kFile;
  const bool list = kind == TCSweepData::kList;
  const bool range = !file && !list;
  c.SetReadOnly(kStart, !range);
  c.SetReadOnly(kStop, !range);
  // Step is locked only right after a click on File or List. When Refresh shows such a kind with
  // `afterRadio` false, Step can still be edited while Start and Stop cannot.
  c.SetReadOnly(kStep, !range && afterRadio);
  c.SetReadOnly(kList, !list);
  c.SetReadOnly(kReRunFile, !file);
  c.SetEnabled(kComponent, !file);
  c.SetEnabled(kParameter, !file);
}

// By the time this runs the combo may already show another entry than the one the fields belong
// to. If entry 0 was shown and the user picks entry 2, the selected index, component and model
// names become those of entry 2, while the sweep values go to entry 0. A failed read returns
// before Record is changed.
bool TCParameterSetup::StoreEdits() {
  if (!UpdateData(true)) return false;
  // The old index must be saved before the next lines overwrite it; a negative one counts as entry
  // 0, just as a missing selection does below.
  const int32_t old = std::max(Record.SelectedIndex, 0);
  const int selection = ComboSelection(kComponent);
  Record.SelectedIndex = selection >= 0 ? selection : 0;
  Record.Sweep.Enabled = enableRuns_;
  Record.Sweep.Kind = kind_;
  // SelectedEntry already gives the newly chosen entry here. One without a parameter set gets an
  // empty model name, so that the name of an earlier choice does not linger.
  if (const TCSelectParameter* entry = SelectedEntry()) {
    Record.ComponentName = entry->ComponentName;
    Record.ModelName = entry->ParameterSet != nullptr ? entry->ParameterSet->identity.name : "";
  }
  if (IsListIndex(Record.Entries, old)) {
    TCSweepData& sweep = Record.Entries[static_cast<size_t>(old)].Sweep;
    sweep.Enabled = enableParameter_;
    sweep.Step = step_;
    sweep.Start = start_;
    sweep.Stop = stop_;
    sweep.ListText = listText_;
    sweep.Kind = kind_;
  }
  return true;
}

void TCParameterSetup::Refresh() {
  vel::PageControls& c = Ctl();
  componentName_ = Record.ComponentName;
  enableRuns_ = Record.Sweep.Enabled;
  // A part inside a sub-circuit cannot drive the page-wide runs.
  if (componentName_.find(':') != std::string::npos) runsLocked_ = true;
  // No method of this class resets runsLocked_, so the box stays disabled for later choices as
  // well, even those without a colon.
  if (runsLocked_) c.SetEnabled(kEnableRuns, false);
  std::vector<std::string> components;
  components.reserve(Record.Entries.size());
  for (const TCSelectParameter& entry : Record.Entries) components.push_back(entry.ComponentName);
  FillList(kComponent, components);
  std::vector<std::string> parameters;
  bool hasSet = false;
  // A stored name that matches no row, perhaps because the entries have changed since, falls back
  // to "NONE" or to the row of the selected index.
  if (!Record.Entries.empty() && SelectExact(kComponent, componentName_) < 0) {
    SelectNoneOrKeep(Record.SelectedIndex);
  }
  if (TCSelectParameter* entry = SelectedEntry()) {
    // An entry without a parameter set (the temperature, a source) still
    // shows its own sweep: the fields must never show another entry's
    // values, which the next store would write into this one.
    TakeEntrySweep(entry->Sweep);
    // Cleared first, so that an entry without a set, or with an index outside its set, does not
    // show the parameter of the entry before.
    parameterName_.clear();
    if (const TCSpiceParameters* set = entry->ParameterSet) {
      hasSet = true;
      for (const TCNameValueData& item : set->items) parameters.push_back(item.name);
      if (entry->ParameterIndex >= 0 &&
          static_cast<size_t>(entry->ParameterIndex) < set->items.size()) {
        parameterName_ = set->items[static_cast<size_t>(entry->ParameterIndex)].name;
      }
    }
  }
  FillList(kParameter, parameters);
  // An entry with a set but no matching parameter name turns the component combo to "NONE" if that
  // is listed; otherwise its present row is selected again.
  if (hasSet && SelectExact(kParameter, parameterName_) < 0) {
    SelectNoneOrKeep(c.GetListSelection(kComponent));
  }
  SetFieldStates(kind_, false);
  // The combos keep the selection made above; the exchange writes only
  // their texts.
  const int component = c.GetListSelection(kComponent);
  const int parameter = c.GetListSelection(kParameter);
  UpdateData(false);
  c.SetListSelection(kComponent, component);
  c.SetListSelection(kParameter, parameter);
  // A selection shown by a window replaces the text: the texts go back.
  c.SetText(kComponent, componentName_);
  c.SetText(kParameter, parameterName_);
}

void TCParameterSetup::OnSelChangeComponent() {
  const int chosen = ComboSelection(kComponent);
  if (!StoreEdits()) {
    // The failed store left Record as it was, so this brings back the old entry with its stored
    // values, and the new choice is dropped.
    Refresh();
    return;
  }
  Record.SelectedIndex = chosen;
  if (const TCSelectParameter* entry = SelectedEntry()) Record.ComponentName = entry->ComponentName;
  Refresh();
}

void TCParameterSetup::OnSelChangeParameter() {
  TCSelectParameter* entry = SelectedEntry();
  const int choice = ComboSelection(kParameter);
  if (entry == nullptr || entry->ParameterSet == nullptr || choice < 0 ||
      static_cast<size_t>(choice) >= entry->ParameterSet->items.size()) {
    return;
  }
  // A copy: the acceptance check may add items to the set.
  const TCNameValueData item = entry->ParameterSet->items[static_cast<size_t>(choice)];
  const std::string lowered = ToLowerAscii(item.name);
  // These four names skip the acceptance check in either letter case: "W" is lowered to "w" and
  // passes at once.
  const bool always = lowered == "m" || lowered == "area" || lowered == "l" || lowered == "w";
  if (!always && !entry->ParameterSet->IsParameterAccepted(item)) {
    vel::Ui().ShowMessage("Sorry chum, You ain't allowed to sweep that parameter",
                          vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    // The combo shows the parameter the entry keeps.
    SelectExact(kParameter, entry->ParameterName);
    return;
  }
  // Name and index are kept in step: Refresh finds the name to show through the index, and a
  // refused choice above is undone through the name.
  entry->ParameterName = item.name;
  entry->ParameterIndex = choice;
  parameterName_ = item.name;
}

void TCParameterSetup::OnEnableParameter() {
  TCSelectParameter* entry = SelectedEntry();
  if (entry == nullptr) return;
  // The stored flag is flipped and the box is then set to match it, whatever the box showed. No
  // exchange takes place, so text typed in the other fields stays there unread.
  entry->Sweep.Enabled = entry->Sweep.Enabled != 0 ? 0 : 1;
  enableParameter_ = entry->Sweep.Enabled;
  Ctl().SetCheck(kEnableParameter, enableParameter_ != 0);
}

// The run count is the product of the point counts of the enabled entries: two entries with 5 and
// 4 points give 20 runs. An entry without points is skipped instead of making the product 0, so 5
// and 0 points give 5. When nothing counts, the result is 0.
void TCParameterSetup::OnCalculate() {
  if (!StoreEdits()) return;
  // Disabled entries are included. Refresh below then copies the selected entry's ListText into
  // the page, so this has to come before it.
  for (TCSelectParameter& entry : Record.Entries) entry.Sweep.MakeListText();
  // Counted in a double: a few long sweeps overflow any int.
  double runs = 0.0;
  bool any = false;
  for (TCSelectParameter& entry : Record.Entries) {
    if (entry.Sweep.Enabled == 0) continue;
    const int points = entry.Sweep.CountPoints();
    if (points == 0) continue;
    runs = any ? runs * points : points;
    any = true;
  }
  numRuns_ = any ? runs : 0.0;
  Refresh();
}

void TCParameterSetup::OnClearAll() {
  // Stored first, because Refresh takes the fields from the selected entry again and would
  // otherwise replace what the user has just typed.
  if (!StoreEdits()) return;
  Record.DisableAll();
  numRuns_ = 0.0;
  enableParameter_ = 0;
  Refresh();
}

// Leaving the page copies the fields into the page-wide sweep as well, and from there into the
// selected entry. An unreadable value returns false before that.
bool TCParameterSetup::OnKillActive() {
  if (!StoreEdits()) return false;
  TCSweepData& sweep = Record.Sweep;
  sweep.Step = step_;
  sweep.Start = start_;
  sweep.Kind = kind_;
  sweep.Stop = stop_;
  sweep.Enabled = enableRuns_;
  sweep.ListText = listText_;
  // The text in the component box replaces the entry name that StoreEdits has just put here.
  Record.ComponentName = componentName_;
  if (TCSelectParameter* entry = SelectedEntry()) {
    Record.ReRunFileName = std::string(TrimAscii(reRunFile_));
    entry->Sweep = Record.Sweep;
    // The copy above brought the page-wide flag along; the entry needs its own back. With runs
    // enabled and the parameter not, Record.Sweep keeps 1 and the entry gets 0.
    entry->Sweep.Enabled = enableParameter_;
    // Set after the copy, so the new target reaches the page-wide sweep but not the entry's.
    sweep.SweepTarget = kind_ == TCSweepData::kFile ? 3 : 5;
  }
  return true;
}

void TCParameterSetup::OnBrowseRRNFile() {
  vel::FileChooserRequest request;
  request.filter = "Parameter List ReRun Files (*.rrn)| *.rrn||";
  request.initialPath = reRunFile_;
  std::optional<std::string> chosen = vel::Ui().ChooseFileToOpen(request);
  // A cancelled dialog gives no value; the old name is kept then, as it is for an empty choice.
  if (!chosen || chosen->empty()) return;
  reRunFile_ = *chosen;
  Refresh();
}

void TCParameterSetup::EditFile(const std::string& path) {
  if (!FileExists(ResolveStoredPath(path))) {
    // Created without truncating: a file that appeared meanwhile keeps
    // what it holds.
    std::FILE* file = std::fopen(ResolveStoredPath(path).c_str(), "ab");
    if (file == nullptr) {
      vel::Ui().ShowMessage("Unable to create file " + path, vel::MessageButtons::Ok,
                            vel::MessageIcon::Warning);
      return;
    }
    std::fclose(file);
  }
  // The resolved path serves only for the check and the creation; OpenDocument is given the path
  // as it came in.
  if (OpenDocument) OpenDocument(path);
}

void TCParameterSetup::OnEditRRGFile() {
  // Without a name there is no file to edit: nothing is made in the
  // working folder.
  const std::string name = std::string(TrimAscii(reRunFile_));
  if (name.empty()) return;
  // The generator file shares the re-run file's base name: "runs.rrn" leads to "runs.rrg".
  EditFile(RemoveExtension(name) + ".rrg");
}

void TCParameterSetup::OnEditRRNFile() {
  const std::string name = std::string(TrimAscii(reRunFile_));
  if (name.empty()) return;
  EditFile(name);
}

void TCParameterSetup::OnGenerateRRNFile() {
  const std::string name = std::string(TrimAscii(reRunFile_));
  if (name.empty()) return;
  // The file checked is the file read: a relative name is the schematic
  // folder's, not the working folder's.
  const std::string generator = ResolveStoredPath(RemoveExtension(name) + ".rrg");
  if (!FileExists(generator)) {
    vel::Ui().ShowMessage(std::string(kReRunGeneratorMissing) + " " + generator,
                          vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return;
  }
  TCReRunDataSet set;
  set.Enabled = 1;
  if (!set.WriteReRunFile(generator)) {
    vel::Ui().ShowMessage(kReRunGenerationFailed,
                          vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return;
  }
  // What is opened is the re-run file under the name from the page, not the generator file that
  // was read. A failed generation has already returned, so no document is opened for it.
  if (OpenDocument) OpenDocument(name);
}

void TCParameterSetup::OnCommand(int id) {
  switch (id) {
    case kComponent: OnSelChangeComponent(); break;
    case kParameter: OnSelChangeParameter(); break;
    case kEnableParameter: OnEnableParameter(); break;
    case kCalculate: OnCalculate(); break;
    case kClearAll: OnClearAll(); break;
    case kDecades:
    case kOctaves:
    // Decades and Octaves share the Linear call because SetFieldStates tells only File and List
    // apart from the rest.
    case kLinear: SetFieldStates(TCSweepData::kLinear, true); break;
    case kFile: SetFieldStates(TCSweepData::kFile, true); break;
    case kListKind: SetFieldStates(TCSweepData::kList, true); break;
    case kBrowse: OnBrowseRRNFile(); break;
    case kEditRRG: OnEditRRGFile(); break;
    case kEditRRN: OnEditRRNFile(); break;
    case kGenerateRRN: OnGenerateRRNFile(); break;
    default: break;
  }
}
