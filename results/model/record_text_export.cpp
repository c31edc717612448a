// The two text files of one plot record: the column data file that
// spreadsheets read, and the node-set cards of its final voltages.

#include <string>

#include "foundation/number_text.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/report_text_file.h"
#include "results/model/signal.h"

namespace {

constexpr int kPoleZeroPlot = 9;

void ReportSaved(const TCOutputWaveformDataHeader& header, const std::string& path) {
  if (TCWaveformOwner* owner = header.Owner.Get()) owner->ReportMessage("Status", header.PlotName + " data saved in " + path);
}

}  // namespace

bool TCOutputWaveformDataHeader::ExportRecordText(const std::string& path, const std::string& suffix) const {
  const std::vector<TCSignal>* list = Signals.Get();
  if (list == nullptr) return false;
  const std::vector<TCSignal>& signals = *list;
  if (signals.size() < 2) return true;
  const bool poleZero = PlotType == kPoleZeroPlot;
  const std::vector<double>& axis = signals[0].Values.values;
  TCReportTextFile file(path + ".txt");
  file.Line(PlotTitle + " - " + suffix);
  file.Line();
  std::string row;
  for (size_t i = poleZero ? 0 : 1; i < signals.size(); ++i) {
    const TCSignal& s = signals[i];
    const size_t n = s.Values.Size();
    // A signal without points has no column to give; the others still do.
    if (n == 0) continue;
    if (poleZero && s.Name.find('[') != std::string::npos) break;
    file.Line(s.Name);
    if (n != 1 || i == 1) file.Line(poleZero ? "Real\tImaginary" : "X-Axis\tY-Mag\tY-Phase");
    const std::vector<double>& second = s.Values2.values;
    for (size_t k = 0; k < n; ++k) {
      row.clear();
      if (!poleZero) {
        // A signal longer than the axis leaves the axis cell empty there.
        if (k < axis.size()) row += FormatExponent(axis[k]);
        row += '\t';
      }
      row += FormatExponent(s.Values.values[k]);
      if (!second.empty()) {
        row += '\t';
        row += k < second.size() ? FormatExponent(second[k]) : "0.0";
      } else {
        row += "\t0.0";
      }
      file.Line(row);
    }
    file.Line();
  }
  if (!file.Commit()) return false;
  ReportSaved(*this, file.Path());
  return true;
}

bool TCOutputWaveformDataHeader::WriteNodesetFile(const std::string& path) const {
  const std::vector<TCSignal>* list = Signals.Get();
  if (list == nullptr) return false;
  const std::vector<TCSignal>& signals = *list;
  if (signals.size() < 2) return true;
  TCReportTextFile file(path);
  for (size_t i = 1; i < signals.size(); ++i) {
    const TCSignal& s = signals[i];
    // Currents and device quantities are no node voltages.
    if (s.Values.IsEmpty() || s.Name.find('[') != std::string::npos) continue;
    file.Line(".NODESET V(" + s.Name + ")=" + FormatExponent(s.Values.values.back()));
  }
  if (!file.Commit()) return false;
  ReportSaved(*this, file.Path());
  return true;
}
