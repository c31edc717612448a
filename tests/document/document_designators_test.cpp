// Reference designators: counters shared through the class table, the
// record-based choice of entry, renumbering and finding parts by name.

#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

// These are indices into the library's table of built-in entries. The class table maps 13 to class
// 2, 15 to -1 (no number), 2 to class 22 and 153 to class 6, and the expected names below depend
// on that.
constexpr int kWire = 13;
constexpr int kLabel = 15;
constexpr int kGraph = 2;
constexpr int kFuse = 153;
constexpr int kSineVoltage = 24;

TEST_F(DocumentTest, DesignatorsOfANewSchematicCountByClass) {
  TCVelmoranthDoc* doc = NewDocument();
  // One document handing out designators in this order.
  const struct {
    int kind;
    const char* expected;
    const char* why;
  } kSteps[] = {
      {kResistorEntry, "R1", "first of class 6"},
      {kFuse, "X2", "a fuse shares the resistors' counter under its own letter"},
      {kWire, "Node1", "wires count apart"},
      {kGraph, "W1", "graphs count apart"},
      {kSourceEntry, "V1", "a DC voltage source"},
      {kSineVoltage, "V2", "a sine source shares class 4"},
      {kLabel, "", "a text label takes no number"},
      {kResistorEntry, "R3", "the label used no number"},
      {-1, "", "a kind below the table"},
      {183, "", "a kind past the table"},
  };
  // The steps cannot be reordered, since each number depends on the earlier ones: R1 takes 1 from
  // class 6, the fuse takes 2, and the label takes nothing, so the next resistor gets 3.
  for (const auto& step : kSteps) {
    EXPECT_EQ(doc->NextReferenceDesignator(step.kind), step.expected) << step.why;
  }
}

TEST_F(DocumentTest, AClassBeyondTheCountersGivesAQuestionMark) {
  TCVelmoranthDoc doc;
  // Counters 0 to 4 remain, so the resistors' class 6 has none and the answer is "?" instead of a
  // read past the end.
  doc.Data().m_designatorCounters.resize(5);  // as a short file may leave them
  EXPECT_EQ(doc.NextReferenceDesignator(kResistorEntry), "?");
  // Kind 22 still gets a number, so its class lies within the five counters left. The letter is
  // read from the library, not spelled out here.
  EXPECT_EQ(doc.NextReferenceDesignator(22), GetVelmoranthDataBase().deviceLetters[22] + "1");
}

TEST_F(DocumentTest, TheClassTableFollowsTheLibrarysTable) {
  TCVelmoranthDoc doc;
  const std::vector<int32_t>& classes = doc.GetDesignatorClasses();
  // The valid kinds are 0 to 182, which is why the first test takes 183 as past the table. ASSERT
  // stops here on a wrong size, because the loop below indexes up to 182.
  ASSERT_EQ(classes.size(), 183u);
  const struct {
    int kind;
    int32_t designatorClass;
  } kCases[] = {{0, 19}, {2, 22}, {13, 2}, {15, -1}, {18, 0}, {21, 0}, {28, 4}, {29, 5},
                {35, 6}, {153, 6}, {57, 19}, {117, 23}, {112, 24}, {17, 26}, {182, 27}};
  for (const auto& c : kCases) EXPECT_EQ(classes[size_t(c.kind)], c.designatorClass) << c.kind;
}

TEST_F(DocumentTest, RecordDesignatorsChooseTheirEntryByModelKind) {
  TCVelmoranthDoc* doc = NewDocument();
  TCSchematicObjectData placed = PlacedRecord(kResistorEntry, "");
  EXPECT_EQ(doc->MakeReferenceDesignator(placed), "R1");

  TCSchematicObjectData subcircuit;
  // Only the model kind is set; that alone selects the X entry.
  subcircuit.modelKind = TCSchematicObjectData::kSubcircuitModel;
  EXPECT_EQ(doc->MakeReferenceDesignator(subcircuit), "X1");

  // A block is called as a subcircuit whatever it is drawn as.
  TCSchematicObjectData block = PlacedRecord(kResistorEntry, "");
  block.modelKind = TCSchematicObjectData::kSchematicModel;
  EXPECT_EQ(doc->MakeReferenceDesignator(block), "X2");
  // The model kind wins over the object kind, so changing the latter only moves the shared X
  // counter on, from 2 to 3.
  block.objectKind = 0;
  EXPECT_EQ(doc->MakeReferenceDesignator(block), "X3");
  EXPECT_EQ(doc->MakeReferenceDesignator(placed), "R2") << "the block took no resistor's number";

  TCSchematicObjectData source;
  source.modelKind = TCSchematicObjectData::kIndependentSource;
  // For an independent source the entry comes from textFontChoice, not objectKind. Entry 24 gives
  // V1 because this document has numbered no voltage source yet.
  source.textFontChoice = kSineVoltage;
  EXPECT_EQ(doc->MakeReferenceDesignator(source), "V1");

  TCSchematicObjectData model;  // a library part whose model type is "C"
  // The model kind stays at its default here, and the type text picks the entry.
  model.model.identity.modelType = "C";
  EXPECT_EQ(doc->MakeReferenceDesignator(model), "C1");
  EXPECT_TRUE(ui.logLines.empty());
}

TEST_F(DocumentTest, ASourceWithoutASourceEntryIsLogged) {
  TCVelmoranthDoc* doc = NewDocument();
  TCSchematicObjectData source;
  source.modelKind = TCSchematicObjectData::kIndependentSource;
  // With -1 there is no entry to number: the result is empty and one error line is logged, unlike
  // the label and out-of-table kinds, which also give an empty name.
  source.textFontChoice = -1;
  EXPECT_EQ(doc->MakeReferenceDesignator(source), "");
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Error");
  EXPECT_EQ(ui.logLines[0].text, "No generator source type selected for the symbol");
}

TEST_F(DocumentTest, RenumberingKeepsTheWireCounter) {
  TCVelmoranthDoc* doc = NewDocument();
  EXPECT_EQ(doc->NextReferenceDesignator(kResistorEntry), "R1");
  EXPECT_EQ(doc->NextReferenceDesignator(kWire), "Node1");
  // Both counters stand at 1 here. The wires' counter survives, giving Node2, while the resistors
  // start again at R1.
  doc->ResetDesignatorCountersExceptWires();
  EXPECT_EQ(doc->NextReferenceDesignator(kWire), "Node2");
  EXPECT_EQ(doc->NextReferenceDesignator(kResistorEntry), "R1");
}

TEST_F(DocumentTest, FindComponentByNameSearchesEveryPageIgnoringCase) {
  TCVelmoranthDoc* doc = NewDocument();
  // The resistor goes on an added page, so a search that stopped at the first page would miss it.
  HeadlessView* page1 = AsHeadless(doc->OnNewPage(doc->GetFirstView()));
  ASSERT_NE(page1, nullptr);
  TCSchematicManager* manager = page1->GetManager();
  const int32_t index = manager->AddObjectFromBuiltin(kResistorEntry);
  ASSERT_GE(index, 0);
  TCSchematicObject& resistor = manager->GetObjectAt(size_t(index));
  TCSchematicManager::SetLabelText(resistor, 3, "R1");

  TCSchematicManager* found = nullptr;
  EXPECT_EQ(doc->FindComponentByName("r1", found), &resistor);
  EXPECT_EQ(found, manager);
  // The variable still holds the manager from the successful search, so the null check after this
  // shows that a miss clears it.
  EXPECT_EQ(doc->FindComponentByName("R2", found), nullptr);
  EXPECT_EQ(found, nullptr);
}

TEST_F(DocumentTest, FindComponentByNamePassesOverAnObjectWithFewLabels) {
  TCVelmoranthDoc* doc = NewDocument();
  TCSchematicManager* manager = FirstView(doc)->GetManager();
  // Added before the whole resistor, so a search in list order meets the damaged one first and
  // must go on.
  const int32_t damaged = manager->AddObjectFromBuiltin(kResistorEntry);
  const int32_t whole = manager->AddObjectFromBuiltin(kResistorEntry);
  ASSERT_GE(whole, 0);
  // Two labels leave only indices 0 and 1, while the designator is label 3.
  manager->GetObjectAt(size_t(damaged)).record.SetLabelCount(2);
  TCSchematicManager::SetLabelText(manager->GetObjectAt(size_t(whole)), 3, "R7");
  TCSchematicManager* found = nullptr;
  EXPECT_EQ(doc->FindComponentByName("R7", found), &manager->GetObjectAt(size_t(whole)));
  EXPECT_EQ(found, manager);
}

}  // namespace
}  // namespace vel::testing
