// A schematic's parts at worst-case corners: the corner value of one part,
// the one-value sweep of a parametric entry, the value lines of the parts
// a corner run varies, and the corner suffix of a netlisted part.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/parametric_setup_data.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

using CornerEvent = TCVelmoranthDoc::MouseEvent;

class DocumentCornerRunsTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    SetRepeatPasting(false);
    resistor = Place(kResistorEntry, 100, 40, "R5", "10k");
    capacitor = Place(kCapacitorEntry, 200, 40, "C2", "2n");
    icResistor = Place(kResistorEntry, 100, 140, "R7", "1k");
    Edit(icResistor, [](TCSchematicObject& o) { o.record.componentKind = 17; });
    source = Place(kSourceEntry, 300, 200, "V1", "DC 10");
    Edit(source, [](TCSchematicObject& o) {
      if (!o.record.sourceData) o.record.sourceData = std::make_unique<TCGeneratorData>();
      o.record.sourceData->dc.dcText = "10";
    });
  }
  // Each view of the page holds its own copy of the page's objects.
  template <typename Change>
  void Edit(size_t index, Change change) {
    for (HeadlessView* view : {a, b}) change(view->GetManager()->GetObjectAt(index));
  }
  size_t Place(int entry, int32_t x, int32_t y, const std::string& designator, const std::string& value) {
    const size_t index = CountA();
    EXPECT_EQ(doc->PlaceObject(a, Page(), x, y, entry, 0), 4);
    EXPECT_EQ(doc->RouteMouseEvent(a, CornerEvent::kDown, Page(), 1, x, y), 0);
    EXPECT_EQ(CountA(), index + 1);
    Edit(index, [&](TCSchematicObject& o) {
      o.record.LabelAt(3).text = designator;
      o.record.LabelAt(2).text = value;
    });
    return index;
  }
  TCReRun& ReRun() { return doc->GetAnalysisSetup()->ReRun; }

  size_t resistor = 0, capacitor = 0, icResistor = 0, source = 0;
};

TEST_F(DocumentCornerRunsTest, APassivesValueAtTheSingleStrongOrWeakCorner) {
  TCWorstCaseData& passives = ReRun().WorstCase[5];
  ReRun().CapacitorTolerance = 10.0;
  const struct {
    const char* why;
    int32_t strong, nominal, weak;
    const char* part;
    bool found;
    double value;
  } cases[] = {
      {"strong lowers", 1, 0, 0, "R5", true, 9500.0},
      {"weak raises", 0, 0, 1, "r5", true, 10500.0},
      {"strong wins over weak", 1, 0, 1, "R5", true, 9500.0},
      {"a capacitor at its own tolerance", 0, 0, 1, "c2", true, 2.2e-9},
      {"nominal has no corner value", 0, 1, 0, "R5", false, 1.0},
      {"weak beside nominal neither", 0, 1, 1, "R5", false, 1.0},
      {"no corner", 0, 0, 0, "R5", false, 1.0},
      {"a source is no passive", 1, 0, 0, "V1", false, 1.0},
      {"an absent part", 1, 0, 0, "R99", false, 1.0},
      {"another instance path", 1, 0, 0, "R5:X2", false, 1.0},
  };
  for (const auto& c : cases) {
    passives.Strong = c.strong;
    passives.Nominal = c.nominal;
    passives.Weak = c.weak;
    double value = -7.0;
    EXPECT_EQ(doc->WorstCaseValueOfPart(c.part, value), c.found) << c.why;
    EXPECT_NEAR(value, c.value, c.value * 1e-12) << c.why;
  }
  passives.SetStrongOnly();
  doc->SetHierarchicalId("X2");
  double value = 0.0;
  EXPECT_TRUE(doc->WorstCaseValueOfPart("r5:x2", value)) << "a part of this instance path";
  EXPECT_NEAR(value, 9500.0, 1e-9);
  doc->SetHierarchicalId("");
  ReRun().WorstCase.resize(5);
  EXPECT_THROW(doc->WorstCaseValueOfPart("R5", value), std::invalid_argument);
}

TEST_F(DocumentCornerRunsTest, AnEntryNotSweptTakesItsPartsCornerValueOnce) {
  ReRun().WorstCase[5].SetWeakOnly();
  TCSelectParameter entry;
  entry.ComponentName = "R5";
  doc->ResolveCornerParameterValue(entry);
  EXPECT_EQ(entry.Sweep.Enabled, 1);
  EXPECT_EQ(entry.Sweep.Kind, TCSweepData::kLinear);
  EXPECT_DOUBLE_EQ(entry.Sweep.Start, 10500.0);
  EXPECT_DOUBLE_EQ(entry.Sweep.Stop, 10500.0);
  EXPECT_DOUBLE_EQ(entry.Sweep.Step, 10500.0);
  EXPECT_EQ(entry.Sweep.CountPoints(), 1);
  ReRun().WorstCase[5].SetStrongOnly();
  doc->ResolveCornerParameterValue(entry);
  EXPECT_DOUBLE_EQ(entry.Sweep.Start, 10500.0) << "an entry is resolved once";
  TCSelectParameter parameters;
  parameters.ComponentName = "SchParams";
  const TCSweepData before = parameters.Sweep;
  doc->ResolveCornerParameterValue(parameters);
  EXPECT_EQ(parameters.Sweep, before) << "no part of that name";
}

TEST_F(DocumentCornerRunsTest, ValueLinesOfPassivesAndSweptSources) {
  std::vector<std::string> lines = {"title"};
  doc->AppendPartValueLines(lines);
  // Two views show the page: each part still gives one line.
  EXPECT_EQ(lines, (std::vector<std::string>{"title", "r5 10K", "c2 2n"}))
      << "no line for an IC resistor or a source that is not swept";
  Edit(source, [](TCSchematicObject& o) { o.record.LabelAt(3).text = "VPSWC"; });
  doc->SetHierarchicalId("X1");
  lines.clear();
  doc->AppendPartValueLines(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"r5:X1 10K", "c2:X1 2n", "vpswc:X1 10 DCVALUE DC"}));
  doc->SetHierarchicalId("");
}

TEST_F(DocumentCornerRunsTest, ANetlistedPartTakesTheSuffixOfItsGroup) {
  ReRun().WorstCase[0].SetStrongAndWeak();
  ReRun().WorstCase[3].SetWeakOnly();
  TCBillOfMaterials part;
  const struct {
    const char* type;
    const char* suffix;
  } cases[] = {{"NPN", "_XS"}, {"D", "_XS"}, {"PMOS", "_XW"}, {"PNP", "_XN"}, {"SW", "_XN"}};
  for (const auto& c : cases) {
    part.ModelType = c.type;
    EXPECT_EQ(doc->GetPartCornerSuffix(part), c.suffix) << c.type;
  }
}

// The sweep list takes the corner values of its unswept passives; swept
// entries and entries of no passive part pass as they are.
TEST_F(DocumentCornerRunsTest, TheSweepListTakesTheCornerValuesOfItsUnsweptParts) {
  ReRun().WorstCase[5].SetWeakOnly();
  std::vector<TCSelectParameter> list(3);
  list[0].ComponentName = "R5";
  list[1].ComponentName = "R5";
  list[1].Sweep = TCSweepData{1000, 3000, 1000, TCSweepData::kLinear, 1};
  list[2].ComponentName = "V1";
  const TCSweepData swept = list[1].Sweep;
  const TCSweepData source = list[2].Sweep;
  doc->PropagateSweepParameters(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Sweep.Enabled, 1);
  EXPECT_DOUBLE_EQ(list[0].Sweep.Start, 10500.0);
  EXPECT_EQ(list[0].Sweep.CountPoints(), 1);
  EXPECT_EQ(list[1].Sweep, swept);
  EXPECT_EQ(list[2].Sweep, source);
}

}  // namespace
}  // namespace vel::testing
