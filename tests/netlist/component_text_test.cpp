// The device text of each component kind, from records as the property
// pages leave them, and the round trip of every number through the text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "netlist/component_spice_text.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/records/analysis_setup.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace {

// Builds schematic records in memory from label texts, label values and model fields, and compares
// the device text written for them with literal strings; no page is drawn and no engine runs.
// CaseRecord turns a TextCase and its list of LabelSetting into a record, which the table test
// passes to ComponentSpiceText with the row's rerun mode. The later tests build their own records:
// one with too few labels, some with numbers that must survive a one-digit display, and some
// passed straight to PassiveParameterText.
struct LabelSetting {
  size_t index;
  const char* text;   // shown text, null to leave
  const char* value;  // value text, null to leave
};

struct TextCase {
  const char* what;
  int kind;
  // Sizes the record's label list, so each index in the settings must be below it.
  size_t labels;
  // Can decide where the name comes from: the bipolar rows write the model's name with 1, but
  // label 2 ("QX") with 0.
  int hasValues;
  const char* modelName;
  const char* modelType;
  std::vector<LabelSetting> settings;
  // With 1, a resistor or inductor model gets the designator put into its name, RMOD_XN becoming
  // RMODX1_XN for X1; the subcircuit row keeps its name.
  int reRunMode;
  // Compared character by character, so a trailing blank, as in "1u ", is part of the expectation.
  const char* expected;
};

TCSchematicObjectData CaseRecord(const TextCase& c) {
  TCSchematicObjectData record;
  record.componentKind = uint8_t(c.kind);
  // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
  // value. The labels must exist before any of them is filled below.
  EXPECT_TRUE(record.SetLabelCount(c.labels));
  record.model.hasValues = c.hasValues;
  record.model.identity.name = c.modelName;
  record.model.identity.modelType = c.modelType;
  // Label 3 is the designator that worst-case model names take up. It is set before the row's
  // settings, so a row could still replace it.
  if (c.labels > 3) record.LabelAt(3).text = "X1";
  for (const LabelSetting& s : c.settings) {
    if (s.text != nullptr) record.LabelAt(s.index).text = s.text;
    if (s.value != nullptr) record.LabelAt(s.index).value = s.value;
  }
  return record;
}

TEST(ComponentSpiceText, EachKindsTextFollowsItsLabelsAndModel) {
  // Multipliers differ by kind: the MOSFET row folds its 2 into the width, 2u becoming W=4u, while
  // the semiconductor resistor keeps W=2u and writes M=2.
  const std::vector<TextCase> cases = {
      {"resistor by value, TC2 0 and M 1 left out", 4, 11, 0, "R_XN", "R",
       {{2, "1k", nullptr}, {7, nullptr, "0.001"}, {8, nullptr, "0"}, {9, nullptr, "1"}}, 0,
       "1k TC1=1m"},
      {"resistor multiplier written as the count of parallel resistors", 4, 11, 0, "R_XN", "R",
       {{2, "1k", nullptr}, {7, nullptr, "0.001"}, {9, nullptr, "2"}}, 0, "1k TC1=1m M=2"},
      {"resistor in a worst-case run names its own model", 4, 11, 0, "RMOD_XN", "R",
       {{2, "1k", nullptr}}, 1, "RMODX1_XN W=1 L=1 "},
      {"capacitor initial condition trimmed", 5, 11, 0, "C_XN", "C",
       {{2, "1u", nullptr}, {7, nullptr, " 2 "}}, 0, "1u IC=2 "},
      {"capacitor initial condition 0 left out", 5, 11, 0, "C_XN", "C",
       {{2, "1u", nullptr}, {7, nullptr, "0"}}, 0, "1u "},
      {"inductor by model in a worst-case run", 6, 6, 1, "LMOD_XN", "L",
       {{2, "1m", nullptr}}, 1, "LMODX1_XN "},
      {"diode of area 0 is written with area 1", 1, 6, 1, "D1N4148_XN", "D",
       {{4, nullptr, "0"}}, 0, "D1N4148_XN 1"},
      {"diode without model values is written by its model", 1, 6, 0, "DX", "D",
       {{2, "1n", nullptr}, {4, nullptr, "2"}}, 0, "DX 2"},
      {"bipolar of negative area", 2, 9, 1, "Q2N3904_XN", "NPN", {{4, nullptr, "-1"}}, 0,
       "Q2N3904_XN 1"},
      {"bipolar without model values", 2, 9, 0, "Q2N3904_XN", "NPN", {{2, "QX", nullptr}}, 0,
       "QX"},
      {"source label 2 as it stands", 23, 9, 1, "VPULSE", "V",
       {{2, "PULSE(0 1 0 1n 1n 1 2) AC 1", nullptr}}, 0, "PULSE(0 1 0 1n 1n 1 2) AC 1 DISTOF1 0 DISTOF2 0"},
      {"behavioural source writes its expression", 7, 5, 1, "B", "b",
       {{4, "V=V(a)*2", nullptr}}, 0, "V=V(a)*2"},
      {"current-controlled source", 7, 5, 1, "F", "f", {{2, "10", nullptr}, {4, "VS", nullptr}},
       0, "VS 10"},
      {"lossless line without Z0 starts with a blank", 42, 8, 1, "T", "T",
       {{5, nullptr, "1n"}, {6, nullptr, "1Meg"}}, 0, " Td=1n F=1Meg"},
      {"uniform RC line of length 0", 45, 6, 1, "URC_XN", "URC", {{5, nullptr, "3"}}, 0,
       "URC_XN L=1 N=3"},
      {"semiconductor resistor multiplier as it is", 17, 11, 1, "RSEM_XN", "R",
       {{5, nullptr, "2u"}, {6, nullptr, "1u"}, {9, nullptr, "2"}}, 0,
       "RSEM_XN L=1u W=2u M=2"},
      {"MOSFET by value label without model values", 3, 11, 0, "NMOS_XN", "NMOS",
       {{2, "MX", nullptr}}, 0, "MX"},
      {"MOSFET without a library model writes L and W times M", 3, 11, 1, "NMOS_XN", "NMOS",
       {{4, nullptr, "2u"}, {5, nullptr, "1u"}, {6, nullptr, "2"}}, 0, "NMOS_XN L=1u W=4u"},
      {"subcircuit in a worst-case run", 20, 5, 1, "OPAMP_XN", "X", {{2, "OPAMP_XS", nullptr}}, 1,
       "OPAMP_XN"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    TCSchematicObjectData record = CaseRecord(c);
    // A new setup for each row, so that no rerun mode carries over to the next.
    TCAnalysisSetup setup;
    setup.ReRun.Mode = c.reRunMode;
    EXPECT_EQ(ComponentSpiceText(record, setup, false), c.expected);
  }
}

TEST(ComponentSpiceText, ATooShortRecordIsRefused) {
  TCSchematicObjectData record;
  record.componentKind = 4;
  // Three labels end at index 2, against the 11 of the resistor rows above.
  ASSERT_TRUE(record.SetLabelCount(3));
  TCAnalysisSetup setup;
  EXPECT_THROW(ComponentSpiceText(record, setup, false), std::invalid_argument);
}

// The display's significant digits never reach the netlist: each value
// reads back from the written text exactly.
TEST(ComponentSpiceText, ValuesReadBackExactlyWithOneDisplayDigit) {
  // The digit count is a global setting that outlives this test, so it is kept here for putting
  // back at the end.
  const unsigned digits = GetSignificantDigits();
  SetSignificantDigits(1);
  for (const char* value : {"4.7k", "1.0000001k", "2.2u", "1Meg", "1e-15"}) {
    SCOPED_TRACE(value);
    TCSchematicObjectData record;
    record.componentKind = 4;
    ASSERT_TRUE(record.SetLabelCount(11));
    record.model.hasValues = 0;
    record.LabelAt(2).text = value;
    // Close to 1 but not equal to it: rounded to one digit it would read as the default
    // multiplier.
    record.LabelAt(9).value = "1.0000001";
    TCAnalysisSetup setup;
    const std::string text = ComponentSpiceText(record, setup, false);
    // The temperature coefficients are unset, so the resistance is everything before the first
    // blank.
    const size_t blank = text.find(' ');
    std::string typed = value;
    // Exact comparison without a tolerance: 1.0000001k shortened to 1k would fail.
    EXPECT_EQ(ParseSpiceTextValue(text.substr(0, blank)), ParseSpiceValueWithMeg(typed));
    EXPECT_EQ(ParseSpiceTextValue(text.substr(text.find("M=") + 2)), 1.0000001);
  }
  SetSignificantDigits(digits);
}

}  // namespace

namespace {

// The TC1, TC2 and multiplier tail of a passive part, by the labels the
// caller names: items at 0 (the multiplier also at 1) are left out, and a
// multiplier label below 0 is none.
TEST(ComponentSpiceText, ThePassiveTailNamesOnlyItsNonDefaultItems) {
  struct Case {
    const char* tc1;
    const char* tc2;
    const char* m;
    int mLabel;
    const char* expected;
  };
  // The blank belongs to the TC2 item, which is why TC2 alone starts with one. The last case holds
  // a multiplier of 4 that isn't written, as its label index is -1.
  for (const Case& c : {Case{"0", "0", "1", 9, ""}, Case{"1m", "0", "0", 9, "TC1=1m"},
                        Case{"0", "2u", "1", 9, " TC2=2u"},
                        Case{"1m", "2u", "4", 9, "TC1=1m TC2=2u M=4"},
                        Case{"1m", "0", "4", -1, "TC1=1m"}}) {
    SCOPED_TRACE(c.expected);
    TCSchematicObjectData record;
    // Ten labels make index 9, the multiplier's, the last valid one.
    ASSERT_TRUE(record.SetLabelCount(10));
    record.LabelAt(7).value = c.tc1;
    record.LabelAt(8).value = c.tc2;
    record.LabelAt(9).value = c.m;
    EXPECT_EQ(PassiveParameterText(record, 7, 8, c.mLabel), c.expected);
  }
}

}  // namespace
