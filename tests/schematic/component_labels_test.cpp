/*
 * Checks how a schematic record fills and reads its text labels: which labels a component kind
 * gets, how name and value are joined into the shown text, and how model names, subcircuit names
 * and numeric values follow from them. A test sets up a record by hand, from Marked or from the
 * shared samples, runs one of the record's builders and then compares the labels by index. Label
 * values take one of two paths, plain number reading or evaluation by a root document, depending
 * on the netlister the record points to. The quantity-name and source-text functions are shared by
 * the whole program, so tests install them through a scoped helper that removes them again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/expression_evaluator.h"
#include "foundation/spice_value.h"
#include "schematic/records/component_label_services.h"
#include "schematic/records/component_label_tables.h"
#include "schematic/records/schematic_object_data.h"
#include "tests/schematic/component_record_samples.h"

namespace {

using Record = TCSchematicObjectData;

// A root document whose parameters are a name=value list, evaluated by an
// evaluator of its own so the tests share no variables.
class FakeRootDocument : public ParameterExpressionContext {
 public:
  explicit FakeRootDocument(std::string parameters) : parameters_(std::move(parameters)) {}

  double EvaluateParameterExpression(std::string_view text) override {
    // Logged before the braces are stripped, so a test can check the exact text the record handed
    // over.
    evaluated.emplace_back(text);
    ExpressionEvaluator evaluator;
    evaluator.EvaluateAssignmentList(parameters_);
    std::string bare;
    // The evaluator is given the expression without its braces: with the list "R=1k C=2", "{R*2}"
    // becomes "R*2" and yields 2000.
    for (char c : text) {
      if (c != '{' && c != '}') bare += c;
    }
    double value = 0.0;
    evaluator.EvaluateExpression(bare, value);
    return value;
  }
  std::string FormatParameterList() override { return parameters_; }

  // Texts received, in call order; an empty list proves that no query got as far as the document.
  std::vector<std::string> evaluated;

 private:
  std::string parameters_;
};

class FakeNetlister : public NetlisterLink {
 public:
  // Keeps a plain pointer without owning it, so the document must outlive its use here. A null
  // root is allowed and stands for a netlister that has no document.
  explicit FakeNetlister(ParameterExpressionContext* root) : root_(root) {}
  ParameterExpressionContext* RootDocument() const override { return root_; }

 private:
  ParameterExpressionContext* root_;
};

// Installs the library's and the source record's functions for one test.
struct InstalledServices {
  // Either function may be null, which leaves that one uninstalled for the test.
  InstalledServices(DeviceQuantityNamesFunction names, SourceSpiceTextFunction sourceText) {
    SetDeviceQuantityNamesFunction(names);
    SetSourceSpiceTextFunction(sourceText);
  }
  // Resets both to null instead of restoring earlier functions, so two of these must not be
  // nested. Being a destructor, it also runs when an ASSERT leaves the test early.
  ~InstalledServices() {
    SetDeviceQuantityNamesFunction(nullptr);
    SetSourceSpiceTextFunction(nullptr);
  }
};

// A record of the kind with `count` labels, label i named "n<i>" with value
// "v<i>" and shown text "t<i>", so what a builder set shows.
Record Marked(uint8_t componentKind, size_t count) {
  Record record;
  record.componentKind = componentKind;
  record.SetLabelCount(count);
  // The three prefixes differ so that the shown text alone tells what happened to a label: "t4"
  // was not touched, "v4" shows the plain value, "n4=v4" was composed.
  for (size_t i = 0; i < count; ++i) {
    TCGraphicObjectData& label = record.LabelAt(i);
    label.name = "n" + std::to_string(i);
    label.value = "v" + std::to_string(i);
    label.text = "t" + std::to_string(i);
  }
  return record;
}

// Collects the labels whose text is exactly name=value. A blanked label does not count: with name
// "" and value "v7" the text would have to be "=v7", not "". Labels 0 to 3 are not looked at.
std::set<size_t> ComposedLabels(const Record& record) {
  std::set<size_t> composed;
  for (size_t i = 4; i < record.LabelCount(); ++i) {
    const TCGraphicObjectData& label = record.LabelAt(i);
    if (label.text == label.name + "=" + label.value) composed.insert(i);
  }
  return composed;
}

TEST(ComponentLabelsTest, LabelListPerComponentKind) {
  struct Case {
    uint8_t kind;
    const char* why;
    size_t labelCount;
    // Index and expected name; an empty string means the builder must have cleared the name that
    // Marked gave.
    std::vector<std::pair<size_t, std::string>> names;
    std::set<size_t> composed;  // from label 4 on
  };
  const Case cases[] = {
      {1, "diode: multiplier and breakdown voltage", 6, {{4, "M"}, {5, "BV"}}, {4, 5}},
      {2, "bipolar: only the multiplier is composed", 9, {{4, "M"}, {8, "Params"}}, {4}},
      {3, "MOSFET: W, L, M; the spare labels lose their names", 11,
       {{4, "W"}, {5, "L"}, {6, "M"}, {7, ""}, {8, ""}, {9, ""}, {10, ""}}, {4, 5, 6}},
      {4, "resistor", 11, {{5, "W"}, {6, "L"}, {7, "TC1"}, {8, "TC2"}, {9, "M"}, {10, "R"}},
       {7, 8, 9, 10}},
      {5, "capacitor: W and L are named but not shown", 12,
       {{5, "W"}, {6, "L"}, {7, "IC"}, {8, "TC1"}, {9, "TC2"}, {10, "M"}}, {7, 8, 9, 10}},
      {6, "inductor: 7 and 8 composed with the names the definitions gave", 9, {{5, "IC"}},
       {5, 7, 8}},
      {7, "controlled source: just the five common labels", 5, {}, {}},
      {35, "kind 35 shares the five-label list", 5, {}, {}},
      {8, "kind 8 composes nine labels named elsewhere", 13, {},
       {4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {9, "lossy line: all eight parameters", 12,
       {{4, "Z0"}, {5, "Td"}, {6, "F"}, {7, "LEN"}, {8, "R"}, {9, "L"}, {10, "C"}, {11, "G"}},
       {4, 5, 6, 7, 8, 9, 10, 11}},
      {10, "kind 10 composes four labels named elsewhere", 8, {}, {4, 5, 6, 7}},
      {33, "Laplace block: label 7 is not shown", 9,
       {{4, "N"}, {5, "D"}, {6, "Gain"}, {8, "Ref.Freq."}}, {4, 5, 6, 8}},
      {36, "variable resistor", 8, {{4, "R"}, {5, "Rot."}, {6, "FALSE"}}, {4, 5, 6, 7}},
      {37, "kind 37 composes like the variable resistor", 8, {}, {4, 5, 6, 7}},
      {39, "JFET: only M; 4, 5 and 10 lose their names", 11,
       {{4, ""}, {5, ""}, {6, "M"}, {10, ""}}, {6}},
      {40, "both JFET polarities share the list", 11, {{6, "M"}}, {6}},
      {42, "lossless line", 12, {{4, "Z0"}, {5, "Td"}, {6, "F"}, {7, "NL"}}, {4, 5, 6, 7}},
      {45, "uniform RC line", 6, {{4, "L"}, {5, "N"}}, {4, 5}},
      {0, "subcircuit instance: five labels", 5, {}, {}},
      {21, "a DC source kind on a record that is no source", 5, {}, {}},
      {200, "a kind nobody knows", 5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // 14 labels are more than the longest list expected here, 13, so each kind has to cut its
    // list. Names the builder does not set stay "n<i>", which is why the inductor's label 7 still
    // counts as composed, as "n7=v7".
    Record record = Marked(c.kind, 14);
    // True is expected for an unknown kind such as 200 as well; it falls back to five labels.
    EXPECT_TRUE(record.BuildLabelList());
    // ASSERT, not EXPECT: with a wrong count the index lookups below could go past the end of the
    // list.
    ASSERT_EQ(record.LabelCount(), c.labelCount);
    for (const auto& [index, name] : c.names) EXPECT_EQ(record.LabelAt(index).name, name) << index;
    // Compares whole sets, so a label composed by mistake fails just like one that was left out.
    EXPECT_EQ(ComposedLabels(record), c.composed);
  }
}

TEST(ComponentLabelsTest, SpecialStepsOfTheLists) {
  // Labels 7 and 10 both lose their names, but only label 7 loses its text too; label 10 gets its
  // value as text, without a "name=" part.
  Record mosfet = Marked(3, 11);
  mosfet.BuildLabelList();
  EXPECT_EQ(mosfet.LabelAt(7).text, "") << "the spare labels are blanked";
  EXPECT_EQ(mosfet.LabelAt(10).text, "v10") << "label 10 shows its plain value";

  Record bipolar = Marked(2, 9);
  bipolar.BuildLabelList();
  EXPECT_EQ(bipolar.LabelAt(8).text, "v8") << "the parameter line shows its plain value";

  // The value was "v11" before the call, so the builder has to replace the value itself before it
  // composes the text.
  Record line = Marked(9, 12);
  line.BuildLabelList();
  EXPECT_EQ(line.LabelAt(11).text, "G=0") << "the conductance starts at 0";

  Record keeps = Marked(41, 7);
  keeps.BuildLabelList();
  EXPECT_EQ(keeps.LabelCount(), 7u) << "kinds 18, 41 and 46 are left as they are";
  EXPECT_EQ(keeps.LabelAt(2).text, "t2");
}

// Guards the tables against an index beyond the list they describe: in a list of 6 labels, index 5
// passes and index 6 fails. Run it after changing a row's length or indexes.
TEST(ComponentLabelsTest, EveryTableIndexFitsItsList) {
  for (const ComponentLabelList& row : ComponentLabelLists()) {
    // Such a row leaves the record's own label count alone, so there is no fixed length to compare
    // with.
    if (row.labelCount == ComponentLabelList::kKeepLabelCount) continue;
    const auto fits = [&](int index) { return index < row.labelCount; };
    for (const LabelText& name : row.names) EXPECT_TRUE(fits(name.label));
    for (uint8_t index : row.clearedNames) EXPECT_TRUE(fits(index));
    for (uint8_t index : row.clearedTexts) EXPECT_TRUE(fits(index));
    for (const LabelText& value : row.values) EXPECT_TRUE(fits(value.label));
    for (uint8_t index : row.composed) EXPECT_TRUE(fits(index));
    EXPECT_TRUE(fits(row.textFromValue));
  }
}

TEST(ComponentLabelsTest, ResistorShowsItsValues) {
  Record resistor = vel::testing::ResistorRecord();
  // Only the values change here; the sample's texts still say "M=1" and "R=1k", so the first check
  // passes only if the text is composed anew.
  resistor.LabelAt(9).value = "2";
  resistor.LabelAt(10).value = "1k";
  resistor.model.identity.kind = TCDataBaseIdInfo::kModel;
  // Set to 1 on purpose, with no items in the model, so that the builder has something to reset.
  resistor.model.hasValues = 1;
  resistor.BuildLabelList();
  EXPECT_EQ(resistor.LabelAt(9).text, "M=2");
  EXPECT_EQ(resistor.LabelAt(10).text, "R=1k");
  EXPECT_EQ(resistor.model.hasValues, 0) << "a .MODEL without items holds no values";
}

// Two resizing rules are told apart: most lists here are set to an exact length, while the DC
// source has a minimum of 9, so 20 labels stay 20 and 3 become 9.
TEST(ComponentLabelsTest, ListsResizeToTheirLength) {
  Record resistor = Marked(4, 20);
  resistor.BuildLabelList();
  EXPECT_EQ(resistor.LabelCount(), 11u) << "a long resistor list is cut";

  Record dc = vel::testing::DCSourceRecord();
  dc.SetLabelCount(20);
  dc.BuildLabelList();
  EXPECT_EQ(dc.LabelCount(), 20u) << "a DC source only ever grows";

  dc.SetLabelCount(3);
  dc.BuildLabelList();
  EXPECT_EQ(dc.LabelCount(), 9u);

  // Starts from the DC sample because a source needs its settings record to be built at all; only
  // the component kind is switched.
  Record sine = vel::testing::DCSourceRecord();
  sine.componentKind = 22;
  sine.SetLabelCount(20);
  sine.BuildLabelList();
  EXPECT_EQ(sine.LabelCount(), 16u) << "the shapes have a fixed length";
}

// Label 10 is computed as sheet resistance (label 4) times length (label 6) over width (label 5).
// With 50, 10u and 2u that is 50 x 5 = 250; an empty or zero width is replaced by 1u, which avoids
// dividing by zero.
TEST(ComponentLabelsTest, SemiconductorResistorValue) {
  struct Case {
    const char* sheet;
    const char* width;
    const char* length;
    double resistance;
    const char* why;
  };
  const Case cases[] = {
      {"100", "0", "1u", 100.0, "a zero width counts as one micron"},
      {"50", "2u", "10u", 250.0, "R/Sq x L / W"},
      {"1Meg", "1u", "3u", 3e6, "mega read and written as SPICE text"},
      {"1k", "", "2u", 2e3, "an empty width reads as 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Record record = Marked(17, 11);
    record.LabelAt(4).value = c.sheet;
    record.LabelAt(5).value = c.width;
    record.LabelAt(6).value = c.length;
    record.BuildLabelList();
    const TCGraphicObjectData& r = record.LabelAt(10);
    EXPECT_EQ(r.value, FormatSpiceValueWithMeg(c.resistance));
    // Reading the text back must give the same number, which catches a scale letter that is
    // written one way and read another, such as mega against milli.
    EXPECT_DOUBLE_EQ(ParseSpiceValueWithMeg(std::string(r.value)), c.resistance);
    EXPECT_EQ(r.text, "R=" + r.value);
    EXPECT_EQ(record.LabelAt(4).text, std::string("R/Sq=") + c.sheet);
    EXPECT_EQ(ComposedLabels(record), (std::set<size_t>{4, 5, 6, 7, 8, 9, 10}));
  }
  // The same record is rebuilt with new sizes, so the result must come from the current values and
  // replace the earlier one: first 100 x 1u / 1u = 100, then 2 x 3Meg / 1 = 6Meg.
  Record record = Marked(17, 11);
  record.LabelAt(4).value = "100";
  record.LabelAt(5).value = "0";
  record.LabelAt(6).value = "1u";
  record.BuildLabelList();
  EXPECT_EQ(record.LabelAt(10).value, "100");
  record.LabelAt(4).value = "2";
  record.LabelAt(6).value = "3Meg";
  record.LabelAt(5).value = "1";
  record.BuildLabelList();
  EXPECT_EQ(record.LabelAt(10).value, "6Meg");

  // Sizes beyond double range must still give a text, not undefined maths.
  record.LabelAt(4).value = "1e300";
  // 1e300 x 1e300 is already beyond the range of a double, and dividing by 1e-300 cannot bring it
  // back, so the text expected is the one for infinity.
  record.LabelAt(6).value = "1e300";
  record.LabelAt(5).value = "1e-300";
  record.BuildLabelList();
  EXPECT_EQ(record.LabelAt(10).value, FormatSpiceValueWithMeg(HUGE_VAL));
  EXPECT_FALSE(record.LabelAt(10).value.empty());
}

// Label 11 is the product of labels 4, 5 and 6. Labels 8 and 9 must stay out of the composed set,
// unlike in the semiconductor resistor's list.
TEST(ComponentLabelsTest, SemiconductorCapacitorValue) {
  Record record = Marked(38, 12);
  record.LabelAt(4).value = "1m";
  record.LabelAt(5).value = "10u";
  record.LabelAt(6).value = "20u";
  record.BuildLabelList();
  EXPECT_EQ(record.LabelAt(11).value, "200f") << "1e-3 x 20e-6 x 10e-6";
  EXPECT_EQ(record.LabelAt(11).text, "C=200f");
  EXPECT_EQ(ComposedLabels(record), (std::set<size_t>{4, 5, 6, 7, 10, 11}));

  record.LabelAt(5).value = "0";
  record.BuildLabelList();
  EXPECT_EQ(record.LabelAt(11).value, "0") << "no guard: a zero size is no capacitance";
}

TEST(ComponentLabelsTest, SourceLabels) {
  struct Case {
    uint8_t kind;
    const char* why;
    size_t labelCount;
    // Index and expected text, for chosen labels only. The order follows the meaning, not the
    // index: the sine's damping sits at 15, after its own I.M.D. label at 13.
    std::vector<std::pair<size_t, std::string>> texts;
  };
  const Case cases[] = {
      {21, "DC voltage: the DC and AC values", 9,
       {{4, "DC=5"}, {5, "AC=1"}, {8, "Phase=0"}, {6, "I.M.D.1=v6"}, {7, "I.M.D.2=v7"}}},
      {27, "DC current builds the same labels", 9, {{4, "DC=5"}}},
      {22, "sine: the DC labels, then the sine's own", 16,
       {{4, "DC=5"}, {9, "VPk=1"}, {10, "F=1K"}, {11, "Offset=0.5"}, {12, "Delay=1m"},
        {15, "Damping=2"}, {13, "I.M.D.1="}, {6, "I.M.D.1=v6"}}},
      {29, "pulse: V1 is the first level, V2 the second", 18,
       {{9, "V1=-1"}, {10, "V2=3"}, {11, "Td=1n"}, {12, "Tr=2n"}, {13, "Tf=3n"},
        {14, "Width=4n"}, {17, "Period=10n"}}},
      {24, "exponential names its symbol", 17,
       {{0, "VExp"}, {9, "V1=0"}, {10, "V2=5"}, {11, "Tau1 delay=1u"}, {12, "Tau1=2u"},
        {13, "Tau2 delay=3u"}, {16, "Tau2=4u"}, {14, "I.M.D.1="}}},
      {25, "piecewise linear has no values of its own", 11,
       {{4, "DC=5"}, {9, "I.M.D.1="}, {10, "I.M.D.2="}}},
      {32, "SFFM names its symbol", 16,
       {{0, "VSFFM"}, {9, "VPk=2"}, {10, "m=0.3"}, {11, "Fc=1Meg"}, {12, "Fm=1K"},
        {15, "Offset=0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Labels from 8 on are new and empty.
    Record record = Marked(c.kind, 8);
    // This selects the source builders; kind 21 without it gets just the five common labels.
    record.modelKind = Record::kIndependentSource;
    // A reference to the record's own settings, so the assignments below change what the builder
    // reads. The DC, AC and phase values and the sine's amplitude 1 and frequency 1K come from the
    // sample.
    auto& source = record.sourceData = vel::testing::DCSourceRecord().sourceData;
    // All shapes are filled in for each kind, with differing values, so a builder that reads the
    // wrong shape shows up: V1 is -1 for the pulse but 0 for the exponential.
    source->sine.offsetText = "0.5";
    source->sine.delayText = "1m";
    source->sine.dampingText = "2";
    source->pulse.initialValueText = "-1";
    source->pulse.pulsedValueText = "3";
    source->pulse.delayText = "1n";
    source->pulse.riseTimeText = "2n";
    source->pulse.fallTimeText = "3n";
    source->pulse.pulseWidthText = "4n";
    source->pulse.periodText = "10n";
    source->exponential.initialValueText = "0";
    source->exponential.pulsedValueText = "5";
    source->exponential.riseDelayText = "1u";
    source->exponential.riseTimeConstantText = "2u";
    source->exponential.fallDelayText = "3u";
    source->exponential.fallTimeConstantText = "4u";
    source->sffm.amplitudeText = "2";
    source->sffm.modulationIndexText = "0.3";
    source->sffm.carrierFrequencyText = "1Meg";
    source->sffm.signalFrequencyText = "1K";
    source->sffm.offsetText = "0";
    record.BuildLabelList();
    ASSERT_EQ(record.LabelCount(), c.labelCount);
    for (const auto& [index, text] : c.texts) EXPECT_EQ(record.LabelAt(index).text, text) << index;
  }
}

TEST(ComponentLabelsTest, SourceWithoutSettingsOrShapeIsLeftAlone) {
  // A source kind with no settings record: the builder must return before it resizes or writes
  // anything, so the count stays 7 instead of the sine's 16.
  Record noSettings = Marked(22, 7);
  noSettings.modelKind = Record::kIndependentSource;
  noSettings.BuildLabelList();
  EXPECT_EQ(noSettings.LabelCount(), 7u);
  EXPECT_EQ(noSettings.LabelAt(4).text, "t4");

  Record noShape = vel::testing::DCSourceRecord();
  // Kind 40 is a JFET in the component lists, but the record's model kind says source and that
  // decides. A count of 7 differs from both the JFET's 11 and the DC source's 9, so either list
  // would be noticed.
  noShape.componentKind = 40;
  noShape.SetLabelCount(7);
  noShape.BuildLabelList();
  EXPECT_EQ(noShape.LabelCount(), 7u) << "a source kind no builder knows";
}

// The suffix is an underscore and two letters. In these cases the first letter gives the corner (M
// 0, X 1, U 2) and the second the grade (W 0, N 1, S 2), so "_ms" sets 0 and 2. Label 1 ends up
// without the suffix, label 2 with it.
TEST(ComponentLabelsTest, SyncModelLabels) {
  struct Case {
    const char* why;
    const char* shown;
    const char* expectedValueLabel;
    const char* expectedModelLabel;
    int corner;
    int grade;
  };
  const Case cases[] = {
      {"a shown name with the nominal suffix loses it", "Q2N2222_XN", "Q2N2222", "Q2N2222_XN", 1,
       1},
      {"a shown name without suffix gets the model's", "Q2N2222", "Q2N2222", "Q2N2222_XN", 1, 1},
      {"a suffix in lower case still counts, and sets the corner", "q1_ms", "q1", "q1_ms", 0, 2},
      {"a suffix that is all of the name leaves nothing shown", "_US", "", "_US", 2, 2},
      {"an empty label 1 gets the bare suffix", "", "", "_XN", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A fresh record starts with corner 1 and grade 1, which is why a name without a suffix gets
    // "_XN".
    Record record;
    record.LabelAt(1).text = c.shown;
    record.SyncModelLabels();
    EXPECT_EQ(record.LabelAt(1).text, c.expectedValueLabel);
    EXPECT_EQ(record.LabelAt(2).text, c.expectedModelLabel);
    EXPECT_EQ(record.model.identity.cornerModel, c.corner);
    EXPECT_EQ(record.model.identity.grade, c.grade);
  }

  Record corner;
  corner.model.identity.cornerModel = 2;
  corner.model.identity.grade = 0;
  corner.LabelAt(1).text = "D1";
  corner.SyncModelLabels();
  EXPECT_EQ(corner.LabelAt(2).text, "D1_UW") << "the model's own corner is appended";

  Record off;
  // With the sync switched off, label 1 keeps its suffix and label 2 is not filled.
  off.modelLabelSync = 0;
  off.LabelAt(1).text = "D1_XN";
  off.SyncModelLabels();
  EXPECT_EQ(off.LabelAt(1).text, "D1_XN");
  EXPECT_EQ(off.LabelAt(2).text, "");

  // For a schematic model, label 2 takes the symbol's name, and label 1 is left alone even though
  // it ends in something that looks like a suffix.
  Record schematic;
  schematic.modelKind = Record::kSchematicModel;
  schematic.symbol.symbolName = "AMP";
  schematic.LabelAt(1).text = "x_XN";
  schematic.SyncModelLabels();
  EXPECT_EQ(schematic.LabelAt(2).text, "AMP");
  EXPECT_EQ(schematic.LabelAt(1).text, "x_XN");

  Record diode = Marked(1, 6);
  diode.LabelAt(1).text = "D1N4148_XN";
  diode.BuildLabelList();
  EXPECT_EQ(diode.LabelAt(1).text, "D1N4148") << "the diode's list ends with the sync";
  EXPECT_EQ(diode.LabelAt(2).text, "D1N4148_XN");

  // The sync writes label 2, so it needs at least three labels. It has to check this first,
  // because a throw after stripping label 1 would leave the record half changed.
  Record short2;
  short2.SetLabelCount(2);
  short2.LabelAt(1).text = "D1_XN";
  EXPECT_THROW(short2.SyncModelLabels(), std::invalid_argument);
  EXPECT_EQ(short2.LabelAt(1).text, "D1_XN") << "refused before anything changed";
}

// The two calls run in opposite directions: SyncModelName builds the model name from label 1 plus
// the record's suffix, and SyncValueLabelFromModel puts the model name without its suffix into
// label 1.
TEST(ComponentLabelsTest, ModelNameAndValueLabelFollowEachOther) {
  Record record;
  record.LabelAt(1).text = "BC547";
  record.SyncModelName();
  EXPECT_EQ(record.model.identity.name, "BC547_XN");
  record.model.identity.name = "BC557_MS";
  record.SyncValueLabelFromModel();
  EXPECT_EQ(record.LabelAt(1).text, "BC557");

  // Two characters are fewer than the three of a suffix, so the cut must not run below the start
  // of the name.
  record.model.identity.name = "AB";
  record.SyncValueLabelFromModel();
  EXPECT_EQ(record.LabelAt(1).text, "") << "a name too short for a suffix leaves nothing";

  Record schematic;
  schematic.modelKind = Record::kSchematicModel;
  schematic.symbol.symbolName = "FILTER";
  schematic.SyncModelName();
  schematic.SyncValueLabelFromModel();
  EXPECT_EQ(schematic.model.identity.name, "FILTER");
  EXPECT_EQ(schematic.LabelAt(1).text, "FILTER");

  // On a graph both directions do nothing. Label and model name differ beforehand, so a copy
  // either way would be seen.
  Record graph = vel::testing::Graph("G");
  graph.LabelAt(1).text = "x";
  graph.model.identity.name = "y_XN";
  graph.SyncModelName();
  graph.SyncValueLabelFromModel();
  EXPECT_EQ(graph.model.identity.name, "y_XN");
  EXPECT_EQ(graph.LabelAt(1).text, "x");

  Record titleBlock;
  titleBlock.objectKind = Record::kTitleBlockObject;
  titleBlock.model.identity.name = "y_XN";
  titleBlock.SyncValueLabelFromModel();
  EXPECT_EQ(titleBlock.LabelAt(1).text, "");
}

TEST(ComponentLabelsTest, SetSubcircuitName) {
  struct Case {
    const char* why;
    const char* path;
    // A std::string because the macro row's expected path is put together at run time from the
    // examples folder.
    std::string expected;
  };
  const Case cases[] = {
      {"a Windows folder", "C:\\work\\amps\\old.qvs", "C:\\work\\amps\\AMP.qvs"},
      {"a folder written with slashes", "/home/u/old.qvs", "/home/u/AMP.qvs"},
      {"a folder macro is expanded", "<examples>old.qvs", GetExamplesFolder() + "AMP.qvs"},
      {"no folder at all", "old.qvs", "AMP.qvs"},
      {"no path yet", "", "AMP.qvs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Record record;
    record.modelKind = Record::kSchematicModel;
    record.symbol.schematicPath = c.path;
    record.LabelAt(3).text = "X1";
    // Replaces the file name and keeps the folder with its separator: "/home/u/old.qvs" becomes
    // "/home/u/AMP.qvs". Labels 0 to 2 take the new name, while label 3, the designator, must
    // survive.
    record.SetSubcircuitName("AMP");
    EXPECT_EQ(record.symbol.schematicPath, c.expected);
    EXPECT_EQ(record.symbol.symbolName, "AMP");
    for (size_t i : {0u, 1u, 2u}) EXPECT_EQ(record.LabelAt(i).text, "AMP") << i;
    EXPECT_EQ(record.LabelAt(3).text, "X1");
  }

  // A record that is not a schematic model has no schematic file, so its path is emptied; it still
  // gets the symbol name, but its labels stay.
  Record model;
  model.symbol.schematicPath = "C:\\old.qvs";
  model.LabelAt(1).text = "kept";
  model.SetSubcircuitName("AMP");
  EXPECT_EQ(model.symbol.schematicPath, "");
  EXPECT_EQ(model.symbol.symbolName, "AMP");
  EXPECT_EQ(model.LabelAt(1).text, "kept");

  Record own;
  own.modelKind = Record::kSchematicModel;
  own.symbol.symbolName = "SELF";
  // The argument is the very field the call overwrites, so the path and the labels must still get
  // the full name after that field has been written.
  own.SetSubcircuitName(own.symbol.symbolName);
  EXPECT_EQ(own.symbol.schematicPath, "SELF.qvs") << "a name taken from the record itself";
  EXPECT_EQ(own.LabelAt(0).text, "SELF");

  Record short2;
  short2.modelKind = Record::kSchematicModel;
  short2.SetLabelCount(2);
  // Three labels are written, so a record with two is refused, and the check has to come before
  // the symbol name is set.
  EXPECT_THROW(short2.SetSubcircuitName("AMP"), std::invalid_argument);
  EXPECT_EQ(short2.symbol.symbolName, "") << "refused before anything changed";
}

TEST(ComponentLabelsTest, LabelValuesOutsideNetlisting) {
  struct Case {
    const char* text;
    double value;
    const char* why;
  };
  const Case cases[] = {
      {"4k7", 4700.0, "a scale letter in place of the point"},
      {"1Meg", 1e6, "MEG is mega"},
      {"2.2meg", 2.2e6, "in any case"},
      {"3M", 3e6, "upper-case M is mega"},
      {"3m", 3e-3, "lower-case m is milli"},
      {"R=1k", 0.0, "a composed text is no value"},
      {"{R*2}", 0.0, "an expression needs a document"},
      {"", 0.0, "an empty label"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Record record;
    // GetLabelValue reads the label's shown text and GetLabelValueText its value field. The same
    // input goes into both fields, on different labels, so the two readers must agree.
    record.LabelAt(1).text = c.text;
    record.LabelAt(2).value = c.text;
    EXPECT_DOUBLE_EQ(record.GetLabelValue(1), c.value);
    EXPECT_DOUBLE_EQ(record.GetLabelValueText(2), c.value);
  }
  Record record;
  record.LabelAt(1).text = "1Meg";
  record.LabelAt(1).value = "4k7";
  // The formatters follow the same split, shown text against value field, and write the number in
  // a standard form: "4k7" is read as 4700 and comes out as "4.7K".
  EXPECT_EQ(record.FormatLabelValue(1), "1Meg");
  EXPECT_EQ(record.FormatLabelValueText(1), "4.7K");
  EXPECT_EQ(record.GetParameterListText(), "");
  // Unlike a label query, a direct expression has no plain-number fallback: even "1k" gives 0
  // here.
  EXPECT_DOUBLE_EQ(record.EvaluateExpression("1k"), 0.0) << "no netlister, no document";
}

TEST(ComponentLabelsTest, LabelValuesWhileNetlisting) {
  FakeRootDocument root("R=1k C=2");
  FakeNetlister netlister(&root);
  Record record;
  record.netlister = &netlister;
  // Braces are optional once a document evaluates: "{R*2}" gives 2 x 1000 = 2000 and the bare
  // "C+1" gives 2 + 1 = 3.
  record.LabelAt(1).text = "{R*2}";
  record.LabelAt(1).value = "C+1";
  record.LabelAt(2).text = "4k7";
  EXPECT_DOUBLE_EQ(record.GetLabelValue(1), 2000.0);
  EXPECT_DOUBLE_EQ(record.GetLabelValueText(1), 3.0);
  EXPECT_DOUBLE_EQ(record.GetLabelValue(2), 4700.0) << "the document reads plain values too";
  EXPECT_EQ(record.FormatLabelValue(1), "2K");
  EXPECT_EQ(root.evaluated.front(), "{R*2}") << "the shown text goes to the document whole";
  EXPECT_EQ(record.GetParameterListText(), "R=1k C=2");

  // As soon as a netlister is set, plain reading is no longer used: "4k7" gives 0 here, although
  // the same text reads as 4700 with no netlister at all.
  FakeNetlister orphan(nullptr);
  record.netlister = &orphan;
  EXPECT_DOUBLE_EQ(record.GetLabelValue(2), 0.0) << "a netlister without a root document";
  EXPECT_EQ(record.GetParameterListText(), "");
}

TEST(ComponentLabelsTest, QueriesOutsideTheLabelsAnswerEmpty) {
  FakeRootDocument root("");
  FakeNetlister netlister(&root);
  Record record;
  // Both ways of reading are tried, with and without a document. The casts give the list a single
  // element type, which a bare nullptr and a FakeNetlister pointer would not.
  for (NetlisterLink* link : {static_cast<NetlisterLink*>(nullptr),
                              static_cast<NetlisterLink*>(&netlister)}) {
    record.netlister = link;
    // A new record has five labels, so 5 is the first index outside; size_t(-1) is the largest
    // possible index and would catch a bounds check that adds to it and wraps round.
    for (size_t index : {size_t(5), size_t(255), size_t(-1)}) {
      EXPECT_DOUBLE_EQ(record.GetLabelValue(index), 0.0);
      EXPECT_DOUBLE_EQ(record.GetLabelValueText(index), 0.0);
      EXPECT_EQ(record.FormatLabelValue(index), "0");
      EXPECT_EQ(record.FormatLabelValueText(index), "0");
    }
  }
  EXPECT_TRUE(root.evaluated.empty()) << "nothing reaches the document";

  record.LabelAt(4).name = "M";
  record.LabelAt(4).value = "2";
  // Composing outside the list must report false and must not grow the list to fit.
  EXPECT_FALSE(record.ComposeLabelText(5));
  EXPECT_EQ(record.LabelCount(), 5u);
  EXPECT_TRUE(record.ComposeLabelText(4));
  EXPECT_EQ(record.LabelAt(4).text, "M=2");
}

bool ResistorQuantities(const Record&, std::vector<std::string>& names) {
  names = {"i", "-i", "p"};
  return true;
}

bool NoQuantities(const Record&, std::vector<std::string>& names) {
  // Leaves a name behind while reporting failure, so the caller has to empty the list itself.
  names = {"stale"};
  return false;
}

TEST(ComponentLabelsTest, QualifiedQuantityNames) {
  Record record = vel::testing::ResistorRecord();
  // Starts with an old entry, because the list has to be emptied on failure as well as refilled on
  // success.
  std::vector<std::string> names = {"old"};
  EXPECT_FALSE(record.GetQualifiedQuantityNames(names)) << "no library yet";
  EXPECT_TRUE(names.empty());

  {
    InstalledServices services(ResistorQuantities, nullptr);
    ASSERT_TRUE(record.GetQualifiedQuantityNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"R1[i]", "R1[-i]", "R1[p]"}));

    Record noDesignator;
    // Three labels mean there is no label 3, and so no designator to put before the brackets; the
    // call must fail although the library function would answer.
    noDesignator.SetLabelCount(3);
    EXPECT_FALSE(noDesignator.GetQualifiedQuantityNames(names));
    EXPECT_TRUE(names.empty());
  }
  InstalledServices services(NoQuantities, nullptr);
  EXPECT_FALSE(record.GetQualifiedQuantityNames(names));
  EXPECT_TRUE(names.empty());
}

std::string SourceTextWithDocument(const TCGeneratorData& source,
                                   ParameterExpressionContext* document) {
  // Marks the text when a document arrives, so the test can see whether the record passed one on.
  return "DC " + source.dc.dcText + (document != nullptr ? " in document" : "");
}

TEST(ComponentLabelsTest, RefreshLabels) {
  for (int16_t kind : {Record::kGraphObject, Record::kTextObject, Record::kTitleBlockObject}) {
    // Kind 4 would give 11 labels, so a count still at 3 shows that the object kind was checked
    // before any list was built.
    Record record = Marked(4, 3);
    record.objectKind = kind;
    record.RefreshLabels();
    EXPECT_EQ(record.LabelCount(), 3u) << kind << " is left alone";
  }

  Record wire = Marked(4, 8);
  wire.objectKind = Record::kWireObject;
  wire.RefreshLabels();
  EXPECT_EQ(wire.LabelCount(), 5u);
  EXPECT_EQ(wire.LabelAt(2).text, "t2") << "a wire's name is no model name";

  // Starting from two labels shows that the list is lengthened before it is filled. Label 10 gets
  // its name from the list but has no value yet, hence "R=".
  Record resistor = Marked(4, 2);
  resistor.RefreshLabels();
  EXPECT_EQ(resistor.LabelCount(), 11u);
  EXPECT_EQ(resistor.LabelAt(10).text, "R=");

  Record source = vel::testing::DCSourceRecord();
  source.RefreshLabels();
  EXPECT_EQ(source.LabelAt(2).text, "") << "no source text until the source record supplies it";
  EXPECT_EQ(source.LabelAt(4).text, "DC=5");

  // Stays installed to the end of the test, so both refreshes below use it: the first with no
  // netlister and thus a null document, the second with a root document.
  InstalledServices services(nullptr, SourceTextWithDocument);
  source.RefreshLabels();
  EXPECT_EQ(source.LabelAt(2).text, "DC 5");
  FakeRootDocument root("");
  FakeNetlister netlister(&root);
  source.netlister = &netlister;
  source.RefreshLabels();
  EXPECT_EQ(source.LabelAt(2).text, "DC 5 in document");
}

}  // namespace
