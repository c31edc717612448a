// The loaded runs leaving the program as text: data files, the report
// files beside the schematic, the measurement lines of the log pane and the
// device power of the transient runs.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/companion_opener.h"
#include "document/velmoranth_doc.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "foundation/spice_value.h"
#include "platform/ui_services.h"
#include "results/model/loop_margins.h"
#include "results/model/report_text_file.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"

namespace {

// Commands here read the loaded runs, measure them into the document's one shared measurement
// record, and either post lines to the log or write a text file beside the schematic. The signal
// settings make a round trip: they are reloaded from the analysis setup, used and updated by a
// measurement, then stored back. Reports come in Create and Show pairs, where Show opens a file
// that already exists and writes one only when it is missing. Device power walks this document's
// pages but takes the runs from the root document, and leaves each result in the schematic object
// itself.
constexpr std::string_view kStatus = "Status";
constexpr std::string_view kError = "Error";
constexpr int kTransientType = 3;
// Index into an object's extension values where its last measured power is kept. A list must hold
// at least four entries before this slot may be touched.
constexpr size_t kDevicePowerSlot = 3;

// The wait cursor for as long as a command writes.
class ReportWaitCursor {
 public:
  // Setting the cursor in the constructor and clearing it in the destructor restores it on every
  // way out of a command, early returns and exceptions included. Copies are deleted because a
  // second destructor would clear the cursor while the command still runs.
  ReportWaitCursor() { vel::Ui().SetWaitCursor(true); }
  ~ReportWaitCursor() { vel::Ui().SetWaitCursor(false); }
  ReportWaitCursor(const ReportWaitCursor&) = delete;
  ReportWaitCursor& operator=(const ReportWaitCursor&) = delete;
};

std::string Eng(double value) { return FormatSpiceValue(value); }

// With no opener registered the report stays on disk and nothing is shown or posted.
void OpenReportFile(const std::string& path) {
  if (TCCompanionOpener* opener = GetCompanionOpener()) opener->OpenFile(path);
}

// The analysis settings' spare values (the re-run record's), or null.
const std::vector<float>* SpareValues(TCVelmoranthDoc& doc) {
  // The result points into the setup's own list, so it is good only while that setup lives.
  // Callers must check both for null and for the list's length before they index it.
  const TCAnalysisSetup* setup = doc.GetAnalysisSetup();
  return setup == nullptr ? nullptr : &setup->ReRun.Reserved.Values;
}

// Kinds 1 to 22 (wires, labels, connectors, sources, ...) and 168 carry no
// device power.
bool CarriesDevicePower(int kind) { return !((kind >= 1 && kind <= 22) || kind == 168); }

}  // namespace

// The name is joined straight onto the document path without its extension, with no separator
// between them: board.sch and NoiseReport.txt give boardNoiseReport.txt in the same folder.
std::string TCVelmoranthDoc::ReportPath(std::string_view name) const {
  return RemoveExtension(GetPathName()) + std::string(name);
}

// ---- waveform data files -------------------------------------------------------------------

void TCVelmoranthDoc::OnSaveWaveformsAsText() {
  ReportWaitCursor wait;
  ReportMessage(kStatus, "Creating waveform output files, please wait...");
  if (m_data.m_runs.ExportTextFiles(RemoveExtension(GetPathName())))
    ReportMessage(kStatus, "Waveform output files saved");
  else
    ReportMessage(kError, "Error in saving waveform output files");
}

// ---- the settings the signal analysis keeps in the analysis setup ---------------------------

namespace {

// Reading or storing the settings fails only on a damaged setup (short
// spare lists); the record then stays as it stands.
void ReloadMeasurementSettings(TCVelmoranthDoc& doc) {
  // The measurements work on the runs and their results: a read of them
  // still going on ends first.
  doc.FinishRunLoadNow();
  // Looked up only after the load has ended. Even without a setup the load is finished by now,
  // which the callers count on when they inspect the runs next.
  TCAnalysisSetup* setup = doc.GetAnalysisSetup();
  if (setup == nullptr) return;
  try {
    doc.Measurements().LoadFromSetupValues(setup->ReRun);
  } catch (const std::invalid_argument&) {
  }
}

// The counterpart of the reload: it packs the measurement record into this document's setup. The
// per-run formatters call it after measuring, so the reload made for the next run reads back what
// this measurement left and not older settings.
void StoreMeasurementSettings(TCVelmoranthDoc& doc) {
  TCAnalysisSetup* setup = doc.GetAnalysisSetup();
  if (setup == nullptr) return;
  try {
    setup->ReRun.StoreSignalAnalysisSettings(doc.Measurements().MakeSignalAnalysisSlots());
  } catch (const std::invalid_argument&) {
  }
}

// Why a transient measurement or report of `signal` cannot be made on the
// loaded runs; empty when it can.
std::string TransientFault(const TCWaveformDataRuns& runs, const std::string& signal) {
  // Only run 0 is looked at, and it stands for the others. The order of the tests matters: the
  // record must exist before its signals are read, and there must be a signal before the first
  // one's values are.
  const TCOutputWaveformDataRecord* transient = runs.GetRunRecord(0, kTransientType);
  if (transient == nullptr || transient->Signals.empty() || transient->Signals[0].Values.IsEmpty())
    return "There is no transient run: run a transient analysis first";
  // Tested ahead of the lookup, so an unset signal asks the user to choose one and does not
  // complain that an empty name is missing from the run.
  if (signal.empty()) return "No signal analysis is set up: choose its signal under \"Signal Analysis...\" first";
  if (transient->Header.FindSignal(signal) < 0)
    return "The signal \"" + signal + "\" is not among the transient run's signals";
  return {};
}

// Posts why, and true, when there is no measuring `signal`.
bool PostTransientFault(TCVelmoranthDoc& doc, const std::string& signal) {
  // True means the caller has to stop; the reason has then already been posted, so the caller adds
  // no message of its own.
  const std::string fault = TransientFault(doc.Data().m_runs, signal);
  if (fault.empty()) return false;
  doc.ReportMessage(kError, fault);
  return true;
}

}  // namespace

// ---- the log pane's measurement lines ------------------------------------------------------

void TCVelmoranthDoc::FormatLoopGain(const std::string& label) {
  // Nothing is measured here: the lines show whatever the shared record holds, so a caller wanting
  // a certain run must measure that run immediately before.
  const TCWaveformAnalyisisData& d = m_measurements;
  // An undefined margin is held as a sentinel number and matched exactly. Without the test that
  // number would be printed as if it were a real margin.
  ReportMessage(label, "Phase Margin=" +
                           (d.PhaseMargin == kUndefinedPhaseMargin ? "Undefined" : Eng(d.PhaseMargin) + "Degs."));
  ReportMessage(label,
                "Gain Margin=" + (d.GainMargin == kUndefinedGainMargin ? "Undefined" : Eng(d.GainMargin) + "dB"));
  ReportMessage(label, "Unity Gain Frequency=" + Eng(d.UnityGainFrequency) + "Hz");
  ReportMessage(label, "Low Frequency Gain=" + Eng(d.LowFrequencyGain) + "dB");
  ReportMessage(label, "Zero Phase Frequency=" + Eng(d.ZeroPhaseFrequency) + "Hz");
  TCGainPhaseMargin margins;
  // The minimum over runs says something new only from two runs on, and the extremes are shown
  // only when collecting them succeeded.
  if (m_data.m_runs.GetRunCount() > 1 && m_data.m_runs.CollectLoopGainExtremes(margins)) ShowStabilitySummary(margins);
}

void TCVelmoranthDoc::ShowStabilitySummary(const TCGainPhaseMargin& margins) {
  // Phase and gain margin each have their own sentinel, so the one to compare with is passed in
  // along with the unit.
  auto value = [](double v, double undefined, const char* unit) {
    return v == undefined ? std::string("Undefined") : Eng(v) + unit;
  };
  ReportMessage("Stability Summary", "Min Phase Margin=" +
                                         value(margins.MinPhaseMargin, kUndefinedPhaseMargin, "Degs.") + " at run " +
                                         margins.MinPhaseMarginRun);
  ReportMessage("Stability Summary", "Min Gain   Margin=" + value(margins.MinGainMargin, kUndefinedGainMargin, "dB") +
                                         " at run " + margins.MinGainMarginRun);
}

void TCVelmoranthDoc::FormatTransientFrequency(const std::string& label) {
  // Like the loop gain lines, these print the record as it stands and rely on a measurement made
  // beforehand.
  const TCWaveformAnalyisisData& d = m_measurements;
  ReportMessage(label, "Frequency=" + Eng(d.Frequency) + "Hz");
  ReportMessage(label, "First Xing Time=" + Eng(d.FirstCrossingTime) + "S" + " - " + "Last Xing Time=" +
                           Eng(d.LastCrossingTime) + "S");
}

void TCVelmoranthDoc::FormatPulseData(const std::string& label, int run) {
  // The reload must come first: it brings in the signal and limits from the setup and ends a load
  // still in progress, so the measurement sees complete runs. Storing follows the measurement so
  // that setup and record agree again.
  ReloadMeasurementSettings(*this);
  m_data.m_runs.MeasurePulse(m_measurements, run);
  StoreMeasurementSettings(*this);
  const TCWaveformAnalyisisData& d = m_measurements;
  const std::string& s = d.PulseSignal;
  ReportMessage(label, s + " Rise Time=" + Eng(d.RiseTime) + "s at " + Eng(d.RiseMidTime) + "s");
  ReportMessage(label, s + " Fall Time=" + Eng(d.FallTime) + "s at " + Eng(d.FallMidTime) + "s");
  ReportMessage(label, s + " Pulse Width=" + Eng(d.PulseWidth) + "s at " + Eng(d.PulseCentreTime) + "s");
  ReportMessage(label, s + " Pulse Period=" + Eng(d.PulsePeriod) + "s at " + Eng(d.PeriodStartTime) + "s");
  ReportMessage(label, s + " Pulse Delay=" + Eng(d.PulseDelay) + "s at " + Eng(d.PeriodStartTime) + "s");
}

void TCVelmoranthDoc::FormatTransientAverages(const std::string& label, int run) {
  ReloadMeasurementSettings(*this);
  // A run that cannot be measured ends here, before the store and before any line, so the setup
  // keeps its settings and no figures of another run appear under this label.
  if (!m_data.m_runs.MeasureTransientAverages(m_measurements, run)) return;
  StoreMeasurementSettings(*this);
  const TCWaveformAnalyisisData& d = m_measurements;
  const std::string& s = d.AveragesSignal;
  ReportMessage(label, s + " RMS=" + Eng(d.Rms));
  ReportMessage(label, s + " RMS Ripple=" + Eng(d.RmsRipple));
  ReportMessage(label, s + " Average=" + Eng(d.Average));
  ReportMessage(label, s + " Pk-Pk=" + Eng(d.PeakToPeak));
}

void TCVelmoranthDoc::OnLoopGain() {
  TCWaveformDataRuns& runs = m_data.m_runs;
  // All runs share one measurement record, so each run's lines are posted before the next
  // measurement overwrites it. Runs without a usable loop gain are passed over silently, and the
  // record ends up with the last run's figures.
  for (int i = 0; i < runs.GetRunCount(); ++i) {
    if (!runs.MeasureLoopGain(m_measurements, i)) continue;
    FormatLoopGain("Loop Gain/Phase: " + runs.GetRun(i)->RunName);
  }
}

void TCVelmoranthDoc::OnTransientFrequency() {
  TCWaveformDataRuns& runs = m_data.m_runs;
  for (int i = 0; i < runs.GetRunCount(); ++i) {
    if (!runs.MeasureTransientFrequency(m_measurements, i)) continue;
    FormatTransientFrequency("Transient Frequency: " + runs.GetRun(i)->RunName);
  }
}

void TCVelmoranthDoc::OnTransientPulse() {
  // Reloading precedes the check because the check reads the signal name that the reload may
  // change, and the runs whose loading it completes.
  ReloadMeasurementSettings(*this);
  // Lines of empty names and zeros would read as results.
  if (PostTransientFault(*this, m_measurements.PulseSignal)) return;
  TCWaveformDataRuns& runs = m_data.m_runs;
  // Each pass reloads and stores the settings itself, so the runs are handled one after the other
  // with the setup as the link between them.
  for (int i = 0; i < runs.GetRunCount(); ++i) FormatPulseData("Pulse Data: " + runs.GetRun(i)->RunName, i);
}

void TCVelmoranthDoc::OnTransientAverages() {
  ReloadMeasurementSettings(*this);
  // Every run failing would post nothing at all.
  if (PostTransientFault(*this, m_measurements.AveragesSignal)) return;
  TCWaveformDataRuns& runs = m_data.m_runs;
  for (int i = 0; i < runs.GetRunCount(); ++i)
    FormatTransientAverages("Transient Averages: " + runs.GetRun(i)->RunName, i);
}

void TCVelmoranthDoc::ShowEndOfRunReports() {
  // The list may be null or short; the helper below turns either case into zero, which reads as
  // "not asked for" in each of the tests.
  const std::vector<float>* values = SpareValues(*this);
  // A setup whose spare list is too short asks for none of them.
  auto at = [values](size_t i) { return values != nullptr && i < values->size() ? (*values)[i] : 0.0f; };
  // Entry 0 is compared with 1 and not merely with zero, because the plot switch writes 2 for off;
  // a non-zero test would print the loop gain after it had been switched off. The other entries
  // count as on for any non-zero value. Loop gain and frequency print figures already in the
  // record, while pulse and averages measure run 0 first.
  if (at(0) == 1.0f) FormatLoopGain("Loop Gain/Phase");
  if (at(2) != 0.0f) FormatTransientFrequency("Transient Frequency");
  if (at(8) != 0.0f) FormatPulseData("Pulse Data", 0);
  if (at(29) != 0.0f) FormatTransientAverages("Transient Averages", 0);
  // Entry 32, the device designer, is run control's.
}

// ---- report files --------------------------------------------------------------------------

namespace {

// What sets one simple report apart from another, so that a single routine can make them all. The
// file name is also what the Show commands use to look for an existing report, and the member
// pointer names the writer to call on the document's runs.
struct PlainReport {
  const char* file;
  const char* creating;
  const char* title;
  const char* error;
  bool (TCWaveformDataRuns::*write)(const std::string&);
};

const PlainReport kOpPointReport{"OpPointReport.txt", "Creating Operating Point Report, please wait...",
                                 "DC Operating Point Report, ", "Error in creating Operating Point Report",
                                 &TCWaveformDataRuns::WriteOpPointReport};
const PlainReport kDCSweepReport{"DCSweepReport.txt", "Creating DC Sweep Report, please wait...",
                                 "DC Sweep Report, ", "Error in creating DC Sweep Report",
                                 &TCWaveformDataRuns::WriteDCSweepReport};
const PlainReport kACSweepReport{"ACSweepReport.txt", "Creating AC Sweep Report, please wait...",
                                 "AC Sweep Report, ", "Error in creating AC Sweep Report",
                                 &TCWaveformDataRuns::WriteACSweepReport};

// Starts with a comma because it follows a path. With a title such as "AC Sweep Report, " the
// status line reads title, path, then ", Successfully created".
constexpr std::string_view kCreated = ", Successfully created";
constexpr std::string_view kNoTransientReport = "Unable to view transient averages report";
constexpr std::string_view kPulseReport = "PulseAnalysisReport.txt";
constexpr std::string_view kAveragesReport = "TransAveragesReport.txt";

// The failure of a transient report, and why it could not be made.
void PostTransientReportFailure(TCVelmoranthDoc& doc, const std::string& why) {
  doc.ReportMessage(kError, kNoTransientReport);
  doc.ReportMessage(kError, why);
}

std::string NotWritten(const std::string& path) { return "The report file " + path + " could not be written"; }

// The pulse report at `path`; false, with the reason posted and no file
// left, when it cannot be made.
bool WritePulseAnalysisReport(TCVelmoranthDoc& doc, const std::string& path) {
  TCWaveformAnalyisisData& settings = doc.Measurements();
  // The fault text doubles as the state: empty means all is well so far. The writer runs only when
  // the signal check found nothing, so the first reason is the one that gets posted.
  std::string fault = TransientFault(doc.Data().m_runs, settings.PulseSignal);
  if (fault.empty() && !doc.Data().m_runs.WritePulseReport(path, settings)) fault = NotWritten(path);
  if (fault.empty()) return true;
  PostTransientReportFailure(doc, fault);
  return false;
}

// The same for the averages report, which needs its first run measured.
bool WriteTransAveragesReport(TCVelmoranthDoc& doc, const std::string& path) {
  // The runs may still be being read.
  doc.FinishRunLoadNow();
  TCWaveformAnalyisisData& settings = doc.Measurements();
  TCWaveformDataRuns& runs = doc.Data().m_runs;
  std::string fault = TransientFault(runs, settings.AveragesSignal);
  if (fault.empty()) {
    // The trial measurement works on a copy, since measuring writes its results into the record it
    // is given. The document's settings thus reach the report writer untouched by the probe.
    TCWaveformAnalyisisData trial = settings;
    if (!runs.MeasureTransientAverages(trial, 0))
      fault = "The averages of \"" + settings.AveragesSignal +
              "\" cannot be measured on the first run: its start and end times hold no data";
    else if (!runs.WriteTransAveragesReport(path, settings))
      fault = NotWritten(path);
  }
  if (fault.empty()) return true;
  PostTransientReportFailure(doc, fault);
  return false;
}

void CreatePlainReport(TCVelmoranthDoc& doc, const PlainReport& report) {
  ReportWaitCursor wait;
  doc.ReportMessage(kStatus, report.creating);
  const std::string path = doc.ReportPath(report.file);
  // The writer's result decides between the two messages, and the file is opened only after it was
  // written in full. The wait cursor lasts until the opener has returned.
  if ((doc.Data().m_runs.*report.write)(path)) {
    doc.ReportMessage(kStatus, report.title + path + std::string(kCreated));
    OpenReportFile(path);
  } else {
    doc.ReportMessage(kError, report.error);
  }
}

// The report as it stands when there is one; else `create`.
template <class Create>
void ShowOrCreate(TCVelmoranthDoc& doc, const char* file, Create create) {
  // An existing file is opened as it is, without checking it against the loaded runs, so it can
  // show earlier results until the matching Create command writes it anew. The create callback has
  // to open the file itself, because nothing is opened after it here.
  const std::string path = doc.ReportPath(file);
  if (FileExists(path))
    OpenReportFile(path);
  else
    create();
}

}  // namespace

void TCVelmoranthDoc::CreateOpPointReport() { CreatePlainReport(*this, kOpPointReport); }
void TCVelmoranthDoc::CreateDCSweepReport() { CreatePlainReport(*this, kDCSweepReport); }
void TCVelmoranthDoc::CreateACSweepReport() { CreatePlainReport(*this, kACSweepReport); }

void TCVelmoranthDoc::CreateNoiseReport() {
  // The noise writer takes the measurement record, so the settings must be current first; the
  // reload also waits for runs still being read.
  ReloadMeasurementSettings(*this);
  ReportWaitCursor wait;
  ReportMessage(kStatus, "Creating Noise Report");
  const std::string path = ReportPath("NoiseReport.txt");
  if (m_data.m_runs.WriteNoiseReport(path, m_measurements)) {
    ReportMessage(kStatus, "Noise Report Created " + path + std::string(kCreated));
    OpenReportFile(path);
  } else {
    ReportMessage(kError, "Failed to create noise report");
  }
}

void TCVelmoranthDoc::CreatePulseAnalysisReport() {
  ReloadMeasurementSettings(*this);
  // After a successful write, Show finds the file and just opens it. Calling Show after a failure
  // would attempt the write a second time and post the same errors again.
  if (WritePulseAnalysisReport(*this, ReportPath(kPulseReport))) ShowPulseAnalysisReport();
}

void TCVelmoranthDoc::CreateTransAveragesReport() {
  ReloadMeasurementSettings(*this);
  if (WriteTransAveragesReport(*this, ReportPath(kAveragesReport))) ShowTransAveragesReport();
}

void TCVelmoranthDoc::OnCreateTransientPower() {
  if (CreateTransPowerReport()) ShowTransPowerReport();
}

void TCVelmoranthDoc::ShowOpPointReport() {
  ShowOrCreate(*this, kOpPointReport.file, [this] { CreateOpPointReport(); });
}
void TCVelmoranthDoc::ShowDCSweepReport() {
  ShowOrCreate(*this, kDCSweepReport.file, [this] { CreateDCSweepReport(); });
}
void TCVelmoranthDoc::ShowACSweepReport() {
  ShowOrCreate(*this, kACSweepReport.file, [this] { CreateACSweepReport(); });
}
void TCVelmoranthDoc::ShowNoiseReport() {
  ShowOrCreate(*this, "NoiseReport.txt", [this] { CreateNoiseReport(); });
}

void TCVelmoranthDoc::ShowPulseAnalysisReport() {
  ReloadMeasurementSettings(*this);
  const std::string path = ReportPath(kPulseReport);
  // The write is tried only when the file is missing. Its failure has already been explained by
  // the writer, so this returns without a message.
  if (!FileExists(path) && !WritePulseAnalysisReport(*this, path)) return;
  OpenReportFile(path);
}

void TCVelmoranthDoc::ShowTransAveragesReport() {
  const std::string path = ReportPath(kAveragesReport);
  if (!FileExists(path) && !WriteTransAveragesReport(*this, path)) return;
  OpenReportFile(path);
}

void TCVelmoranthDoc::ShowTransPowerReport() {
  const std::string path = ReportPath("TransPowerReport.txt");
  // Creating the power report posts no reason of its own, unlike the pulse and averages writers,
  // so the error is posted here.
  if (!FileExists(path) && !CreateTransPowerReport()) {
    ReportMessage(kError, "Unble to view transient power file");
    return;
  }
  OpenReportFile(path);
}

// ---- device power --------------------------------------------------------------------------

namespace {

// Two parallel lists: entry k of both belongs to the same pin. The power sum indexes them together
// and relies on their equal length.
struct DevicePins {
  std::vector<std::string> voltages;
  std::vector<std::string> currents;
};

// Fails when either set of names cannot be collected or the counts differ, since a voltage would
// then be paired with the wrong current or with none. A part with no pins passes with two empty
// lists.
bool PinNames(const TCSchematicManager& manager, const TCSchematicObject& object, DevicePins& pins) {
  return manager.CollectPinNetNames(object, pins.voltages) && manager.CollectPinQuantityNames(object, pins.currents) &&
         pins.voltages.size() == pins.currents.size();
}

// The sum of every pin's voltage times current into the device; false when
// a pin could not be measured (the sum would be part of the power).
bool SumPinPowers(TCWaveformDataRuns& runs, TCWaveformAnalyisisData& settings, const DevicePins& pins, int run,
                  double& power) {
  // The record serves as scratch space: the signal names go in, the average power comes out, and
  // both are overwritten for each pin. Callers therefore pass a copy. Pins averaging 12 mW and -2
  // mW add up to 10 mW; no pins give zero and success. After a failure the sum is incomplete and
  // must not be used.
  power = 0.0;
  for (size_t k = 0; k < pins.voltages.size(); ++k) {
    settings.PowerVoltageSignal = pins.voltages[k];
    settings.PowerCurrentSignal = pins.currents[k];
    if (!runs.MeasureTransientPower(settings, run)) return false;
    power += settings.AveragePower;
  }
  return true;
}

// Each device's power in run `run`, in page and object order: `each` gets
// its name and its power, or null when a pin could not be measured (no
// partial sum). False when the run or the transient results are missing.
bool ForEachDevicePower(TCVelmoranthDoc& doc, int run,
                        const std::function<void(const std::string&, const double*)>& each) {
  TCVelmoranthDoc* root = doc.GetRootDocument();
  if (root == nullptr) return false;
  // Runs and settings come from the root while the pages come from the given document, so a
  // sub-sheet's devices are measured on the results of the whole design.
  TCWaveformDataRuns& runs = root->Data().m_runs;
  if (run < 0 || run >= runs.GetRunCount() || runs.GetRunRecord(0, kTransientType) == nullptr) return false;
  // A copy, because the pin sums overwrite its power signals and average; the root's own record
  // keeps the user's settings.
  TCWaveformAnalyisisData settings = root->Measurements();
  for (const auto& manager : doc.GetManagers()) {
    for (size_t o = 0; o < manager->GetObjectCount(); ++o) {
      TCSchematicObject& object = manager->GetObjectAt(o);
      if (!CarriesDevicePower(object.GetKind())) continue;
      // A device without its designator label has no name to report.
      if (object.record.LabelCount() < 4) continue;
      DevicePins pins;
      // A device whose pins cannot be named is left out altogether, with no callback, so it is
      // listed neither as measured nor as unmeasured.
      if (!PinNames(*manager, object, pins)) continue;
      const std::string name = object.GetLabelText(3);
      double power = 0.0;
      std::vector<float>& spare = object.record.extension.Values;
      if (!SumPinPowers(runs, settings, pins, run, power)) {
        // No power of an earlier run may stand for this one.
        if (spare.size() > kDevicePowerSlot) spare[kDevicePowerSlot] = 0.0f;
        each(name, nullptr);
        continue;
      }
      // Grows a short list just far enough and never shortens one: two entries become four, the
      // new ones zero, before the last takes the power.
      if (spare.size() <= kDevicePowerSlot) spare.resize(kDevicePowerSlot + 1, 0.0f);
      spare[kDevicePowerSlot] = float(power);
      // The pointer refers to a local variable and is valid only during the call, so a callback
      // must copy the value if it wants to keep it.
      each(name, &power);
    }
  }
  return true;
}

}  // namespace

bool TCVelmoranthDoc::MeasureTransientRun(std::vector<std::string>* names, std::vector<double>* powers, int run,
                                          std::vector<std::string>* unmeasured) {
  // Each list is optional and is emptied before anything can fail, so a false result leaves no
  // entries of an earlier call. Names and powers stay in step by index; devices that could not be
  // measured go only into the third list.
  if (names != nullptr) names->clear();
  if (powers != nullptr) powers->clear();
  if (unmeasured != nullptr) unmeasured->clear();
  return ForEachDevicePower(*this, run, [&](const std::string& name, const double* power) {
    if (power == nullptr) {
      if (unmeasured != nullptr) unmeasured->push_back(name);
      return;
    }
    if (names != nullptr) names->push_back(name);
    if (powers != nullptr) powers->push_back(*power);
  });
}

bool TCVelmoranthDoc::CreateTransPowerReport() {
  TCWaveformDataRuns& runs = m_data.m_runs;
  // Without transient results there is no power to report.
  if (runs.GetRunRecord(0, kTransientType) == nullptr) return false;
  // Lines are gathered in this object, and the commit at the end decides whether the report counts
  // as created.
  TCReportTextFile file(ReportPath("TransPowerReport.txt"));
  file.Line("Transient Power report from all runs");
  for (int i = 0; i < runs.GetRunCount(); ++i) {
    // Devices in page and object order, measured or not.
    std::vector<std::string> lines;
    // The run's lines are collected before its heading is written, so a run that cannot be walked
    // leaves no empty section. Each walk also updates the power kept in the objects, so the last
    // run walked determines what remains there.
    const bool measured = ForEachDevicePower(*this, i, [&](const std::string& name, const double* power) {
      lines.push_back(power != nullptr ? name + " " + Eng(*power) + "W" : name + " not measured");
    });
    if (!measured) continue;
    file.Line();
    file.Line("Run name: " + runs.GetRun(i)->RunName);
    for (const std::string& line : lines) file.Line(line);
  }
  return file.Commit();
}

bool TCVelmoranthDoc::CalculateDevicePower(const std::string& name, TCWaveformAnalyisisData& record, int run) {
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr) return false;
  TCWaveformDataRuns& runs = root->m_data.m_runs;
  if (runs.GetRunRecord(run, kTransientType) == nullptr) return false;
  TCSchematicManager* manager = nullptr;
  TCSchematicObject* object = FindComponentByName(name, manager);
  if (object == nullptr || manager == nullptr) return false;
  // A part without pins takes no power: this is a valid zero and not a failure.
  if (object->GetPinCount() == 0) {
    record.AveragePower = 0.0;
    return true;
  }
  DevicePins pins;
  if (!PinNames(*manager, *object, pins)) return false;
  double power = 0.0;
  // Measuring on a copy keeps the caller's signal names as they were. Only the average power is
  // handed back, and only after every pin was measured; on failure the caller's record is
  // unchanged.
  TCWaveformAnalyisisData settings = record;
  if (!SumPinPowers(runs, settings, pins, run, power)) return false;
  record.AveragePower = power;
  return true;
}

void TCVelmoranthDoc::MeasureDevicePowerAfterRun() {
  // A run without transient results has no power: the parts keep theirs.
  MeasureTransientRun(nullptr, nullptr, 0);
}

void TCVelmoranthDoc::ApplyDesignerValue() {
  constexpr size_t kDesignerSwitch = 32;
  constexpr size_t kDesignerDevices = 33;
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return;
  std::vector<float>& own = setup->ReRun.Reserved.Values;
  // This document's list needs at least 33 entries and the root's at least 34. Both are checked
  // before anything is written, so an exception leaves the switch and the labels as they were.
  if (own.size() <= kDesignerSwitch) throw std::invalid_argument("no designer switch in the re-run values");
  TCVelmoranthDoc* root = GetRootDocument();
  const std::vector<float>* chosen = SpareValues(root == nullptr ? *this : *root);
  if (chosen == nullptr || chosen->size() <= kDesignerDevices) {
    throw std::invalid_argument("no designer selection in the root's re-run values");
  }
  // When this document is the root, both references name the same list; clearing entry 32 does not
  // disturb the selection read from entry 33.
  own[kDesignerSwitch] = 0.0f;
  // The selection is stored as a float, and the cast drops any fraction: 2.9 selects 2.
  const auto kind = static_cast<int32_t>((*chosen)[kDesignerDevices]);
  for (const auto& manager : m_managers) {
    if (manager) manager->RefreshLabelKinds(kind);
  }
}

bool TCVelmoranthDoc::CanMeasureRun(TCWaveformAnalyisisData& record, int run) {
  // The record is measured only if this run has transient results; without them it is returned
  // untouched. On success it carries the run's averages, so this is more than a yes-or-no test.
  return m_data.m_runs.GetRunRecord(run, kTransientType) != nullptr &&
         m_data.m_runs.MeasureTransientAverages(record, run);
}

// ---- the loop-gain plot switch -------------------------------------------------------------

int TCVelmoranthDoc::LoopGainPlotState() {
  // Three answers: -1 when there is no root, setup or entry to switch, 1 when the entry is exactly
  // 1, and 0 for any other value, so a stored 2 reads as off.
  TCVelmoranthDoc* root = GetRootDocument();
  const std::vector<float>* values = root == nullptr ? nullptr : SpareValues(*root);
  if (values == nullptr || values->empty()) return -1;
  return values->front() == 1.0f ? 1 : 0;
}

void TCVelmoranthDoc::OnEnableLoopGainPlot() {
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr || root->GetAnalysisSetup() == nullptr) return;
  std::vector<float>& values = root->GetAnalysisSetup()->ReRun.Reserved.Values;
  // An empty list has nothing to switch (the item is disabled).
  if (values.empty()) return;
  // Toggles between 1 and 2: a 1 becomes 2, while 2, 0 or anything else becomes 1. The end-of-run
  // check for exactly 1 depends on this coding.
  values.front() = values.front() == 1.0f ? 2.0f : 1.0f;
  // The switch lives in the root's setup, so the root is the document marked as changed, even when
  // the command came from a sub-sheet.
  root->SetModifiedFlag();
}
