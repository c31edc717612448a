// The analysis section of the control file, in the engine's order: the
// options, the operating point, the DC or temperature sweep, AC, noise,
// the re-run files, sensitivity, pole-zero, distortion, the transient and
// Fourier cards. The netlister's own copy of the setup takes the changes
// the cards need (a decade start of 0, an AC range that is not positive,
// a maximum step that is not positive), never the document's setup.

#include <stdexcept>

#include "foundation/paths.h"
#include "netlist/card_numbers.h"
#include "netlist/net_list.h"
#include "netlist/netlist_words.h"
#include "netlist/netlist_strings.h"
#include "simulation/records/transient_steps.h"

namespace {

using namespace vel::netlist_cards;
namespace text = vel::netlist_text;
using vel::netlist_words::Trimmed;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The same slot number stands in net_list_designer.cpp, where it decides whether part lines become
// designer lines, so both constants must change together.
constexpr size_t kDesignerRunValue = 32;
constexpr size_t kAcSweepModeValue = 42;
constexpr size_t kAcReferenceText = 18;
constexpr size_t kAcFrequencyText = 19;

}  // namespace

// Reports the setting by name when its text would break the card, and returns false so that the
// caller can stop. Callers ask before they append the text, because a line break inside it would
// start a card of its own.
bool TCNetList::CardTextFits(std::string_view setting, std::string_view value) {
  if (!BreaksCard(value)) return true;
  Report(text::kNetlistError, "The setting " + std::string(setting) +
                                  " holds a line break or another control character; "
                                  "correct it in the simulation setup");
  return false;
}

// The order matters: WriteAcCards corrects the AC range in place, and the noise, sensitivity and
// distortion cards read that range afterwards. A writer that returns false ends the section at
// once, and lines already pushed stay in controlLines_.
bool TCNetList::WriteAnalysisCards() {
  if (!WriteOptionCards() || !WriteMixedModeCards()) return false;
  const TCReserved& spare = setup_.ReRun.Reserved;
  // Slot 32 needs at least 33 values. A shorter record is a broken setup rather than a user's
  // mistake, so it throws instead of reporting.
  if (spare.Values.size() <= kDesignerRunValue) {
    throw std::invalid_argument("too few spare values in the re-run record");
  }
  const bool designer = spare.Values[kDesignerRunValue] != 0.0f;
  if (setup_.DC.OperatingPoint != 0 || designer) controlLines_.push_back(".OP");
  // A designer run needs only the operating point: it ends here with success, and no sweep, AC,
  // transient or other analysis card follows.
  if (designer) return true;
  if (!WriteDcSweepCard() || !WriteAcCards() || !WriteNoiseCards() || !WriteReRunCards()) {
    return false;
  }
  // Returns nothing to test: a missing sensitivity output only warns and the cards after it are
  // still written.
  WriteSensitivityCards();
  if (!WritePoleZeroCard()) return false;
  TCDistortionData& disto = setup_.Distortion;
  if (disto.Enabled != 0) {
    const TCSweepData& ac = setup_.AC.Sweep;
    std::string line = ".DISTO " + SweepWord(ac.Kind) + Number(ac.Step) + " " + Number(ac.Start) +
                       " " + Number(ac.Stop);
    // The extra number is SPICE's ratio of the second frequency to the first. Its presence alone
    // turns the harmonic analysis into one of two mixed frequencies, so it must stay off the card
    // for the other type.
    if (disto.Type == TCDistortionData::kIntermodulation) {
      line += " " + SingleNumber(disto.FrequencyFactor);
    }
    controlLines_.push_back(line);
  }
  if (!WriteTransientCards()) return false;
  WriteFourierCards();
  return true;
}

// Writes at most one .DC card. An enabled temperature sweep takes it and the source sweeps are
// then left out; otherwise one or both sources share the card. With nothing enabled it succeeds
// without a line.
bool TCNetList::WriteDcSweepCard() {
  // One sweep card: start, written stop, step, and "DEC" for a decade
  // sweep whose start 0 the engine cannot take.
  auto sweepText = [this](TCSweepData& sweep) {
    // A decade sweep multiplies its way up from the start and could never leave 0. The reference
    // parameter makes the 1e-6 stay in the netlister's setup, not just in this card.
    if (sweep.Kind == TCSweepData::kDecade && sweep.Start == 0.0) {
      sweep.Start = 1e-6;
      Report(text::kWarning, text::kZeroDecadeStart);
    }
    std::string line = Number(sweep.Start) + " " +
                       Number(WrittenStop(sweep.Kind, sweep.Stop, sweep.Step)) + " " +
                       Number(sweep.Step) + " ";
    if (sweep.Kind == TCSweepData::kDecade) line += "DEC ";
    return line;
  };
  TCSweepData& temperature = setup_.Temperature.Sweep;
  if (temperature.Enabled != 0 && temperature.SweepTarget == 1) {
    controlLines_.push_back(".DC Temp " + sweepText(temperature));
    return true;
  }
  TCDCSetupData& dc = setup_.DC;
  if (dc.Sweep1.Enabled == 0 && dc.Sweep2.Enabled == 0) return true;
  std::string line = ".DC ";
  const std::string source1 = Trimmed(dc.Source1);
  const std::string source2 = Trimmed(dc.Source2);
  // Only an enabled sweep needs a source name, whereas the control character test below looks at
  // both names, enabled or not.
  if ((dc.Sweep1.Enabled != 0 && source1.empty()) || (dc.Sweep2.Enabled != 0 && source2.empty())) {
    Report(text::kNetlistError, text::kNoDcSweepSource);
    return false;
  }
  if (!CardTextFits("DC sweep source", source1) || !CardTextFits("DC sweep source", source2)) {
    return false;
  }
  if (dc.Sweep1.Enabled != 0) line += source1 + " " + sweepText(dc.Sweep1);
  // The second sweep goes on the same card after the first; in SPICE the first source runs through
  // its whole range for each value of the second. Its numbers are written as entered, without the
  // decade start or written stop that sweepText applies.
  if (dc.Sweep2.Enabled != 0) {
    line += source2 + " " + Number(dc.Sweep2.Start) + " " + Number(dc.Sweep2.Stop) + " " +
            Number(dc.Sweep2.Step) + " ";
  }
  controlLines_.push_back(line);
  if (dc.PrintFlag != 0) WriteOutputNodeLines(".PRINT", "DC");
  if (dc.PlotFlag != 0) WriteOutputNodeLines(".PLOT", "DC");
  return true;
}

bool TCNetList::WriteAcCards() {
  TCSweepData& ac = setup_.AC.Sweep;
  if (ac.Enabled == 0) return true;
  // The later noise, sensitivity and distortion cards use the same range.
  if (ac.Start <= 0.0) ac.Start = 0.001;
  // Start and stop are corrected independently, each only when it is not positive: 0 and 0 become
  // 0.001 and 1, while 10 and 1000 stay. Decade and octave sweeps work on ratios, which need a
  // positive range.
  if (ac.Stop <= 0.0) ac.Stop = 1.0;
  std::string line =
      ".AC " + SweepWord(ac.Kind) + Number(ac.Step) + " " + Number(ac.Start) + " " + Number(ac.Stop);
  const TCReserved& spare = setup_.ReRun.Reserved;
  // The highest slots read are value 42 and text 19, so the record needs 43 values and 20 texts.
  // This is asked only when AC is enabled.
  if (spare.Values.size() <= kAcSweepModeValue || spare.Texts.size() <= kAcFrequencyText) {
    throw std::invalid_argument("too few spare slots in the re-run record");
  }
  // A non-zero slot adds a reference part and a frequency to the card: with the reference V1 the
  // line goes on with " V1 x " and the normalized frequency.
  if (spare.Values[kAcSweepModeValue] != 0.0f) {
    const std::string& reference = spare.Texts[kAcReferenceText];
    const std::string& frequency = spare.Texts[kAcFrequencyText];
    if (!CardTextFits("AC \"Ref Des:\"", reference) || !CardTextFits("AC \"Freq:\"", frequency)) {
      return false;
    }
    line += " " + reference + " x " + NormalizedValue(frequency);
  }
  controlLines_.push_back(line);
  if (setup_.AC.PrintFlag != 0) WriteSpiceNodeLines(".PRINT", "AC");
  if (setup_.AC.PlotFlag != 0) WriteSpiceNodeLines(".PLOT", "AC");
  return true;
}

// Needs a non-empty list of output nodes and an output written with a parenthesis, such as V(out).
// Any failed test reports and returns false before a line is pushed.
bool TCNetList::WriteNoiseCards() {
  TCNoiseSetupData& noise = setup_.Noise;
  if (noise.Enabled == 0) return true;
  if (setup_.OutputNodes.Entries.empty()) {
    Report(text::kError, text::kInvalidNoiseSetup);
    return false;
  }
  // The card takes its output from the OutputNode text, not from this index; an index outside the
  // list is merely set back to the first entry in the netlister's setup.
  if (noise.OutputIndex < 0 || size_t(noise.OutputIndex) >= setup_.OutputNodes.Entries.size()) {
    noise.OutputIndex = 0;
  }
  // Takes the node name out of the output text for the test: "V(out)" has its parenthesis at 1,
  // the rest is "out)", and dropping the parentheses leaves "out". The card itself keeps the full
  // text.
  const size_t open = noise.OutputNode.find('(');
  std::string node = open == std::string::npos ? std::string() : noise.OutputNode.substr(open + 1);
  std::erase_if(node, [](char c) { return c == '(' || c == ')'; });
  if (open == std::string::npos || !IsPoleZeroNode(node)) {
    Report(text::kError, text::kBadNoiseNode);
    return false;
  }
  if (!CardTextFits("noise input source", noise.InputSource) ||
      !CardTextFits("noise points per summary", noise.PointsPerSummary)) {
    return false;
  }
  const TCSweepData& ac = setup_.AC.Sweep;
  std::string line = ".NOISE " + noise.OutputNode + " " + noise.InputSource + " " +
                     SweepWord(ac.Kind) + " " + Number(ac.Step) + " " + Number(ac.Start) + " " +
                     Number(ac.Stop);
  // In SPICE this last field asks for the noise of each device at every so many points, so it is
  // present only when component noise is wanted.
  if (noise.ComponentNoise != 0) line += " " + noise.PointsPerSummary;
  controlLines_.push_back(line);
  if (noise.PrintFlag != 0) controlLines_.push_back(".PRINT NOISE INOISE ONOISE");
  if (noise.PlotFlag != 0) controlLines_.push_back(".PLOT NOISE INOISE ONOISE");
  return true;
}

// Gathers the file names first, then writes one card for each. A parametric sweep gives one name
// at most and the re-run mode another, so there can be two cards.
bool TCNetList::WriteReRunCards() {
  std::vector<std::string> files;
  const TCParametricSetupData& parametric = setup_.Parametric;
  if (parametric.Sweep.Enabled != 0 && parametric.Sweep.SweepTarget == 3) {
    files.push_back(parametric.ReRunFileName);
  }
  if (parametric.Sweep.Enabled != 0 && parametric.Sweep.SweepTarget == 5) {
    files.push_back(RemoveExtension(setup_.SchematicPath) + "RRN.rrn");
  }
  if (document_ != nullptr || setup_.Document != nullptr) {
    if (setup_.ReRun.Mode == 2) files.push_back(RemoveExtension(schematicPath_) + "MC.rrn");
    if (setup_.ReRun.Mode == 3) files.push_back(RemoveExtension(schematicPath_) + "WC.rrn");
  }
  for (const std::string& file : files) {
    // The name stands between quotes on the card, and a quote inside it would end it early.
    // CardTextFits has already reported its own failure, so only the quote is reported here.
    if (file.find('"') != std::string::npos || !CardTextFits("re-run file name", file)) {
      if (file.find('"') != std::string::npos) {
        Report(text::kNetlistError, "The re-run file name " + file + " holds a quote");
      }
      return false;
    }
    controlLines_.push_back(".ReRuns " + Quoted(file));
  }
  return true;
}

// The AC and DC cards are independent. An output index outside the list costs only its own card,
// with a warning, and never stops the netlist.
void TCNetList::WriteSensitivityCards() {
  const TCSensitivitySetupData& sens = setup_.Sensitivity;
  const auto& outputs = setup_.OutputNodes.Entries;
  auto valid = [&outputs](int32_t index) { return index >= 0 && size_t(index) < outputs.size(); };
  if (sens.EnableAC != 0) {
    if (valid(sens.ACOutputIndex)) {
      const TCSweepData& ac = setup_.AC.Sweep;
      controlLines_.push_back(".SENS " + outputs[size_t(sens.ACOutputIndex)].Text + " AC " +
                              SweepWord(ac.Kind) + Number(ac.Step) + " " + Number(ac.Start) + " " +
                              Number(ac.Stop));
    } else {
      Report(text::kWarning, text::kNoAcSensitivityOutput);
    }
  }
  if (sens.EnableDC != 0) {
    if (valid(sens.DCOutputIndex)) {
      controlLines_.push_back(".SENS " + outputs[size_t(sens.DCOutputIndex)].Text);
    } else {
      Report(text::kWarning, text::kNoDcSensitivityOutput);
    }
  }
}

// SPICE reads the nodes by position: the input pair, then the output pair. The card is pushed only
// after all four have passed, so a bad node leaves no partial card behind.
bool TCNetList::WritePoleZeroCard() {
  const TCPoleZeroData& pz = setup_.PoleZero;
  if (pz.Enabled == 0) return true;
  std::string line = ".PZ ";
  for (const std::string* node :
       {&pz.InputPositive, &pz.InputNegative, &pz.OutputPositive, &pz.OutputNegative}) {
    if (!IsPoleZeroNode(*node)) {
      Report(text::kError, text::kBadPoleZeroNodes);
      return false;
    }
    line += *node + "  ";
  }
  // VOL selects the ratio of output voltage to input voltage, as against an input current.
  line += "VOL ";
  if (pz.Type == TCPoleZeroData::kPoles) {
    line += "POL ";
  } else {
    // Any type other than poles or zeros asks for both.
    line += pz.Type == TCPoleZeroData::kZeros ? "ZER " : "PZ ";
  }
  controlLines_.push_back(line);
  return true;
}

bool TCNetList::WriteTransientCards() {
  TCTransientSetupData& tran = setup_.Transient;
  if (tran.Sweep.Enabled == 0) return true;
  // The engine refuses a run that ends where it starts or before, and
  // fifty steps over it would be none.
  if (!(tran.Sweep.Stop > tran.Sweep.Start)) {
    Report(text::kNetlistError, "The transient stop time (" + Number(tran.Sweep.Stop) +
                                    ") is not after its start time (" +
                                    Number(tran.Sweep.Start) + ")");
    return false;
  }
  // Written as a negation so that a value that is not a number fails too; the stop time test above
  // works the same way.
  if (!(tran.MaxStep > 0.0)) {
    // The engine refuses a step of 0: fifty steps over the run instead.
    tran.MaxStep = TransientCardStep(tran);
    Report(text::kNetlistWarning, "The transient maximum step is not above 0; " +
                                      Number(tran.MaxStep) + " is used");
  }
  // The step and the maximum step are made equal. The card's order is step, stop, start, maximum
  // step: a maximum of 1e-6 over 0 to 1e-3 gives 1e-6, 1e-3, 0, 1e-6.
  tran.Sweep.Step = tran.MaxStep;
  tran.FlagsValid = 1;
  std::string line = ".TRAN " + Number(tran.MaxStep) + " " + Number(tran.Sweep.Stop) + " " +
                     Number(tran.Sweep.Start) + " " + Number(tran.Sweep.Step) + " ";
  if (tran.UseInitialConditions != 0) line += " UIC";
  controlLines_.push_back(line);
  if (tran.PrintTransient != 0) WriteOutputNodeLines(".PRINT", "TRAN");
  if (tran.PlotTransient != 0) WriteOutputNodeLines(".PLOT", "TRAN");
  return true;
}

void TCNetList::WriteFourierCards() {
  const TCTransientSetupData& tran = setup_.Transient;
  if (tran.FourierEnabled == 0) return;
  int32_t index = tran.FourierOutputIndex;
  // A negative index warns and falls back to the first output, while one past the end warns and
  // drops the card. With three outputs, -1 uses entry 0 and 3 writes nothing.
  if (index < 0) {
    Report(text::kNetlistWarning, text::kBadFourierNode);
    index = 0;
  }
  const auto& outputs = setup_.OutputNodes.Entries;
  if (size_t(index) >= outputs.size()) {
    // A card without its output is refused by the engine.
    Report(text::kNetlistWarning, text::kBadFourierNode);
    return;
  }
  controlLines_.push_back(".FOUR " + SingleNumber(tran.FourierFrequency) + " " +
                          outputs[size_t(index)].Text);
  if (tran.PrintFourier != 0) WriteSpiceNodeLines(".PRINT", "FOUR");
  if (tran.PlotFourier != 0) WriteSpiceNodeLines(".PLOT", "FOUR");
}
