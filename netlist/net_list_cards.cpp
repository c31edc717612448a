// The analysis section of the control file: option cards, the operating
// point, the AC sweep and the transient card with their print and plot
// lines.

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <cstdio>

#include "foundation/number_text.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "netlist/net_list.h"

namespace {

std::string Number(double value) { return FormatSpiceTextValue(value); }
// Option values are kept in single precision: the shortest decimal that
// rounds to the same float, so 1e-11 stays "10p".
std::string OptionNumber(double value) {
  const float single = float(value);
  for (int digits = 1; digits <= 9; ++digits) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(single));
    const double shortest = ParseDoublePrefix(buffer);
    if (float(shortest) == single) return Number(shortest);
  }
  return Number(double(single));
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

std::string TrimmedLeft(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first);
}

constexpr const char* kSweepWords[] = {"DEC ", "OCT ", "LIN "};

std::string SweepWord(int32_t sweepKind) {
  if (sweepKind < 0 || sweepKind > 2) throw std::invalid_argument("sweep kind outside 0 to 2");
  return kSweepWords[sweepKind];
}

}  // namespace

bool TCNetList::WriteAnalysisCards() {
  auto& values = setup_.SpiceOptions.ValueOptions;
  if (values.size() < 33) throw std::invalid_argument("fewer than 33 numeric options");
  values[8].Include = 1;
  const bool varGminIncluded = values[32].Include != 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const TCSpiceOptionsData& option = values[i];
    if (i == 28 || i == 29 || option.Include == 0) continue;
    if (option.Name == "VARGMIN" && option.Value == 0.0) continue;
    std::string value;
    if ((i == 21 || i == 22) && option.Value != 0.0 && varGminIncluded) {
      value = "1";
    } else {
      value = OptionNumber(option.Value);
    }
    controlLines_.push_back(".OPTIONS " + option.Name + "=" + value + " ");
  }
  for (TCSpiceOptionsData& option : setup_.SpiceOptions.FlagOptions) {
    if (option.Include == 0 || option.Name.empty()) continue;
    std::string line = option.Name[0] == '.' ? std::string() : std::string(".OPTIONS ");
    line += option.Name;
    std::string name = option.Name;
    name.erase(0, name.find_first_not_of(' '));
    if (Upper(name).rfind("RSHUNT", 0) == 0) {
      // Every digit the value holds, whatever the display shows.
      std::string typed = option.ValueText;
      option.ValueText = FormatSpiceTextValue(ParseSpiceValueWithMeg(typed));
    }
    const std::string value = Upper(TrimmedLeft(option.ValueText));
    if (!value.empty()) line += "=" + value;
    controlLines_.push_back(line);
  }
  const TCReserved& spare = setup_.ReRun.Reserved;
  const bool designer = spare.Values.size() > 32 && spare.Values[32] != 0.0f;
  if (setup_.DC.OperatingPoint != 0 || designer) controlLines_.push_back(".OP");
  if (designer) return true;

  TCSweepData& ac = setup_.AC.Sweep;
  if (ac.Enabled != 0) {
    if (ac.Start <= 0.0) ac.Start = 0.001;
    if (ac.Stop <= 0.0) ac.Stop = 1.0;
    controlLines_.push_back(".AC " + SweepWord(ac.Kind) + Number(ac.Step) + " " +
                            Number(ac.Start) + " " + Number(ac.Stop));
    if (setup_.AC.PrintFlag != 0) WriteSpiceNodeLines(".PRINT", "AC");
    if (setup_.AC.PlotFlag != 0) WriteSpiceNodeLines(".PLOT", "AC");
  }

  TCTransientSetupData& tran = setup_.Transient;
  if (tran.Sweep.Enabled != 0) {
    tran.Sweep.Step = tran.MaxStep;
    tran.FlagsValid = 1;
    std::string line = ".TRAN " + Number(tran.MaxStep) + " " + Number(tran.Sweep.Stop) + " " +
                       Number(tran.Sweep.Start) + " " + Number(tran.Sweep.Step) + " ";
    if (tran.UseInitialConditions != 0) line += " UIC";
    controlLines_.push_back(line);
    if (tran.PrintTransient != 0) WriteOutputNodeLines(".PRINT", "TRAN");
    if (tran.PlotTransient != 0) WriteOutputNodeLines(".PLOT", "TRAN");
  }
  return true;
}
