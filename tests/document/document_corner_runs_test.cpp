// A schematic's parts at worst-case corners: the corner value of one part,
// the one-value sweep of a parametric entry, the value lines of the parts
// a corner run varies, and the corner suffix of a netlisted part.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "document/document_links.h"
#include "foundation/ascii_text.h"
#include "results/model/output_waveform_data.h"
#include "simulation/records/rerun_data_set.h"
#include "tests/support/temp_folder.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/parametric_setup_data.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

using CornerEvent = TCVelmoranthDoc::MouseEvent;

// A netlister that writes no file: it keeps the corner text of the
// passive group each control file was written with, answers a fixed model
// statement as the control file's lines, wraps the source named VPSWC,
// and gives Q1 two toleranced parameters.
class CornerNetlister final : public TCDocumentNetlister {
 public:
  void SetTopLevel(uint8_t) override {}
  bool PrepareControlFile(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup& setup, TCVelmoranthDoc*,
                          int) override {
    // Slot 1 of the setup's rerun texts holds the passive suffix and slot 9 the NPN one. Both are
    // noted before the result is decided, so a call told to fail still leaves its entry, and at()
    // throws if the texts are too short.
    passiveSuffixes.push_back(setup.ReRun.Texts.at(1));
    npnSuffixes.push_back(setup.ReRun.Texts.at(9));
    return !failControlFile;
  }
  const std::vector<std::string>& ControlLines() const override { return lines_; }
  // The setup is ignored and the designator alone decides, in upper or lower case, so a test turns
  // V1 into a swept source just by renaming it.
  bool IsSweptSource(const TCSchematicObjectData& record, const TCAnalysisSetup&) const override {
    return ToUpperAscii(record.LabelAt(3).text) == "VPSWC";
  }
  bool FirstToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                               double& tolerance) override {
    // Restarts the cursor, then takes the first step through the same code as the later ones. A
    // walk has to begin here, because next_ keeps its place between calls and would otherwise go
    // on from where the last walk stopped.
    next_ = 0;
    return NextToleranceParameter(part, name, value, tolerance);
  }
  bool NextToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                              double& tolerance) override {
    static const struct {
      const char* name;
      double value, tolerance;
    } kParameters[] = {{"BF", 100.0, 10.0}, {"VAF", 50.0, 5.0}};
    // After a reset Q1 succeeds twice, with BF 100 and tolerance 10, then VAF 50 and tolerance 5.
    // The third call returns false and leaves the outputs as they were. Another designator fails
    // at once without moving the cursor.
    if (part.Designator != "Q1" || next_ >= std::size(kParameters)) return false;
    name = kParameters[next_].name;
    value = kParameters[next_].value;
    tolerance = kParameters[next_].tolerance;
    ++next_;
    return true;
  }

  std::vector<std::string> passiveSuffixes;
  std::vector<std::string> npnSuffixes;
  // Read on each call, so a test can switch failure on and off between two builds of the same
  // document.
  bool failControlFile = false;

 private:
  // The first line is no model statement. A corner's library file is expected to hold the .MODEL
  // line alone, so this line shows that the rest of the control file is left out.
  std::vector<std::string> lines_ = {"*** control ***", ".MODEL QN NPN(BF=100)"};
  size_t next_ = 0;
};

class DocumentCornerRunsTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    // Installed before the base set-up, so that a document created from there on gets this
    // netlister. The maker captures the fixture, which is why it must not stay installed once the
    // test is over.
    previousNetlister = InstallNetlisterMaker([this](TCVelmoranthDoc&) {
      auto made = std::make_unique<CornerNetlister>();
      // Ownership goes to the caller through the unique_ptr. The fixture keeps a plain pointer,
      // good only as long as that owner keeps the netlister alive.
      netlister = made.get();
      return made;
    });
    TwoViewDocumentTest::SetUp();
    SetRepeatPasting(false);
    resistor = Place(kResistorEntry, 100, 40, "R5", "10k");
    capacitor = Place(kCapacitorEntry, 200, 40, "C2", "2n");
    icResistor = Place(kResistorEntry, 100, 140, "R7", "1k");
    // Kind 17 makes this an IC resistor. It has a designator and a value just like R5, so its
    // missing value line can only come from the kind.
    Edit(icResistor, [](TCSchematicObject& o) { o.record.componentKind = 17; });
    source = Place(kSourceEntry, 300, 200, "V1", "DC 10");
    Edit(source, [](TCSchematicObject& o) {
      // The data is created where the placed copy has none, then filled in. It is held by
      // unique_ptr, so the copy in each view needs an object of its own.
      if (!o.record.sourceData) o.record.sourceData = std::make_unique<TCGeneratorData>();
      o.record.sourceData->sourceKind = TCGeneratorData::kDCVoltage;
      o.record.sourceData->dc.dcText = "10";
    });
  }
  // Each view of the page holds its own copy of the page's objects.
  template <typename Change>
  void Edit(size_t index, Change change) {
    // The same index must mean the same part in both views. Changing just one copy would leave the
    // page's views disagreeing about a designator or value.
    for (HeadlessView* view : {a, b}) change(view->GetManager()->GetObjectAt(index));
  }
  // Places one part and returns its index. The new object goes to the end of the list, so the
  // count taken beforehand is its index. PlaceObject only starts the placement; the mouse press at
  // the same point drops the part. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  size_t Place(int entry, int32_t x, int32_t y, const std::string& designator, const std::string& value) {
    const size_t index = CountA();
    EXPECT_EQ(doc->PlaceObject(a, Page(), x, y, entry, 0), 4);
    EXPECT_EQ(doc->RouteMouseEvent(a, CornerEvent::kDown, Page(), 1, x, y), 0);
    EXPECT_EQ(CountA(), index + 1);
    Edit(index, [&](TCSchematicObject& o) {
      // Label 3 carries the designator and label 2 the value text; the corner code finds parts by
      // the first and computes from the second.
      o.record.LabelAt(3).text = designator;
      o.record.LabelAt(2).text = value;
    });
    return index;
  }
  void TearDown() override {
    // The base class tears down while the test's maker is still installed; the earlier maker is
    // put back last, so later tests do not call into a destroyed fixture.
    TwoViewDocumentTest::TearDown();
    InstallNetlisterMaker(std::move(previousNetlister));
  }
  TCReRun& ReRun() { return doc->GetAnalysisSetup()->ReRun; }
  // Groups 0 and 5 on strong and weak, every other group nominal.
  void SelectNpnAndPassiveCorners() {
    // Clearing the groups first makes the number of runs predictable: two groups with two corners
    // each give 2 x 2 = 4, whatever the setup held before.
    for (TCWorstCaseData& group : ReRun().WorstCase) group.SetNominalOnly();
    ReRun().WorstCase[0].SetStrongAndWeak();
    ReRun().WorstCase[5].SetStrongAndWeak();
    ReRun().Mode = TCReRun::kModeWorstCase;
    // Called after the groups are chosen, so that the suffix texts match the new selection.
    doc->SetCornerModelSuffixes();
  }
  std::vector<std::string> RunNames() {
    std::vector<std::string> names;
    for (int i = 0; i < doc->Data().m_runs.GetRunCount(); ++i) names.push_back(doc->Data().m_runs.GetRun(i)->RunName);
    return names;
  }
  // The title must match exactly, while the text need only contain the given part, such as a
  // folder name within a full path.
  bool Logged(const std::string& title, const std::string& part) const {
    for (const auto& line : ui.logLines)
      if (line.title == title && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  TCNetlisterMaker previousNetlister;
  CornerNetlister* netlister = nullptr;
  TempFolder folder;
  size_t resistor = 0, capacitor = 0, icResistor = 0, source = 0;
};

// The resistor cases rest on the setup's 5 percent tolerance: 10k gives 10000 x 0.95 = 9500 strong
// and 10000 x 1.05 = 10500 weak. The capacitor uses its own 10 percent, so 2n becomes 2.2n. The
// name is matched without regard to case.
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
    // Starting from -7 shows that a call which finds nothing still writes the output: it must come
    // back as 1.0, not as the old value.
    double value = -7.0;
    EXPECT_EQ(doc->WorstCaseValueOfPart(c.part, value), c.found) << c.why;
    EXPECT_NEAR(value, c.value, c.value * 1e-12) << c.why;
  }
  passives.SetStrongOnly();
  // With an instance path set, the part answers to its designator plus a colon and that path. With
  // the empty path above, "R5:X2" found nothing.
  doc->SetHierarchicalId("X2");
  double value = 0.0;
  EXPECT_TRUE(doc->WorstCaseValueOfPart("r5:x2", value)) << "a part of this instance path";
  EXPECT_NEAR(value, 9500.0, 1e-9);
  doc->SetHierarchicalId("");
  // Five groups leave indexes 0 to 4, so the passive group at index 5 is gone. This must raise an
  // exception, not count as a part without a corner value.
  ReRun().WorstCase.resize(5);
  EXPECT_THROW(doc->WorstCaseValueOfPart("R5", value), std::invalid_argument);
}

TEST_F(DocumentCornerRunsTest, AnEntryNotSweptTakesItsPartsCornerValueOnce) {
  ReRun().WorstCase[5].SetWeakOnly();
  TCSelectParameter entry;
  entry.ComponentName = "R5";
  doc->ResolveCornerParameterValue(entry);
  // The corner value is expressed as a sweep of one point: start, stop and step are all 10500, and
  // the entry becomes enabled.
  EXPECT_EQ(entry.Sweep.Enabled, 1);
  EXPECT_EQ(entry.Sweep.Kind, TCSweepData::kLinear);
  EXPECT_DOUBLE_EQ(entry.Sweep.Start, 10500.0);
  EXPECT_DOUBLE_EQ(entry.Sweep.Stop, 10500.0);
  EXPECT_DOUBLE_EQ(entry.Sweep.Step, 10500.0);
  EXPECT_EQ(entry.Sweep.CountPoints(), 1);
  // A fresh strong corner would give 9500. The entry is already enabled from the first call, so it
  // must keep 10500.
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
  // The existing line must survive, which shows that the call appends to the list and does not
  // replace it.
  std::vector<std::string> lines = {"title"};
  doc->AppendPartValueLines(lines);
  // Two views show the page: each part still gives one line.
  EXPECT_EQ(lines, (std::vector<std::string>{"title", "r5 10K", "c2 2n"}))
      << "no line for an IC resistor or a source that is not swept";
  // The new designator is the one the netlister takes for swept, so the source now gets a line
  // beside the passives.
  Edit(source, [](TCSchematicObject& o) { o.record.LabelAt(3).text = "VPSWC"; });
  doc->SetHierarchicalId("X1");
  lines.clear();
  doc->AppendPartValueLines(lines);
  // The designator is written in lower case, while the instance path keeps its capitals after the
  // colon. The 10 of the source line is its DC text.
  EXPECT_EQ(lines, (std::vector<std::string>{"r5:X1 10K", "c2:X1 2n", "vpswc:X1 10 DCVALUE DC"}));
  doc->SetHierarchicalId("");
  // A source record never placed holds no value: its label stands in the
  // netlist, and no row drives the source to 0.
  Edit(source, [](TCSchematicObject& o) { o.record.sourceData->sourceKind = 0; });
  lines.clear();
  doc->AppendPartValueLines(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"r5 10K", "c2 2n"}));
}

TEST_F(DocumentCornerRunsTest, ANetlistedPartTakesTheSuffixOfItsGroup) {
  // With strong and weak both on, the strong suffix _XS is the one expected for NPN. The PMOS case
  // follows group 3, which has weak alone and gives _XW.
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
  // Two entries name the same part on purpose: the unswept one takes 10500, while the swept one
  // keeps its 1000 to 3000 range. The choice is thus made per entry, not per part.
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

TEST_F(DocumentCornerRunsTest, OneRunPerCornerInNestingOrderWithItsTexts) {
  ASSERT_NE(netlister, nullptr);
  SelectNpnAndPassiveCorners();
  ReRun().RunEngineOnce = 0;
  // The working files must be named before a build, since the rerun file amp + WC.rrn is looked
  // for beside this path.
  doc->SetupWorkingFiles(folder.File("amp.qvs"));
  // The build returns the name of its first corner, here strong for both varied groups. The NPN
  // group is the outer loop and the passive group the inner one, so the passive letter changes
  // from run to run.
  EXPECT_EQ(doc->BuildWorstCaseRunList(), "SN:NP:NnM:NpM:SRLC:NG:NX:NQRC:NT");
  EXPECT_EQ(RunNames(), (std::vector<std::string>{
                            "SN:NP:NnM:NpM:SRLC:NG:NX:NQRC:NT", "SN:NP:NnM:NpM:WRLC:NG:NX:NQRC:NT",
                            "WN:NP:NnM:NpM:SRLC:NG:NX:NQRC:NT", "WN:NP:NnM:NpM:WRLC:NG:NX:NQRC:NT"}));
  // Runs are counted from 0, so index 2 is the weak NPN with the strong passives, which the
  // suffixes below confirm.
  const TCOutputWaveformData* third = doc->Data().m_runs.GetRun(2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->ExtraTexts.at(9), "_XW");
  EXPECT_EQ(third->ExtraTexts.at(1), "_XS");
  EXPECT_EQ(third->ExtraTexts.at(36), "N") << "the temperature slot holds a letter";
  EXPECT_EQ(ReRun().Mode, TCReRun::kModeWorstCase) << "one engine run per corner was asked";
  // The first corner's control file is written with the build; each next
  // corner's when it runs.
  EXPECT_EQ(netlister->passiveSuffixes, (std::vector<std::string>{"_XS"}));
  // Index 3 is the last of the four runs. Going straight to it adds just one control file, with
  // the weak suffix for both groups.
  EXPECT_EQ(doc->WriteWorstCaseReRunFile(3), "WN:NP:NnM:NpM:WRLC:NG:NX:NQRC:NT");
  EXPECT_EQ(netlister->passiveSuffixes, (std::vector<std::string>{"_XS", "_XW"}));
  EXPECT_EQ(netlister->npnSuffixes, (std::vector<std::string>{"_XS", "_XW"}));
  EXPECT_EQ(doc->WriteWorstCaseReRunFile(4), "") << "no such run";
  // With one engine run per corner, no combined rerun file is written.
  EXPECT_FALSE(std::filesystem::exists(folder.File("ampWC.rrn")));
}

TEST_F(DocumentCornerRunsTest, CornersWithoutSubcircuitCornersShareOneEngineRun) {
  ASSERT_NE(netlister, nullptr);
  SelectNpnAndPassiveCorners();
  ReRun().RunEngineOnce = 1;
  ReRun().ResistorTolerance = 5.0;
  doc->SetupWorkingFiles(folder.File("amp.qvs"));
  EXPECT_EQ(doc->BuildWorstCaseRunList(), "SN:NP:NnM:NpM:SRLC:NG:NX:NQRC:NT");
  EXPECT_EQ(ReRun().Mode, 3) << "the switch stays in the setup";
  // In a shared run the build itself writes the control files of all four corners, in run order,
  // since the engine will not stop between them.
  EXPECT_EQ(netlister->passiveSuffixes, (std::vector<std::string>{"_XS", "_XW", "_XS", "_XW"}));
  TCReRunDataSet file;
  file.Enabled = 1;
  ASSERT_TRUE(file.ReadReRunFile(folder.File("ampWC.rrn")));
  ASSERT_EQ(file.Runs.size(), 4u);
  for (size_t i = 0; i < file.Runs.size(); ++i) {
    const TCReRunDataList& run = file.Runs[i];
    EXPECT_EQ(run.Name, RunNames().at(i));
    ASSERT_GE(run.Rows.size(), 3u);
    EXPECT_EQ(run.Rows.front().Device, ".lib");
    // Each run names a model library of its own, whose path is derived from the rerun file and the
    // run's name.
    EXPECT_EQ(run.Rows.front().Text, TCReRunDataSet::ModelLibraryPath(folder.File("ampWC.rrn"), run.Name));
    EXPECT_EQ(ReadFileBytes(run.Rows.front().Text), ".MODEL QN NPN(BF=100)\r\n");
    const bool strong = run.Name.find("SRLC") != std::string::npos;
    EXPECT_EQ(run.Rows[1].Device, "r5");
    // The run's name tells which passive corner to expect: 10000 less or plus 5 percent. The row
    // comes right after the library row, and the temperature closes the list at 27.
    EXPECT_DOUBLE_EQ(run.Rows[1].Value, strong ? 9500.0 : 10500.0) << run.Name;
    EXPECT_EQ(run.Rows.back().Device, ".TEMP");
    EXPECT_DOUBLE_EQ(run.Rows.back().Value, 27.0);
  }
  // A sub-circuit corner needs a netlist of its own per corner.
  ReRun().Mode = TCReRun::kModeWorstCase;
  // A third group with two corners doubles the list to 2 x 2 x 2 = 8 runs. The mode must stay at
  // worst case although RunEngineOnce is still 1.
  ReRun().WorstCase[7].SetStrongAndWeak();
  netlister->passiveSuffixes.clear();
  EXPECT_FALSE(doc->BuildWorstCaseRunList().empty());
  EXPECT_EQ(ReRun().Mode, TCReRun::kModeWorstCase);
  EXPECT_EQ(doc->Data().m_runs.GetRunCount(), 8);
}

TEST_F(DocumentCornerRunsTest, AFailedCornerStopsTheRun) {
  ASSERT_NE(netlister, nullptr);
  SelectNpnAndPassiveCorners();
  ReRun().RunEngineOnce = 1;
  doc->SetupWorkingFiles(folder.File("amp.qvs"));
  // A shared run needs the control file of each corner, so a failure must give an empty name and
  // leave no rerun file behind.
  netlister->failControlFile = true;
  EXPECT_EQ(doc->BuildWorstCaseRunList(), "") << "a netlist error";
  EXPECT_FALSE(std::filesystem::exists(folder.File("ampWC.rrn")));
  netlister->failControlFile = false;
  // The folder "missing" is not created, so the netlister succeeds this time and the writing of
  // files is what fails.
  doc->SetupWorkingFiles(folder.File("missing/amp.qvs"));
  EXPECT_EQ(doc->BuildWorstCaseRunList(), "") << "an unwritable file";
  EXPECT_TRUE(Logged("Error", "missing")) << "the log names the file";
  // The mode is set again because a shared-run build can leave it at 3. Here the first corner's
  // control file is enough to make the build fail, as it is written during the build.
  ReRun().Mode = TCReRun::kModeWorstCase;
  ReRun().RunEngineOnce = 0;
  netlister->failControlFile = true;
  EXPECT_EQ(doc->BuildWorstCaseRunList(), "") << "one run per corner: its control file failed";
}

TEST_F(DocumentCornerRunsTest, MonteCarloTrialsOfTheNetlistedParts) {
  ASSERT_NE(netlister, nullptr);
  doc->SetupWorkingFiles(folder.File("amp.qvs"));
  TCReRun& reRun = ReRun();
  reRun.Mode = TCReRun::kModeMonteCarlo;
  // The fraction is dropped, so 8.9 asks for 8 trials.
  reRun.MonteCarloRuns = 8.9;
  reRun.ResistorTolerance = 5.0;
  reRun.Distribution = 0;
  std::vector<TCBillOfMaterials>& parts = doc->GetBillOfMaterials();
  // Three kinds of part: R1 varies by the resistor tolerance, U1 has no toleranced value or
  // parameter, and Q1 gets its two parameters from the netlister.
  parts.assign(3, TCBillOfMaterials());
  parts[0].Designator = "R1";
  parts[0].ComponentKind = 4;
  parts[0].Value = 1000.0;
  parts[0].ModelType = "R";
  parts[1].Designator = "U1";
  parts[1].ModelName = "OPAMP";
  parts[2].Designator = "Q1";
  parts[2].ModelName = "QN";
  parts[2].ModelType = "NPN";
  // A value other than the start makes it visible that the preparation restores the sweep index.
  doc->GetAnalysisSetup()->Parametric.Sweep.Index = 3;
  ASSERT_TRUE(doc->PrepareMonteCarloRuns()) << ::testing::PrintToString(ui.logLines.size());
  EXPECT_DOUBLE_EQ(doc->GetAnalysisSetup()->Parametric.Sweep.Index, 3.0) << "the sweep point is put back";
  std::vector<std::string> shown;
  for (int i = 0; i <= 8; ++i) shown.push_back("Run " + std::to_string(i));
  EXPECT_EQ(RunNames(), shown) << "8 trials and the nominal run";
  EXPECT_EQ(parts[0].CornerSuffix, "_XN");
  TCReRunDataSet file;
  file.Enabled = 1;
  ASSERT_TRUE(file.ReadReRunFile(folder.File("ampMC.rrn")));
  // The nominal run is listed in the document but has no entry in the file, hence 9 names against
  // 8 runs here.
  ASSERT_EQ(file.Runs.size(), 8u);
  for (const TCReRunDataList& run : file.Runs) {
    // One row for R1 and two for Q1. R1 must stay within 49.5 of 1000, and BF within 29.7 of 100.
    ASSERT_EQ(run.Rows.size(), 3u) << "u1 is left out";
    EXPECT_EQ(run.Rows[0].Device, "r1");
    // p/300 of the value, spread over 2.97 tolerances each way.
    EXPECT_NEAR(run.Rows[0].Value, 1000.0, 2.97 * 1000.0 * 5.0 / 300.0 + 1e-9);
    EXPECT_EQ(run.Rows[1].Device, "q1");
    EXPECT_EQ(run.Rows[1].Parameter, "bf");
    // The text joins the lower-case designator and the model name, q1 and QN.
    EXPECT_EQ(run.Rows[1].Text, "q1QN");
    EXPECT_NEAR(run.Rows[1].Value, 100.0, 2.97 * 10.0 + 1e-9);
    EXPECT_EQ(run.Rows[2].Parameter, "vaf");
  }

  reRun.Distribution = 5;
  EXPECT_FALSE(doc->PrepareMonteCarloRuns());
  EXPECT_TRUE(Logged("Error", "distribution 5"));
  reRun.Distribution = 1;
  // Dropping the fraction of 0.5 leaves 0 trials, which is refused.
  reRun.MonteCarloRuns = 0.5;
  EXPECT_FALSE(doc->PrepareMonteCarloRuns()) << "fewer than one trial";
  reRun.MonteCarloRuns = 20000.0;
  // The answer must be queued before the call, because the question about the long list is asked
  // during it.
  ui.QueueAnswer(vel::MessageAnswer::No);
  EXPECT_FALSE(doc->PrepareMonteCarloRuns()) << "the user declined the long list";
  // The count of 20000 still stands, yet no question is asked and the call succeeds, since the
  // mode is looked at first.
  reRun.Mode = TCReRun::kModeWorstCase;
  EXPECT_TRUE(doc->PrepareMonteCarloRuns()) << "nothing to do in another mode";
}

}  // namespace
}  // namespace vel::testing
