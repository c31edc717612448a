/*
 * Pins down what the two ways of copying a schematic record take over: plain assignment, which
 * replaces everything a copy carries, and CopyFrom, which leaves the target's drawing in place.
 * One table of cases drives both: a case arranges a fresh source and target, the loop runs each
 * copy the case selects, and the case then checks the result. Smaller tests after it cover copy
 * construction, the check of a waveform header's links and the search for arcs in a symbol.
 */
#include "schematic/records/schematic_object_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "results/model/waveform_data_runs.h"
#include "tests/schematic/component_record_samples.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::Point;
using vel::testing::DCSourceRecord;
using vel::testing::Graph;
using vel::testing::ResistorRecord;
using vel::testing::Store;

// Links are only compared, never followed; their targets live for the
// whole test program.
TCWaveformDataRuns* SomeRuns() {
  static TCWaveformDataRuns runs;
  return &runs;
}

// The record's Header already points at the record's own Signals list, so a test can take
// Header.Signals as a valid link and compare it with SomeSignals() afterwards.
TCOutputWaveformDataRecord& SomeRecord() {
  static TCOutputWaveformDataRecord record;
  return record;
}

std::vector<TCSignal>* SomeSignals() { return &SomeRecord().Signals; }

TEST(SchematicObjectDataCopyTest, CopyRules) {
  using Record = TCSchematicObjectData;
  // The values are bits, tested with & in the loop below: kBoth is 1 | 2 = 3, so such a case runs
  // once per copy.
  enum Which { kFull = 1, kKeepDrawing = 2, kBoth = 3 };
  struct Case {
    const char* why;
    Which copies;
    // A plain function pointer, so the lambdas in the table cannot capture anything; whatever a
    // case needs must come from the two records or from the static helpers above.
    void (*arrange)(Record& source, Record& target);
    void (*check)(const Record& source, const Record& target);
  };
  const Case cases[] = {
      {"a graph's header is duplicated, not shared", kBoth,
       [](Record& source, Record&) { source = Graph("G"); },
       [](const Record& source, const Record& target) {
         ASSERT_TRUE(target.waveformHeader);
         // Different addresses with the same title show a deep copy: the two records can later
         // change or free their headers independently.
         EXPECT_NE(target.waveformHeader.get(), source.waveformHeader.get());
         EXPECT_EQ(target.waveformHeader->GraphTitle, "G");
       }},
      {"a header linked to a run and its signals keeps its links", kFull,
       [](Record& source, Record&) {
         source = Graph("G");
         // RunsLink and Signals count as a pair. With both set the copy carries the two pointers
         // over unchanged, although the header that holds them is a new object.
         source.waveformHeader->RunsLink = SomeRuns();
         source.waveformHeader->Signals = SomeRecord().Header.Signals;
       },
       [](const Record&, const Record& target) {
         EXPECT_EQ(target.waveformHeader->RunsLink, SomeRuns());
         EXPECT_EQ(target.waveformHeader->Signals, SomeSignals());
       }},
      {"a header with half its links loses both", kFull,
       [](Record& source, Record&) {
         source = Graph("G");
         // Signals is not set here, so the pair is incomplete and the copy must drop RunsLink too,
         // rather than carry over half a link.
         source.waveformHeader->RunsLink = SomeRuns();
       },
       [](const Record&, const Record& target) {
         EXPECT_EQ(target.waveformHeader->RunsLink, nullptr);
         EXPECT_EQ(target.waveformHeader->Signals, nullptr);
       }},
      {"a source without header takes the target's away", kBoth,
       [](Record& source, Record& target) {
         // Being a graph does not help if there is no header: the target ends up with none, and
         // its old one titled "old" does not survive.
         source.objectKind = Record::kGraphObject;
         target = Graph("old");
       },
       [](const Record&, const Record& target) { EXPECT_FALSE(target.waveformHeader); }},
      {"a header on a record that is no graph stops nothing else", kBoth,
       [](Record& source, Record& target) {
         source = Graph("G");
         // Kind 40 is not the graph kind, yet the header from Graph("G") is still attached. The
         // fields set below come later in the copy's checks, so they show that a misplaced header
         // does not end the copy early.
         source.objectKind = 40;
         source.modelKind = Record::kIndependentSource;
         source.sourceData = std::make_unique<TCGeneratorData>();
         source.sourceData->sourceKind = 25;
         source.pins.resize(2);
         source.pins[1].parts.resize(5);
         source.SetLabelCount(7);
         // Index 6 is the last of the seven labels, so finding its text in the target shows that
         // the list was copied to its end and not cut at the five labels a new record has.
         source.LabelAt(6).text = "L6";
         source.parameterPairs.emplace_back("x", 1.0);
         // The target starts with a header of its own, to show that it is removed and not merely
         // left uncopied.
         target.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
       },
       [](const Record&, const Record& target) {
         EXPECT_FALSE(target.waveformHeader) << "only graphs keep a header";
         ASSERT_TRUE(target.sourceData);
         EXPECT_EQ(target.sourceData->sourceKind, 25);
         ASSERT_EQ(target.pins.size(), 2u);
         EXPECT_EQ(target.pins[1].parts.size(), 5u);
         ASSERT_EQ(target.LabelCount(), 7u);
         EXPECT_EQ(target.LabelAt(6).text, "L6");
         EXPECT_EQ(target.parameterPairs.size(), 1u);
       }},
      {"source data follows into a source as its own copy", kBoth,
       [](Record& source, Record&) {
         source = DCSourceRecord();
       },
       [](const Record& source, const Record& target) {
         ASSERT_TRUE(target.sourceData);
         EXPECT_NE(target.sourceData.get(), source.sourceData.get());
         EXPECT_EQ(*target.sourceData, *source.sourceData);
       }},
      {"copying from a record that is no source never takes its source data away", kBoth,
       [](Record& source, Record& target) {
         // The record holds source data but modelKind keeps its constructed value, which is not
         // kIndependentSource. The kinds 30 and 31 tell the two records' data apart after the
         // copy.
         source.sourceData = std::make_unique<TCGeneratorData>();
         source.sourceData->sourceKind = 30;
         target.sourceData = std::make_unique<TCGeneratorData>();
         target.sourceData->sourceKind = 31;
       },
       [](const Record& source, const Record& target) {
         ASSERT_TRUE(source.sourceData);
         EXPECT_EQ(source.sourceData->sourceKind, 30);
         ASSERT_TRUE(target.sourceData) << "the target keeps what it has";
         EXPECT_EQ(target.sourceData->sourceKind, 31);
       }},
      {"a source without source data leaves the target's alone", kBoth,
       [](Record& source, Record& target) {
         // Here the model kind does say source, but there is no data to copy, so the target's must
         // stay. A missing waveform header behaves the other way round and removes the target's.
         source.modelKind = Record::kIndependentSource;
         target.sourceData = std::make_unique<TCGeneratorData>();
         target.sourceData->sourceKind = 31;
       },
       [](const Record&, const Record& target) {
         ASSERT_TRUE(target.sourceData);
         EXPECT_EQ(target.sourceData->sourceKind, 31);
       }},
      {"the full copy clears has-values of a resistor", kFull,
       [](Record& source, Record&) {
         source.componentKind = 4;
         // Set explicitly here; the rows below rely on a new record starting with 1, which the
         // diode row confirms by expecting 1 without setting it.
         source.model.hasValues = 1;
       },
       [](const Record&, const Record& target) { EXPECT_EQ(target.model.hasValues, 0); }},
      {"... of a capacitor", kFull, [](Record& source, Record&) { source.componentKind = 5; },
       [](const Record&, const Record& target) { EXPECT_EQ(target.model.hasValues, 0); }},
      {"... of an inductor", kFull, [](Record& source, Record&) { source.componentKind = 6; },
       [](const Record&, const Record& target) { EXPECT_EQ(target.model.hasValues, 0); }},
      {"... but not of a diode", kFull, [](Record& source, Record&) { source.componentKind = 1; },
       [](const Record&, const Record& target) { EXPECT_EQ(target.model.hasValues, 1); }},
      {"the copy that keeps the drawing leaves has-values as the model has it", kKeepDrawing,
       [](Record& source, Record&) { source.componentKind = 4; },
       [](const Record&, const Record& target) { EXPECT_EQ(target.model.hasValues, 1); }},
      {"the full copy takes the symbol's lines and whole pins", kFull,
       [](Record& source, Record& target) {
         source = ResistorRecord();
         // The target gets a line the source lacks and one pin too many, so a copy that merged or
         // appended instead of replacing would fail the comparisons below.
         target.symbol.lines.push_back(TCLineData::Line({0, 0}, {9, 9}));
         target.pins.resize(3);
       },
       [](const Record& source, const Record& target) {
         EXPECT_EQ(target.symbol, source.symbol);
         EXPECT_EQ(target.pins, source.pins);
         EXPECT_EQ(target.Labels(), source.Labels());
       }},
      {"the copy that keeps the drawing keeps lines and pin records", kKeepDrawing,
       [](Record& source, Record& target) {
         source = ResistorRecord();
         target.symbol.lines.push_back(TCLineData::Line({0, 0}, {9, 9}));
         // One pin against the resistor's two covers both situations: pin 0 exists and keeps its
         // own kind and position, while pin 1 has to be added. Kind 3 and the point (0, -16)
         // differ from the resistor's pin, so an overwrite would show.
         target.pins = {TCSchematicPinData()};
         target.pins[0].objectKind = 3;
         target.pins[0].firstPoint = {0, -16};
       },
       [](const Record& source, const Record& target) {
         // The symbol is split by this copy: its name comes from the source, its lines stay the
         // target's.
         EXPECT_EQ(target.symbol.symbolName, source.symbol.symbolName);
         ASSERT_EQ(target.symbol.lines.size(), 1u);
         EXPECT_EQ(target.symbol.lines[0].second, Point(9, 9));
         ASSERT_EQ(target.pins.size(), 2u);
         EXPECT_EQ(target.pins[0].objectKind, 3) << "the pin's own record stays";
         EXPECT_EQ(target.pins[0].firstPoint, Point(0, -16));
         EXPECT_EQ(target.pins[0].parts, source.pins[0].parts) << "its drawn texts are taken";
         EXPECT_EQ(target.pins[1].parts, source.pins[1].parts);
         EXPECT_EQ(target.Labels(), source.Labels());
       }},
      {"copied-only fields are copied; the netlister's are not", kBoth,
       [](Record& source, Record& target) {
         source.spareInt = 5;
         source.netlistFlag = 1;
         source.parameterPairs.emplace_back("x", 2.0);
         source.netlistMode = 7;
         source.netlistValue = 8;
         // The target's values 1 and 2 differ both from the source's 7 and 8 and from a new
         // record's 0, so neither copying nor resetting these fields would go unnoticed.
         target.netlistMode = 1;
         target.netlistValue = 2;
       },
       [](const Record&, const Record& target) {
         EXPECT_EQ(target.spareInt, 5);
         EXPECT_EQ(target.netlistFlag, 1);
         EXPECT_EQ(target.parameterPairs.size(), 1u);
         EXPECT_EQ(target.netlistMode, 1);
         EXPECT_EQ(target.netlistValue, 2);
       }},
  };
  for (const Case& c : cases) {
    for (const Which which : {kFull, kKeepDrawing}) {
      if ((c.copies & which) == 0) continue;
      SCOPED_TRACE(std::string(c.why) + (which == kFull ? " (full copy)" : " (CopyFrom)"));
      Record source;
      Record target;
      // Both records are new for each copy, so nothing the first copy did can hide an error in the
      // second.
      c.arrange(source, target);
      if (which == kFull) {
        // Assignment is the full copy; CopyFrom in the other branch is the one that keeps the
        // drawing.
        target = source;
      } else {
        target.CopyFrom(source);
      }
      c.check(source, target);
    }
  }
}

TEST(SchematicObjectDataCopyTest, ACopyConstructedRecordIsAFullCopy) {
  const TCSchematicObjectData graph = Graph("G");
  const TCSchematicObjectData copy(graph);
  ASSERT_TRUE(copy.waveformHeader);
  EXPECT_NE(copy.waveformHeader.get(), graph.waveformHeader.get());
  TCSchematicObjectData resistor = ResistorRecord();
  TCSchematicObjectData resistorCopy(resistor);
  // Comparing the stored bytes works because ResistorRecord already has has-values at 0; with 1
  // there the full copy would clear it and the bytes would differ.
  EXPECT_EQ(Store(resistorCopy), Store(resistor));
}

TEST(SchematicObjectDataCopyTest, ValidatingAWaveformHeader) {
  TCSchematicObjectData graph = Graph("G");
  TCSchematicObjectData none;
  EXPECT_FALSE(none.ValidateWaveformHeader());
  graph.waveformHeader->RunsLink = SomeRuns();
  graph.waveformHeader->Signals = SomeRecord().Header.Signals;
  EXPECT_TRUE(graph.ValidateWaveformHeader());
  // The check is more than a query: finding one link missing, it also clears the other, so a
  // header never leaves it half linked.
  graph.waveformHeader->Signals = nullptr;
  EXPECT_FALSE(graph.ValidateWaveformHeader());
  EXPECT_EQ(graph.waveformHeader->RunsLink, nullptr);
}

TEST(SchematicObjectDataCopyTest, SymbolHasNoArcs) {
  TCSchematicObjectData record = ResistorRecord();
  EXPECT_TRUE(record.SymbolHasNoArcs());
  // Arcs sit in the same list as straight lines, so one arc beside the resistor's own line is
  // enough to change the answer. An empty list counts as having none.
  record.symbol.lines.push_back(TCLineData::Arc({0, 0}, 4, 0, 90));
  EXPECT_FALSE(record.SymbolHasNoArcs());
  record.symbol.lines.clear();
  EXPECT_TRUE(record.SymbolHasNoArcs());
}

}  // namespace
