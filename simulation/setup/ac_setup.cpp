/*
 * Runs the AC page between the sheet's data and the controls. OnInitDialog copies the sweep from
 * Record into private working fields, DoDataExchange moves these and the public members to and
 * from the controls, and the store methods put the sweep back into Record. Source, phase, plot,
 * mode and collated values bypass Record, as they are bound straight to public members. A change
 * of sweep type or mode runs a full read, relabel and redisplay.
 */
#include "simulation/setup/ac_setup.h"

#include "foundation/spice_value.h"

namespace {

using K = vel::FormRowKind;
using AcPage = TCACSetup;

// The first three rows carry a captionId so that UpdateSweepLabels can replace their captions
// while the page is open.
const vel::PageFormTable kACForm = TCSetupPage::MakeForm(
    1,
    {{nullptr,
      {{.kind = K::kField, .caption = "Start Frequency:", .id = AcPage::kStart, .captionId = AcPage::kStartLabel},
       {.kind = K::kField, .caption = "Stop Frequency:", .id = AcPage::kStop, .captionId = AcPage::kStopLabel},
       {.kind = K::kField, .caption = "Points:", .id = AcPage::kStep, .captionId = AcPage::kStepLabel}}},
     {"Sweep Type",
      {{K::kRadio, "Decades", AcPage::kDecades},
       {K::kRadio, "Octaves", AcPage::kOctaves},
       {K::kRadio, "Linear", AcPage::kLinear},
       {K::kNote, "For Device Sweeps, Stop/Start is Device value, Dev = R,L,C,VDC,IDC"}}},
     {nullptr,
      {{K::kCheck, "Enable AC Sweep", AcPage::kEnable},
       {K::kNote, "Analysis Source"},
       {.kind = K::kCombo, .id = AcPage::kSource, .editable = true},
       {K::kField, "Zero phase", AcPage::kZeroPhase},
       {K::kCheck, "Enable LG or Z graph plot", AcPage::kPlotEnable}}},
     {nullptr, {{K::kRadio, "Loop Gain", AcPage::kLoopGain}, {K::kRadio, "Node Impedance (Z0)", AcPage::kNodeImpedance}}},
     {nullptr, {{K::kField, "Collated Parameter Frequency:", AcPage::kCollated}}},
     {"Sweep Mode", {{K::kRadio, "Device", AcPage::kModeDevice}, {K::kRadio, "Frequency", AcPage::kModeFrequency}}},
     {" Swept Device",
      {{K::kField, "Ref Des:", AcPage::kRefDes},
       {K::kField, "Freq: (Hz)", AcPage::kDeviceFrequency}}},
     {nullptr,
      {{K::kNote, "FFT's on Frequency data must use the Linear sweep mode"},
       {K::kNote, "Zero phase is the phase used as the net zero phase point, typically -180 degrees"}}}});

// Judges by the first letter alone: "I1" and "iload" count as currents, "V1" and an empty name do
// not.
bool IsCurrentSourceName(const std::string& name) {
  return !name.empty() && (name.front() == 'I' || name.front() == 'i');
}
}  // namespace

const vel::PageFormTable& TCACSetup::FormTable() const { return kACForm; }

// Relies on the numbering set in DoDataExchange. For example, kind_ 2 gives "# Points", 1 gives "#
// Points/Oct", and 0 or another value gives "# Points/Dec".
void TCACSetup::UpdateSweepLabels() {
  bool device = SweepMode == 1;
  Ctl().SetText(kStartLabel, device ? "Param Start" : "Start Frequency");
  Ctl().SetText(kStopLabel, device ? "Param Stop" : "Stop Frequency");
  Ctl().SetText(kStepLabel, kind_ == 2 ? "# Points" : kind_ == 1 ? "# Points/Oct" : "# Points/Dec");
}

bool TCACSetup::OnInitDialog() {
  enable_ = Record.Sweep.Enabled;
  kind_ = Record.Sweep.Kind;
  start_ = Record.Sweep.Start;
  stop_ = Record.Sweep.Stop;
  step_ = Record.Sweep.Step;
  // Needs kind_ and SweepMode, so it must follow the copy from Record.
  UpdateSweepLabels();
  UpdateData(false);
  // The stored source stays in the field even when the list does not offer it.
  std::vector<std::string> names;
  names.reserve(EntriesOf(Sources).size() + 1);
  names.push_back("None");
  for (const TCOutput& entry : EntriesOf(Sources)) {
    if (!IsCurrentSourceName(entry.Name)) names.push_back(entry.Name);
  }
  // The list has to be filled before an entry can be selected in it.
  FillList(kSource, names);
  SelectExact(kSource, AnalysisSource);
  return true;
}

void TCACSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_SpiceValue(dx, kStart, start_);
  DDX_SpiceValue(dx, kStop, stop_);
  DDX_SpiceValue(dx, kStep, step_);
  // A button's position in this list is the number kept in Kind: Decades 0, Octaves 1, Linear 2.
  // The control ids run in a different order, so do not sort by them.
  DDX_RadioKeep(dx, {kDecades, kOctaves, kLinear}, kind_);
  DDX_Check(dx, kEnable, enable_);
  DDX_Text(dx, kSource, AnalysisSource);
  DDX_Number(dx, kZeroPhase, ZeroPhase);
  DDX_Check(dx, kPlotEnable, PlotEnable);
  DDX_RadioKeep(dx, {kLoopGain, kNodeImpedance}, Choice);
  DDX_Text(dx, kCollated, CollatedFrequency);
  // Frequency is 0 and Device is 1, the reverse of their order on the form.
  DDX_RadioKeep(dx, {kModeFrequency, kModeDevice}, SweepMode);
  DDX_Text(dx, kRefDes, RefDes);
  DDX_Text(dx, kDeviceFrequency, DeviceFrequency);
}

void TCACSetup::OnCommand(int id) {
  switch (id) {
    case kDecades: case kOctaves: case kLinear: case kModeFrequency: case kModeDevice:
      // Brings the new choice into kind_ or SweepMode before the labels are worked out; if the
      // read fails, labels and fields stay as they are.
      if (!UpdateData(true)) return;
      UpdateSweepLabels();
      UpdateData(false);
      break;
    default:
      break;
  }
}

// Leaves out Kind, which StoreValues adds; OnOK writes just these four values.
void TCACSetup::StoreSweepValues() {
  Record.Sweep.Enabled = enable_;
  Record.Sweep.Start = start_;
  Record.Sweep.Stop = stop_;
  Record.Sweep.Step = step_;
}

void TCACSetup::StoreValues() {
  StoreSweepValues();
  Record.Sweep.Kind = kind_;
}

void TCACSetup::OnOK() {
  // The working fields hold zeros until OnInitDialog fills them, so storing from a page that was
  // not created would wipe the sweep in Record.
  if (IsCreated()) StoreSweepValues();
}
