/*
 * Runs the noise page: OnInitDialog loads working copies from Record and fills the two name lists,
 * DoDataExchange ties the copies to the controls, and StoreValues writes them back. The report and
 * collated frequencies are exchanged directly with public members and do not go through Record.
 */
#include "simulation/setup/noise_setup.h"

namespace {

using K = vel::FormRowKind;
using NoisePage = TCNoiseSetup;

const vel::PageFormTable kNoiseForm = TCSetupPage::MakeForm(
    2,
    {{nullptr,
      {{K::kNote, "Source to refer ein/iin to"},
       {.kind = K::kCombo, .id = NoisePage::kSource, .editable = true},
       {K::kNote, "Noise output node"},
       {.kind = K::kCombo, .id = NoisePage::kOutput, .editable = true},
       {K::kCheck, "Enable Noise", NoisePage::kEnable},
       {K::kCheck, "Enable component noise", NoisePage::kComponentNoise},
       {K::kField, "At every Nth point, output each individual component noise", NoisePage::kPointsPerSummary},
       {K::kField, "Report Noise Frequency (Hz)", NoisePage::kReportFrequency},
       {K::kField, "Collated Parameter Plot Test Frequency: (Hz)", NoisePage::kCollated},
       {K::kNote, "Frequency sweep data is setup from the AC Analysis tab"}}}});

}  // namespace

const vel::PageFormTable& TCNoiseSetup::FormTable() const { return kNoiseForm; }

bool TCNoiseSetup::OnInitDialog() {
  enable_ = Record.Enabled;
  source_ = Record.InputSource;
  output_ = Record.OutputNode;
  componentNoise_ = Record.ComponentNoise;
  pointsPerSummary_ = Record.PointsPerSummary;
  UpdateData(false);
  // Stored names stay in the fields even when the new lists do not offer them.
  FillList(kSource, NamesOf(Sources));
  SelectExact(kSource, source_);
  std::vector<std::string> outputs;
  // Reserves for the full count, an upper limit, as the loop may leave some entries out.
  outputs.reserve(EntriesOf(Outputs).size());
  // Entries with an empty name are kept; testing for that first also keeps front() from being
  // called on an empty string.
  for (const TCOutput& entry : EntriesOf(Outputs)) {
    // Currents cannot be a noise output.
    if (entry.Name.empty() || entry.Name.front() != 'I') outputs.push_back(entry.Name);
  }
  FillList(kOutput, outputs);
  SelectExact(kOutput, output_);
  return true;
}

void TCNoiseSetup::DoDataExchange(vel::DataExchange& dx) {
  DDX_Text(dx, kSource, source_);
  DDX_Text(dx, kOutput, output_);
  DDX_Check(dx, kEnable, enable_);
  DDX_Check(dx, kComponentNoise, componentNoise_);
  DDX_Text(dx, kPointsPerSummary, pointsPerSummary_);
  DDX_Text(dx, kReportFrequency, ReportFrequency);
  DDX_Text(dx, kCollated, CollatedFrequency);
}

void TCNoiseSetup::StoreValues() {
  Record.Enabled = enable_;
  Record.InputSource = source_;
  Record.OutputNode = output_;
  // The selection counts within the filtered list, not within Outputs. With outputs V1, I1 and V2
  // the list is filled with V1 and V2, so V2 is its second entry although it is third in Outputs.
  Record.OutputIndex = ComboSelection(kOutput);
  // Any nonzero value is stored as 1, while Enabled is stored as it stands.
  Record.ComponentNoise = componentNoise_ != 0 ? 1 : 0;
  Record.PointsPerSummary = pointsPerSummary_;
}
