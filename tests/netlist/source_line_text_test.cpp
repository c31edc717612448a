// A source's element line as the netlister writes it: label 2 as it stands
// without a document; with one, made again from the source record, and
// the loop-gain plot's switch silencing every AC excitation but the one
// its analysis source names. The label refresh writes the same text once
// the program has installed it.

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/records/generator_data.h"
#include "document/headless_view.h"
#include "netlist/component_spice_text.h"
#include "netlist/net_list.h"
#include "netlist/source_spice_text.h"
#include "schematic/records/component_label_services.h"
#include "schematic/schematic_core_classes.h"
#include "simulation/records/analysis_setup.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

class SourceLineTextTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }

  // A placed DC source of 10 V with an AC excitation of 1, whose label 2
  // still holds the text it was placed with.
  TCSchematicObjectData SourceRecord(const char* designator) {
    TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kSourceEntry, designator);
    record.sourceData = std::make_unique<TCGeneratorData>();
    record.sourceData->sourceKind = TCGeneratorData::SourceKind::kDCVoltage;
    record.sourceData->dc.dcText = "10";
    record.sourceData->dc.acText = "1";
    record.sourceData->dc.phaseText = "0";
    record.LabelAt(2).text = "DC 3";
    record.netlister = &netlist_;
    return record;
  }

  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  TCNetList netlist_;
  TCAnalysisSetup setup_;
};

TEST_F(SourceLineTextTest, TheLoopGainSwitchSilencesEveryACButTheAnalysisSource) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  ASSERT_NE(doc, nullptr);
  struct Case {
    const char* name;
    bool document;
    float loopGain;  // spare value 0: 1 on, 2 off
    const char* designator;
    const char* expected;
  };
  const Case cases[] = {
      {"no document: label 2 as it stands", false, 1.0f, "V2", "DC 3 DISTOF1 0 DISTOF2 0"},
      {"switch on, not the analysis source", true, 1.0f, "V2", "DC 10 AC 0 DISTOF1 0 DISTOF2 0"},
      {"switch on, the analysis source", true, 1.0f, "V1", "DC 10 AC 1 0 DISTOF1 0 DISTOF2 0"},
      {"switch off", true, 2.0f, "V2", "DC 10 AC 1 0 DISTOF1 0 DISTOF2 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup_.Document = c.document ? doc : nullptr;
    setup_.ReRun.Reserved.Values = {c.loopGain};
    setup_.ReRun.Reserved.Texts = {"V1"};
    TCSchematicObjectData record = SourceRecord(c.designator);
    EXPECT_EQ(ComponentSpiceText(record, setup_, false), c.expected);
  }
}

TEST_F(SourceLineTextTest, TheInstalledSourceTextIsWhatTheLabelRefreshWrites) {
  const SourceSpiceTextFunction previous = GetSourceSpiceTextFunction();
  InstallSourceSpiceText();
  TCSchematicObjectData record = SourceRecord("V1");
  record.sourceData->dc.dcText = "1M";
  record.RefreshLabels();
  SetSourceSpiceTextFunction(previous);
  // "1M" is mega in the program's reader and reaches the engine as such.
  EXPECT_EQ(record.LabelAt(2).text, "DC 1Meg AC 1 0");
}

}  // namespace
