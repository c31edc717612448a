/*
 * Holds fixed tables that tell, for a component kind, how many labels its record has, what they
 * are called, which are cleared and in what order they are composed, and for sources which text of
 * the generator data fills which label. Two separate lookups read them by kind number: the one for
 * components falls back to a catch-all row, the one for sources answers null when the kind is no
 * source. The tables are constant and built on first use, so the references and pointers handed
 * out stay valid while the program runs.
 */
#include "schematic/records/component_label_tables.h"

#include "dialogs/records/generator_data.h"

namespace {

using Finish = LabelListFinish;
// Stands in the count column for kinds 18, 41 and 46 in place of a number of labels, so a reader
// of the count has to test for it first.
constexpr int kKeep = ComponentLabelList::kKeepLabelCount;

// Kinds 8, 10 and 37 compose labels whose names the component definitions
// give; the rows only say which labels are shown as "name=value".
const std::vector<ComponentLabelList>& Rows() {
  // Labels are given by number, and a row's count must be above the highest number it uses: the
  // diode's labels 4 and 5 need a count of 6. The columns are independent. A label may be named
  // but not composed (5 and 6 of kind 4) or composed without a name here (7 and 8 of kind 6). A
  // kind belongs in one row only, since the lookup stops at the first match.
  static const std::vector<ComponentLabelList> rows = {
      // kinds, count, names, cleared names, cleared texts, values, composed,
      // shown text from value, finish
      {{1}, 6, {{4, "M"}, {5, "BV"}}, {}, {}, {}, {5, 4}, -1, Finish::SyncModelLabels},  // diode
      {{2}, 9, {{4, "M"}, {8, "Params"}}, {}, {}, {}, {4}, 8, Finish::SyncModelLabels},  // bipolar
      {{3}, 11, {{4, "W"}, {5, "L"}, {6, "M"}}, {7, 8, 9, 10}, {7, 8, 9}, {}, {6, 4, 5}, 10,
       Finish::SyncModelLabels},  // MOSFET
      {{4}, 11, {{5, "W"}, {6, "L"}, {7, "TC1"}, {8, "TC2"}, {10, "R"}, {9, "M"}}, {}, {}, {},
       {10, 7, 8, 9}, -1, Finish::UpdateHasValues},  // resistor
      {{5}, 12, {{7, "IC"}, {5, "W"}, {6, "L"}, {8, "TC1"}, {9, "TC2"}, {10, "M"}}, {}, {}, {},
       {7, 8, 9, 10}, -1, Finish::UpdateHasValues},  // capacitor
      {{6}, 9, {{5, "IC"}}, {}, {}, {}, {5, 7, 8}, -1, Finish::UpdateHasValues},  // inductor
      {{7, 16, 34, 35}, 5, {}, {}, {}, {}, {}, -1, Finish::None},
      {{8}, 13, {}, {}, {}, {}, {7, 8, 9, 5, 6, 10, 4, 11, 12}, -1, Finish::None},
      {{9}, 12,
       {{4, "Z0"}, {8, "R"}, {9, "L"}, {10, "C"}, {11, "G"}, {5, "Td"}, {7, "LEN"}, {6, "F"}},
       {}, {}, {{11, "0"}}, {4, 5, 6, 7, 8, 9, 10, 11}, -1, Finish::None},  // lossy line
      {{10}, 8, {}, {}, {}, {}, {4, 5, 6, 7}, -1, Finish::None},
      {{17}, 11,
       {{5, "W"}, {6, "L"}, {7, "TC1"}, {4, "R/Sq"}, {8, "TC2"}, {10, "R"}, {9, "M"}}, {}, {}, {},
       {7, 8, 9, 4, 5, 6}, -1, Finish::SemiconductorResistor},
      {{18, 41, 46}, kKeep, {}, {}, {}, {}, {}, -1, Finish::None},
      {{33}, 9, {{4, "N"}, {5, "D"}, {8, "Ref.Freq."}, {6, "Gain"}}, {}, {}, {}, {4, 5, 6, 8}, -1,
       Finish::None},  // Laplace block
      {{36}, 8, {{4, "R"}, {5, "Rot."}, {6, "FALSE"}}, {}, {}, {}, {6, 7, 4, 5}, -1,
       Finish::None},  // variable resistor
      {{37}, 8, {}, {}, {}, {}, {6, 7, 4, 5}, -1, Finish::None},
      {{38}, 12,
       {{7, "IC"}, {5, "W"}, {6, "L"}, {8, "TC1"}, {9, "TC2"}, {10, "M"}, {11, "C"}}, {}, {}, {},
       {7, 6, 5, 4, 10, 5, 6}, -1, Finish::SemiconductorCapacitor},
      {{39, 40}, 11, {{6, "M"}}, {4, 5, 10}, {}, {}, {6}, 10, Finish::SyncModelLabels},  // JFET
      {{42}, 12, {{4, "Z0"}, {5, "Td"}, {7, "NL"}, {6, "F"}}, {}, {}, {}, {4, 5, 6, 7}, -1,
       Finish::None},  // lossless line
      {{45}, 6, {{5, "N"}, {4, "L"}}, {}, {}, {}, {5, 4}, -1, Finish::None},  // RC line
  };
  return rows;
}

// Subcircuits, connectors, the voltage and current source kinds of records
// that are no sources, and every kind not listed.
const ComponentLabelList& OtherKinds() {
  // The kinds list is empty because this row is reached only when the search through the others
  // fails.
  static const ComponentLabelList row{{}, 5, {}, {}, {}, {}, {}, -1, Finish::SyncModelLabels};
  return row;
}

// Makes a plain function out of two member pointers, so that a table entry can name a text inside
// any of the generator's parts under one signature. With `dc` and `acText` it reads
// `source.dc.acText`. The result refers into `source` and must not outlive it.
template <auto Part, auto Text>
const std::string& TextOf(const TCGeneratorData& source) {
  return (source.*Part).*Text;
}

using G = TCGeneratorData;
using Sine = TCSineGeneratorData;
using Pulse = TCPulseGeneratorData;
using Exp = TCExponentialGeneratorData;
using Sffm = TCSFFMGeneratorData;

const SourceLabelList& DCRow() {
  // The first two numbers are the voltage and current kinds, the third the label count: labels 0
  // to 8 make 9. Phase sits at 8, after the two "I.M.D." labels, yet is composed before them.
  static const SourceLabelList row{
      21, 27, 9, true,
      {{4, "DC"}, {5, "AC"}, {8, "Phase"}, {6, "I.M.D.1"}, {7, "I.M.D.2"}},
      {{4, TextOf<&G::dc, &TCDCGeneratorData::dcText>},
       {5, TextOf<&G::dc, &TCDCGeneratorData::acText>},
       {8, TextOf<&G::dc, &TCDCGeneratorData::phaseText>}},
      {4, 5, 8, 6, 7}, {}};
  return row;
}

// The shapes repeat the DC names of labels 4, 5 and 8; labels 6 and 7 keep
// the DC row's "I.M.D." names, so those names appear twice on a shape.
const std::vector<SourceLabelList>& ShapeRows() {
  // In each row the current kind is the voltage kind plus 6. The texts read here start at label 9;
  // those of labels 4, 5 and 8 are read only by the DC row. Where a shape has texts, its last
  // parameter is numbered after the two "I.M.D." labels but composed before them: the sine's
  // damping is 15, composed between 12 and 13. Changing a number means changing it in the names,
  // the texts and the composed order alike.
  static const std::vector<SourceLabelList> rows = {
      {22, 28, 16, false,
       {{4, "DC"}, {5, "AC"}, {8, "Phase"}, {9, "VPk"}, {10, "F"}, {11, "Offset"}, {12, "Delay"},
        {15, "Damping"}, {13, "I.M.D.1"}, {14, "I.M.D.2"}},
       {{9, TextOf<&G::sine, &Sine::amplitudeText>},
        {10, TextOf<&G::sine, &Sine::frequencyText>},
        {11, TextOf<&G::sine, &Sine::offsetText>},
        {12, TextOf<&G::sine, &Sine::delayText>},
        {15, TextOf<&G::sine, &Sine::dampingText>}},
       {9, 10, 11, 12, 15, 13, 14}, {}},
      {23, 29, 18, false,
       {{4, "DC"}, {5, "AC"}, {8, "Phase"}, {9, "V1"}, {10, "V2"}, {11, "Td"}, {12, "Tr"},
        {13, "Tf"}, {14, "Width"}, {17, "Period"}, {15, "I.M.D.1"}, {16, "I.M.D.2"}},
       {{10, TextOf<&G::pulse, &Pulse::pulsedValueText>},
        {9, TextOf<&G::pulse, &Pulse::initialValueText>},
        {12, TextOf<&G::pulse, &Pulse::riseTimeText>},
        {13, TextOf<&G::pulse, &Pulse::fallTimeText>},
        {14, TextOf<&G::pulse, &Pulse::pulseWidthText>},
        {11, TextOf<&G::pulse, &Pulse::delayText>},
        {17, TextOf<&G::pulse, &Pulse::periodText>}},
       {10, 9, 12, 13, 14, 11, 17, 15, 16}, {}},
      {24, 30, 17, false,
       {{4, "DC"}, {5, "AC"}, {8, "Phase"}, {9, "V1"}, {10, "V2"}, {11, "Tau1 delay"},
        {12, "Tau1"}, {13, "Tau2 delay"}, {16, "Tau2"}, {14, "I.M.D.1"}, {15, "I.M.D.2"}},
       {{9, TextOf<&G::exponential, &Exp::initialValueText>},
        {10, TextOf<&G::exponential, &Exp::pulsedValueText>},
        {11, TextOf<&G::exponential, &Exp::riseDelayText>},
        {12, TextOf<&G::exponential, &Exp::riseTimeConstantText>},
        {13, TextOf<&G::exponential, &Exp::fallDelayText>},
        {16, TextOf<&G::exponential, &Exp::fallTimeConstantText>}},
       {9, 10, 11, 12, 13, 16, 14, 15}, "VExp"},
      {25, 31, 11, false,
       {{4, "DC"}, {5, "AC"}, {8, "Phase"}, {9, "I.M.D.1"}, {10, "I.M.D.2"}},
       {},
       {9, 10}, {}},
      {26, 32, 16, false,
       {{9, "VPk"}, {10, "m"}, {11, "Fc"}, {12, "Fm"}, {15, "Offset"}, {13, "I.M.D.1"},
        {14, "I.M.D.2"}},
       {{9, TextOf<&G::sffm, &Sffm::amplitudeText>},
        {10, TextOf<&G::sffm, &Sffm::modulationIndexText>},
        {11, TextOf<&G::sffm, &Sffm::carrierFrequencyText>},
        {12, TextOf<&G::sffm, &Sffm::signalFrequencyText>},
        {15, TextOf<&G::sffm, &Sffm::offsetText>}},
       {9, 10, 11, 12, 15, 13, 14}, "VSFFM"},
  };
  return rows;
}

}  // namespace

const std::vector<ComponentLabelList>& ComponentLabelLists() { return Rows(); }

// Answers a row for any kind, never null. Source kinds 21 to 32 are in no row above, so they get
// the catch-all with 5 labels; a caller that wants a source's own labels has to ask
// FindSourceLabelList.
const ComponentLabelList& FindComponentLabelList(uint8_t componentKind) {
  for (const ComponentLabelList& row : Rows()) {
    for (uint8_t kind : row.kinds) {
      if (kind == componentKind) return row;
    }
  }
  return OtherKinds();
}

const SourceLabelList& DCSourceLabelList() { return DCRow(); }

// Matches either kind of a row, so 22 and 28 both give the sine row. The DC row is kept apart from
// the shapes and has to be tested by itself; kinds outside 21 to 32 give null, which the caller
// must check.
const SourceLabelList* FindSourceLabelList(uint8_t componentKind) {
  const SourceLabelList& dc = DCRow();
  if (componentKind == dc.voltageKind || componentKind == dc.currentKind) return &dc;
  for (const SourceLabelList& row : ShapeRows()) {
    if (componentKind == row.voltageKind || componentKind == row.currentKind) return &row;
  }
  return nullptr;
}
