/*
 * Checks how a schematic record is constructed, written, read and repaired. Helpers assemble the
 * expected bytes by hand, and the tests compare them with what Store produces, then load them and
 * store again. Damaged files are made by patching a stored record at offsets counted back from its
 * end. Messages shown during a load land in the fixture's ui_, where tests look for the expected
 * one or for none. Constructing a record sets the program-wide format versions, so version checks
 * depend on what ran just before them.
 */
#include "schematic/records/schematic_object_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/records/format_version.h"
#include "foundation/spice_value.h"
#include "platform/archive_exception.h"
#include "schematic/records/schematic_record_classes.h"
#include "tests/schematic/component_record_samples.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::ArchiveException;
using vel::Point;
using vel::testing::ByteBuilder;
using vel::testing::CompleteExtension;
using vel::testing::DCSourceRecord;
using vel::testing::ResistorRecord;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::ScriptedUiServices;
using vel::testing::Store;

// ---- expected bytes, assembled by hand -------------------------------------

ByteBuilder& F64(ByteBuilder& b, double value) {
  // Writes the low half first, so the eight bytes form one little-endian double. For 1.0, whose
  // bits are 0x3FF0000000000000, that is the word 0 followed by 0x3FF00000.
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  return b.U32(uint32_t(bits)).U32(uint32_t(bits >> 32));
}

// One label record (or a pin's base record) without location lists.
struct LabelBytes {
  // The defaults are those of a new label, so a caller names just the fields that differ.
  // Designated initializers must follow the order of declaration, which is why members cannot be
  // rearranged freely.
  int16_t valueC = 0;
  int16_t kind = 0;
  std::string text{}, name{}, value{};
  Point first{}, second{};
  uint8_t visible = 0, vectorSymbol = 0;
  int16_t width = 0, height = 0;
  uint8_t mirrored = 0, rotation = 1, namedWire = 0, flagA = 0;
};

// The order of these calls is the order in the file. Labels, the record's own leading part and the
// pins' base records all go through here, so a change affects each of them.
void Append(ByteBuilder& b, const LabelBytes& l) {
  b.I16(l.valueC).I16(l.kind).Str(l.text).Str(l.name).Str(l.value);
  b.Pt(l.first.x, l.first.y).Pt(l.second.x, l.second.y);
  b.U8(l.visible).U8(l.vectorSymbol).I16(l.width).I16(l.height);
  b.U8(l.mirrored).U8(l.rotation).U8(l.namedWire).U8(l.flagA);
  b.U8(0);  // location lists
}

// The first text is the format version of the file; the reader decides by it whether source values
// follow as doubles or as texts.
void AppendVersion(ByteBuilder& b, std::string_view version) {
  b.I32(0).I32(0);  // the spare lists
  b.Str(version).Str("0").Str("0").Str("");
}

void AppendModelHeader(ByteBuilder& b, int32_t kind) {
  b.I32(1).I32(1).I32(kind);                             // corner X, grade N
  b.Str("").Str("").Str("").Str("").Str("").Str("").Str("");  // name ... spare texts
  b.I32(0).I32(0).I32(0);                                // mark flag, spare ints
}

void AppendEmptyComponentInfo(ByteBuilder& b) {
  b.I32(0);
  for (int i = 0; i < 7; ++i) b.Str("");
}

// Seven numbers and two texts are what loading fills in when they are missing. Writing them
// complete here means a load has nothing to add, so storing again gives the same bytes. The second
// text repeats the text of label 1, such as "1k".
void AppendCompleteExtension(ByteBuilder& b, std::string_view labelText) {
  b.I32(7);
  for (int i = 0; i < 7; ++i) b.F32(0.0f);
  b.I32(2).Str("SMD").Str(labelText);
}

// The bytes of ComponentPin.
void AppendComponentPin(ByteBuilder& b, int16_t kind, Point offset, const char* number) {
  // The pin's base record comes first, then the count 5 and five drawn texts. Their kinds run from
  // 0 to 4 in list order, so the pin number is the text of kind 1.
  Append(b, {.kind = kind, .first = offset, .visible = 1});
  b.I32(5);
  int16_t partKind = 0;
  for (const char* text : {"", number, "?V", "?A", ""}) {
    b.I16(partKind++).Str(text).Pt(0, 0).Pt(0, 0).U8(0).I16(0).I16(0).U8(0).U8(0);
  }
}

Bytes ResistorBytes() {
  ByteBuilder b;
  AppendVersion(b, "2");
  Append(b, {.kind = 47, .second = {320, 160}, .vectorSymbol = 1, .width = 48, .height = 16,
             .rotation = 2});
  AppendModelHeader(b, -1);
  // Zero matches what loading leaves for a resistor, whose values are in its labels; a 1 here
  // would be cleared by the load and not come back.
  b.I32(0);  // has values
  b.Str("Resistor").Str("").Str("").Str("").Str("");
  b.I32(1).I32(0).F32(1.0f).Pt(-24, 0).Pt(24, 0).I32(1).I32(0).I32(0);
  AppendEmptyComponentInfo(b);
  AppendCompleteExtension(b, "1k");
  b.U8(1).U8(4).I16(-1).U8(1).U8(0);  // stored, kind, font, sync, model kind
  b.Pt(-24, -8);
  // Each of these flags announces an optional part. With 0 the reader goes straight on to the next
  // item.
  b.I32(0).I32(0);  // no header, no source data
  b.I32(2);
  AppendComponentPin(b, 5, {-24, 0}, "1");
  AppendComponentPin(b, 6, {24, 0}, "2");
  // Eleven labels: four written out, five empty ones for indices 4 to 8, then the two parameters M
  // and R. Loading brings a resistor to eleven labels, so this count passes through unchanged.
  b.I32(11);
  Append(b, {.text = "Resistor"});
  Append(b, {.text = "1k"});
  Append(b, {.flagA = 1});
  Append(b, {.text = "R1", .visible = 1});
  for (int i = 4; i < 9; ++i) Append(b, {});
  Append(b, {.text = "M=1", .name = "M", .value = "1"});
  Append(b, {.text = "R=1k", .name = "R", .value = "1k", .visible = 1});
  // The end marker. A reader that has lost its place anywhere before will not find this value
  // here.
  b.I32(654321);
  return b.bytes();
}

// Builds both forms of the same source: version "1" with each value as a double, otherwise each
// value as its text. The layout around the values does not change.
Bytes DCSourceBytes(std::string_view version) {
  const bool doubles = version == "1";
  ByteBuilder b;
  AppendVersion(b, version);
  Append(b, {.kind = 23, .width = 32, .height = 32});
  AppendModelHeader(b, 3);
  b.I32(1);  // has values
  for (int i = 0; i < 5; ++i) b.Str("");
  b.I32(0);  // no lines
  AppendEmptyComponentInfo(b);
  AppendCompleteExtension(b, "V");
  b.U8(1).U8(21).I16(-1).U8(1).U8(3).Pt(0, 0);
  b.I32(0);  // no header
  b.I32(1);  // source data follows
  const TCGeneratorData defaults;
  // One value in both forms. For example {1000, "1K"} becomes the double 1000.0 in version 1 and
  // the text "1K" in version 2; an empty text stands for a value left at its default.
  struct Value {
    double number;
    const char* text;
  };
  const std::vector<std::vector<Value>> parts = {
      {{5, "5"}, {1, "1"}, {0, "0"}},  // DC, AC, phase
      {{defaults.sine.offset, ""}, {1, "1"}, {1000, "1K"}, {defaults.sine.delay, ""},
       {defaults.sine.damping, ""}},
      {{0, ""}, {10, ""}, {0, ""}, {1, ""}, {1, ""}, {48, ""}, {100, ""}},  // pulse defaults
      {{0, ""}, {0, ""}, {10, ""}, {1, ""}, {0, ""}, {1, ""}},             // exponential defaults
  };
  // In the text form the numbers of a part are those its texts stand for.
  for (const auto& part : parts) {
    for (const Value& value : part) {
      if (doubles) {
        F64(b, value.number);
      } else {
        b.Str(value.text);
      }
    }
  }
  b.I32(2);  // PWL points: alike in every version
  // Two points, (0, 0) and (1e-3, 5), as pairs of doubles. They have no text form, so they bypass
  // the choice made for the other values.
  for (double coordinate : {0.0, 0.0, 1e-3, 5.0}) F64(b, coordinate);
  b.I32(0);  // selected point
  for (double sffm : {0.0, 1.0, 1e6, 0.5, 1000.0}) {
    if (doubles) {
      F64(b, sffm);
    } else {
      b.Str("");
    }
  }
  b.I32(TCGeneratorData::kDCVoltage);
  b.I32(0);  // pins
  b.I32(9);
  Append(b, {});
  Append(b, {.text = "V"});
  Append(b, {.flagA = 1});
  Append(b, {.text = "V1"});
  for (int i = 4; i < 9; ++i) Append(b, {});
  b.I32(654321);
  return b.bytes();
}

// Loads into a new record on purpose: a record that already holds a header would keep it when the
// file has none.
TCSchematicObjectData Loaded(const Bytes& bytes) {
  TCSchematicObjectData record;
  Load(record, bytes);
  return record;
}

class SchematicObjectDataTest : public ::testing::Test {
 protected:
  // Reading an object by its class name needs the classes registered first, so this runs before
  // the body of each test.
  void SetUp() override { RegisterSchematicRecordClasses(); }
  ScriptedUiServices ui_;
};

// ---- construction and file form --------------------------------------------

TEST_F(SchematicObjectDataTest, ConstructedWithTheRecordDefaults) {
  // Values that construction would not choose, so that the two checks below cannot pass on
  // something left behind by an earlier test.
  SetLoadFormatVersion("x");
  SetStoreFormatVersion("y");
  const TCSchematicObjectData record;
  // A side effect to remember: creating any record overwrites both versions, so a version that
  // must hold for a load or store has to be set after the last construction.
  EXPECT_EQ(GetLoadFormatVersion(), "1") << "construction sets both program-wide versions";
  EXPECT_EQ(GetStoreFormatVersion(), "2");
  EXPECT_EQ(record.version.FileVersion, "1");
  EXPECT_EQ(record.version.ProgramVersion, "2");
  EXPECT_EQ(record.width, 32);
  EXPECT_EQ(record.height, 32);
  ASSERT_EQ(record.LabelCount(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(record.LabelAt(i).flagA, i == 2 ? 1 : 0) << "only label 2's flag is set: " << i;
  }
  EXPECT_EQ(record.storedFlag, 1);
  EXPECT_EQ(record.modelLabelSync, 1);
  EXPECT_EQ(record.componentKind, 0);
  EXPECT_EQ(record.textFontChoice, -1);
  EXPECT_EQ(record.modelKind, 0);
  EXPECT_EQ(record.netlistFlag, 0);
  EXPECT_EQ(record.spareInt, 0);
  EXPECT_EQ(record.drawingOffset, Point());
  EXPECT_FALSE(record.waveformHeader || record.sourceData);
  EXPECT_TRUE(record.extension.Texts.empty() && record.extension.Values.empty());
  EXPECT_TRUE(record.pins.empty() && record.parameterPairs.empty());
}

TEST_F(SchematicObjectDataTest, AResistorRecordHasItsPinnedBytesAndComesBackWhole) {
  TCSchematicObjectData record = ResistorRecord();
  // Copied-only and transient fields, which a file does not carry.
  record.parameterPairs.emplace_back("R", 1000.0);
  record.netlistFlag = 1;
  record.spareInt = 9;
  record.netlistMode = 3;
  record.netlistValue = 4;

  const Bytes expected = ResistorBytes();
  // Equal bytes also show that none of the fields set above reached the file; the zeros checked
  // after loading confirm it from the other side.
  ASSERT_EQ(Store(record), expected);

  TCSchematicObjectData loaded = Loaded(expected);
  EXPECT_TRUE(ui_.messages.empty());
  // Storing the loaded record gives the same bytes, so the load fix-ups found nothing to change in
  // a complete resistor.
  EXPECT_EQ(Store(loaded), expected);
  EXPECT_EQ(loaded.symbol, record.symbol);
  EXPECT_EQ(loaded.pins, record.pins);
  EXPECT_EQ(loaded.Labels(), record.Labels());
  EXPECT_EQ(loaded.version.FileVersion, "2") << "the version as read";
  EXPECT_EQ(loaded.version.ProgramVersion, "2");
  EXPECT_TRUE(loaded.parameterPairs.empty());
  EXPECT_EQ(loaded.netlistFlag, 0);
  EXPECT_EQ(loaded.spareInt, 0);
  EXPECT_EQ(loaded.netlistMode, 0);
  EXPECT_EQ(loaded.netlistValue, 0);
}

TEST_F(SchematicObjectDataTest, ASourceRecordHasItsPinnedBytesWithTheValuesAsTexts) {
  TCSchematicObjectData record = DCSourceRecord();
  const Bytes expected = DCSourceBytes("2");
  ASSERT_EQ(Store(record), expected);
  EXPECT_EQ(GetStoreFormatVersion(), "2");

  TCSchematicObjectData loaded = Loaded(expected);
  ASSERT_TRUE(loaded.sourceData);
  EXPECT_EQ(loaded.sourceData->sourceKind, TCGeneratorData::kDCVoltage);
  EXPECT_EQ(loaded.sourceData->dc.dcText, "5");
  EXPECT_EQ(loaded.sourceData->dc.dcValue, 5.0);
  // The file holds just the text "1K" for the frequency; the number 1000 is worked out from it
  // while loading.
  EXPECT_EQ(loaded.sourceData->sine.frequency, 1000.0) << "numbers follow the texts read";
  EXPECT_EQ(loaded.sourceData->pwl.points, record.sourceData->pwl.points);
  EXPECT_EQ(Store(loaded), expected);
}

TEST_F(SchematicObjectDataTest, VersionOneFilesHoldSourceValuesAsDoublesAndAreWrittenBackAsTexts) {
  TCSchematicObjectData loaded = Loaded(DCSourceBytes("1"));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(GetLoadFormatVersion(), "1");
  EXPECT_EQ(loaded.version.FileVersion, "1");
  ASSERT_TRUE(loaded.sourceData);
  const TCGeneratorData& source = *loaded.sourceData;
  EXPECT_EQ(source.dc.dcValue, 5.0);
  EXPECT_EQ(source.dc.dcText, FormatSpiceValue(5.0)) << "a double read becomes its text";
  EXPECT_EQ(source.sine.frequency, 1000.0);
  EXPECT_EQ(source.sffm.carrierFrequency, 1e6);

  // This program writes version 2: every source value as its text.
  const Bytes rewritten = Store(loaded);
  EXPECT_EQ(GetStoreFormatVersion(), "2");
  TCSchematicObjectData again = Loaded(rewritten);
  EXPECT_EQ(again.version.FileVersion, "2");
  ASSERT_TRUE(again.sourceData);
  EXPECT_EQ(again.sourceData->dc.dcText, source.dc.dcText);
  // The 100 came in as a double in the old file and now returns by way of its text, so the change
  // of form loses no value.
  EXPECT_EQ(again.sourceData->pulse.period, 100.0);
  EXPECT_EQ(again.sourceData->sffm.modulationIndex, 0.5);
}

TEST_F(SchematicObjectDataTest, ARecordWhoseWriteVersionIsOneWritesDoubles) {
  TCSchematicObjectData record = DCSourceRecord();
  // ProgramVersion belongs to the single record, and storing passes it on to the program-wide
  // store version, as the last check shows.
  record.version.ProgramVersion = "1";
  EXPECT_EQ(Store(record), DCSourceBytes("1"));
  EXPECT_EQ(GetStoreFormatVersion(), "1");
}

TEST_F(SchematicObjectDataTest, WiresGraphsAndSourcesRoundTripByteForByte) {
  TCSchematicObjectData wire;
  wire.objectKind = TCSchematicObjectData::kWireObject;
  wire.namedWire = 1;
  wire.width = 96;
  wire.height = 0;
  wire.secondPoint = {64, 128};
  for (int16_t kind : {5, 6}) {
    TCSchematicPinData end;
    end.objectKind = kind;
    // The end pins lie 4 units inside the wire's width of 96: at 4 on the left and at 96 - 4 = 92
    // on the right.
    end.firstPoint = kind == 5 ? Point(4, 0) : Point(92, 0);
    wire.pins.push_back(end);
  }
  wire.LabelAt(0).text = ".";
  wire.LabelAt(1).text = ".";
  wire.LabelAt(2).text = "clk";
  wire.LabelAt(3).text = "clk";
  // Without this the load would add the missing extension entries, and storing again would give
  // more bytes than the first time.
  CompleteExtension(wire);

  TCSchematicObjectData graph;
  graph.objectKind = TCSchematicObjectData::kGraphObject;
  graph.width = 400;
  graph.height = 300;
  graph.LabelAt(0).text = "Graph";
  CompleteExtension(graph);
  // A reference to the record's own pointer, so the assignments below fill the header that graph
  // owns.
  auto& header = graph.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
  header->GraphTitle = "Gain";
  header->PlotType = 1;
  header->VariableNames = {"frequency", "v(out)"};
  header->XLogarithmic = 1;
  header->XMin = 10;
  header->XMax = 1e6;
  header->BackgroundColour = vel::Color{0x202020};

  TCSchematicObjectData source = DCSourceRecord();

  struct Case {
    const char* what;
    TCSchematicObjectData* record;
  };
  for (const Case& c : {Case{"wire", &wire}, Case{"graph", &graph}, Case{"source", &source}}) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = Store(*c.record);
    TCSchematicObjectData loaded = Loaded(bytes);
    EXPECT_EQ(Store(loaded), bytes);
    EXPECT_EQ(loaded.Labels(), c.record->Labels());
    EXPECT_EQ(loaded.pins, c.record->pins);
  }
  EXPECT_TRUE(ui_.messages.empty());

  TCSchematicObjectData loadedGraph = Loaded(Store(graph));
  ASSERT_TRUE(loadedGraph.waveformHeader);
  EXPECT_EQ(*loadedGraph.waveformHeader, *graph.waveformHeader);
}

TEST_F(SchematicObjectDataTest, RecordsAreWrittenAndCreatedByClassName) {
  TCSchematicObjectData record = ResistorRecord();
  vel::MemoryStream out;
  {
    // The inner block ends the life of the writing archive before the bytes are taken from the
    // stream.
    vel::Archive ar(out, vel::Archive::Mode::Store);
    ar.WriteObject(&record);
  }
  vel::MemoryStream in(out.Bytes());
  vel::Archive ar(in, vel::Archive::Mode::Load);
  std::unique_ptr<TCSchematicObjectData> loaded = ar.ReadOwnedObject<TCSchematicObjectData>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Store(*loaded), ResistorBytes());
}

// Storing can change the record: source data that does not fit the model kind is released, not
// just left out. Code that still needs it must take it before storing.
TEST_F(SchematicObjectDataTest, StoringARecordThatIsNoSourceDropsItsSourceData) {
  TCSchematicObjectData plain = ResistorRecord();
  TCSchematicObjectData withSource = ResistorRecord();
  withSource.sourceData = std::make_unique<TCGeneratorData>();
  EXPECT_EQ(Store(withSource), Store(plain)) << "flag 0 and nothing of the source data";
  EXPECT_FALSE(withSource.sourceData);
}

// ---- loading damaged and hostile files ---------------------------------------

// Offsets of the trailing items of a record without pins, header or source.
struct TrailingItems {
  // Works backwards from the end: 4 bytes of marker, the labels, 4 bytes of label count, 4 of pin
  // count, then two 4-byte flags and the 8-byte drawing offset. This holds only for a record whose
  // pin list is empty and whose two flags are 0; anything more would shift the earlier offsets.
  explicit TrailingItems(TCSchematicObjectData& record) {
    bytes = Store(record);
    size_t labels = 0;
    // Copies each label, because Store takes a reference it may write through.
    for (TCGraphicObjectData label : record.Labels()) labels += Store(label).size();
    marker = bytes.size() - 4;
    labelCount = marker - labels - 4;
    pinCount = labelCount - 4;
    drawingOffset = pinCount - 4 - 4 - 8;
  }
  void Put(size_t offset, int32_t value) {
    // Lowest byte first: 654320, which is 0x9FBF0, becomes F0 FB 09 00. The cast to unsigned makes
    // negative values come out as their bit pattern, so -1 gives four bytes of FF.
    for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
  }
  Bytes bytes;
  size_t marker, labelCount, pinCount, drawingOffset;
};

TEST_F(SchematicObjectDataTest, AWrongEndMarkerIsReportedOnceKeepsWhatWasReadAndIsRepaired) {
  // A resistor with five labels and no extension: the fix-ups would change
  // the label count and the model flag, so their absence shows that they
  // were skipped; the repair completes the extension lists, which every
  // page pass reads.
  TCSchematicObjectData record = ResistorRecord();
  record.pins.clear();
  record.SetLabelCount(5);
  record.LabelAt(3).text = "R7";
  record.extension = TCReserved();
  record.model.hasValues = 1;
  TrailingItems file(record);
  // Zero, a value one too small and the right number with the wrong sign: the marker has to match
  // exactly.
  for (const int32_t marker : {0, 654320, -654321}) {
    SCOPED_TRACE(marker);
    ui_.messages.clear();
    file.Put(file.marker, marker);
    TCSchematicObjectData loaded;
    ASSERT_NO_THROW(Load(loaded, file.bytes)) << "no exception: the page goes on loading";
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "Invalid file");
    EXPECT_EQ(ui_.messages[0].buttons, vel::MessageButtons::Ok);
    EXPECT_EQ(loaded.LabelCount(), 5u);
    EXPECT_EQ(loaded.LabelAt(3).text, "R7");
    EXPECT_EQ(loaded.symbol, record.symbol);
    EXPECT_EQ(loaded.extension.Texts.size(), TCSchematicObjectData::kExtensionTextCount);
    EXPECT_EQ(loaded.extension.Values.size(), TCSchematicObjectData::kExtensionValueCount);
    EXPECT_EQ(loaded.model.hasValues, 1);
    EXPECT_FALSE(ui_.logLines.empty()) << "the repair is logged";
  }
  // A record with too few labels gets the usual five.
  record.SetLabelCount(2);
  TrailingItems shortFile(record);
  shortFile.Put(shortFile.marker, 0);
  TCSchematicObjectData loaded;
  ASSERT_NO_THROW(Load(loaded, shortFile.bytes));
  EXPECT_EQ(loaded.LabelCount(), TCSchematicObjectData::kInitialLabelCount);
}

TEST_F(SchematicObjectDataTest, ShortFilesRaiseTheEndOfFileException) {
  TCSchematicObjectData record = ResistorRecord();
  record.pins.clear();
  TrailingItems file(record);
  // The cuts fall inside the drawing offset, in the middle of the end marker and within the first
  // 4-byte item. Even a file that lacks just half its marker raises the exception, whereas a
  // complete but wrong marker merely brings up a message.
  for (const size_t length : {file.drawingOffset + 5, file.marker + 2, size_t(3)}) {
    SCOPED_TRACE(length);
    const Bytes shortFile(file.bytes.begin(), file.bytes.begin() + ptrdiff_t(length));
    TCSchematicObjectData loaded;
    try {
      Load(loaded, shortFile);
      ADD_FAILURE() << "a short file loaded";
    } catch (const ArchiveException& e) {
      EXPECT_EQ(e.kind(), ArchiveException::Kind::EndOfFile);
    }
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SchematicObjectDataTest, HostileCountsAreRefusedBeforeAnythingIsAllocated) {
  TCSchematicObjectData record = ResistorRecord();
  record.pins.clear();
  struct Case {
    const char* why;
    bool pinCount;  // else the label count
    int32_t count;
  };
  const Case cases[] = {
      {"a negative pin count", true, -1},
      {"more pins than the file could hold", true, 0x7FFFFFFF},
      {"a pin count just past what the bytes left can hold", true, 20},
      {"a negative label count", false, int32_t(0x80000000u)},
      {"more labels than the file could hold", false, 0x10000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TrailingItems file(record);
    // Only the count is changed, the bytes behind it stay, so the reader has to weigh the count
    // against what is left in the file.
    file.Put(c.pinCount ? file.pinCount : file.labelCount, c.count);
    TCSchematicObjectData loaded;
    try {
      Load(loaded, file.bytes);
      ADD_FAILURE() << "count accepted";
    } catch (const ArchiveException& e) {
      // The kind matters: a reader that accepted the count and ran out of data would report
      // EndOfFile instead.
      EXPECT_EQ(e.kind(), ArchiveException::Kind::BadCount);
    }
  }
}

TEST_F(SchematicObjectDataTest, LabelsNeverOutgrowWhatAOneByteCountCanDescribe) {
  TCSchematicObjectData record;
  record.componentKind = 35;  // no label fix-up of its own
  // Starts one below the limit: 254 + 1 = 255 is accepted and the next label is refused, leaving
  // the count as it was.
  ASSERT_TRUE(record.SetLabelCount(254));
  EXPECT_TRUE(record.AddLabel(TCGraphicObjectData()));
  EXPECT_FALSE(record.AddLabel(TCGraphicObjectData())) << "a 256th label is refused";
  EXPECT_FALSE(record.SetLabelCount(256));
  EXPECT_EQ(record.LabelCount(), 255u);
  EXPECT_THROW(record.LabelAt(255), std::invalid_argument);
  EXPECT_THROW(record.PinAt(0), std::invalid_argument);
  CompleteExtension(record);

  // 255 labels are written with their count and come back.
  TrailingItems file(record);
  EXPECT_EQ(Loaded(file.bytes).LabelCount(), 255u);

  // A file that claims 256 keeps 255 and still finds its end marker.
  Bytes bytes = file.bytes;
  // The cast is needed because Store takes a reference that is not const. The bytes of label 0
  // serve as the 256th label.
  const Bytes extra = Store(const_cast<TCGraphicObjectData&>(record.LabelAt(0)));
  bytes.insert(bytes.begin() + ptrdiff_t(file.marker), extra.begin(), extra.end());
  // Lowest byte first, 256 is 00 01. The two upper bytes are already 0, since the count stored
  // before was 255.
  bytes[file.labelCount] = 0x00;
  bytes[file.labelCount + 1] = 0x01;  // 256
  vel::MemoryStream stream(bytes);
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  TCSchematicObjectData loaded;
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.LabelCount(), 255u);
  // The label beyond the limit is still read and then dropped. Skipping its bytes unread would
  // leave the reader short of the end marker.
  EXPECT_EQ(stream.BytesLeft(), 0u);
  EXPECT_TRUE(ui_.messages.empty()) << "the end marker was found where it belongs";
}

// ---- load fix-ups --------------------------------------------------------------

TEST_F(SchematicObjectDataTest, LoadFixUpsPerComponentKind) {
  struct Case {
    const char* why;
    uint8_t componentKind;
    int16_t objectKind;
    size_t labelsStored;
    size_t labelsLoaded;
    int32_t hasValuesLoaded;
  };
  const Case cases[] = {
      {"resistor labels grow to 11", 4, 47, 5, 11, 0},
      {"resistor labels beyond 11 are cut", 4, 47, 20, 11, 0},
      {"capacitor labels grow to 12", 5, 48, 5, 12, 0},
      {"inductors keep their labels; values are in labels", 6, 49, 9, 9, 0},
      {"controlled source values are in labels", 7, 50, 5, 5, 0},
      {"subcircuit instances have exactly five", 0, 60, 8, 5, 1},
      {"kind 19 is a subcircuit instance", 19, 61, 3, 5, 1},
      {"kind 20 is a subcircuit instance", 20, 62, 6, 5, 1},
      {"MOSFET labels grow to 11", 3, 70, 5, 11, 1},
      {"JFET labels grow to 11", 39, 71, 5, 11, 1},
      {"the other JFET too", 40, 72, 12, 11, 1},
      {"bipolar labels become nine", 2, 73, 5, 9, 1},
      {"diodes are left alone", 1, 74, 6, 6, 1},
      {"title blocks hold no model values", 35, TCSchematicObjectData::kTitleBlockObject, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSchematicObjectData record;
    record.componentKind = c.componentKind;
    record.objectKind = c.objectKind;
    // Starts at 1 for every kind, so a 0 after loading can come only from the fix-up of that kind.
    record.model.hasValues = 1;
    record.SetLabelCount(c.labelsStored);
    // The smallest count stored in the table is three, so label 2 exists in each case and must
    // survive both growing and cutting.
    record.LabelAt(2).text = "kept";
    CompleteExtension(record);
    const TCSchematicObjectData loaded = Loaded(Store(record));
    EXPECT_EQ(loaded.LabelCount(), c.labelsLoaded);
    EXPECT_EQ(loaded.LabelAt(2).text, "kept") << "resizing keeps the leading labels";
    EXPECT_EQ(loaded.model.hasValues, c.hasValuesLoaded);
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SchematicObjectDataTest, LoadingCompletesTheExtension) {
  struct Case {
    const char* why;
    size_t labels;
    std::vector<std::string> textsStored;
    size_t valuesStored;
    std::vector<std::string> textsLoaded;
  };
  const Case cases[] = {
      {"an old file without texts", 5, {}, 0, {"SMD", "1k"}},
      {"one text is not enough: both are set", 5, {"DIP"}, 3, {"SMD", "1k"}},
      {"two texts are kept as they are", 5, {"DIP", "x"}, 7, {"DIP", "x"}},
      {"more texts are kept as well", 5, {"DIP", "x", "y"}, 9, {"DIP", "x", "y"}},
      {"a damaged record with one label gets an empty text", 1, {}, 0, {"SMD", ""}},
      {"a damaged record without labels too", 0, {}, 0, {"SMD", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSchematicObjectData record;
    record.componentKind = 35;  // no label fix-up of its own
    // Set before the count is reduced, and only if label 1 will remain; its text is what the load
    // puts into the second extension text.
    if (c.labels > 1) record.LabelAt(1).text = "1k";
    record.SetLabelCount(c.labels);
    record.extension.Texts = c.textsStored;
    record.extension.Values.assign(c.valuesStored, 2.5f);
    TCSchematicObjectData loaded;
    ASSERT_NO_THROW(Load(loaded, Store(record)));
    EXPECT_EQ(loaded.extension.Texts, c.textsLoaded);
    // Missing values are padded up to seven and extra ones are kept: 0 and 3 stored give 7, 9
    // stored give 9. Padding is 0, as the loop checks.
    ASSERT_EQ(loaded.extension.Values.size(), std::max<size_t>(c.valuesStored, 7));
    for (size_t i = 0; i < loaded.extension.Values.size(); ++i) {
      EXPECT_EQ(loaded.extension.Values[i], i < c.valuesStored ? 2.5f : 0.0f) << i;
    }
    // Completing the extension does not repair the labels: a count of 0 or 1 stays, so the text of
    // label 1 must not be read unless it exists.
    EXPECT_EQ(loaded.LabelCount(), c.labels);
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SchematicObjectDataTest, APresenceFlagOfZeroKeepsWhatTheRecordHeld) {
  TCSchematicObjectData graph;
  graph.objectKind = TCSchematicObjectData::kGraphObject;
  graph.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
  graph.waveformHeader->GraphTitle = "held";
  TCSchematicObjectData plain;
  // Loading into a record that is already in use does not empty it first. The header stays
  // although the file has none, which is why Loaded() starts from a new record.
  Load(graph, Store(plain));
  ASSERT_TRUE(graph.waveformHeader);
  EXPECT_EQ(graph.waveformHeader->GraphTitle, "held");

  // Flag 1 replaces the header with the one read.
  TCSchematicObjectData stored;
  stored.objectKind = TCSchematicObjectData::kGraphObject;
  stored.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
  stored.waveformHeader->GraphTitle = "read";
  Load(graph, Store(stored));
  EXPECT_EQ(graph.waveformHeader->GraphTitle, "read");
}

TEST_F(SchematicObjectDataTest, AGraphTakesThePlotNameAndDateOfItsRunAsCaptions) {
  TCOutputWaveformDataHeader header;
  header.PlotName = "Transient Analysis";
  header.GraphHint = "Date: Mon Dec 14 10:00:00  2026";
  header.GraphTitle = "not a caption of the run";
  struct Case {
    size_t labels;
    bool refused;
  };
  // The captions go to labels 1 and 2, so three labels are the least that will do; the counts 2
  // and 3 lie on either side of that limit.
  for (const Case c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{5, false}}) {
    SCOPED_TRACE(c.labels);
    TCSchematicObjectData record;
    ASSERT_TRUE(record.SetLabelCount(c.labels));
    for (size_t i = 0; i < c.labels; ++i) record.LabelAt(i).text = "old " + std::to_string(i);
    if (c.refused) {
      EXPECT_THROW(record.SetGraphTexts(header), std::invalid_argument);
      // The refusal comes before anything is written: with two labels, label 1 could have taken
      // its caption but keeps its old text.
      for (size_t i = 0; i < c.labels; ++i) EXPECT_EQ(record.LabelAt(i).text, "old " + std::to_string(i));
      continue;
    }
    record.SetGraphTexts(header);
    EXPECT_EQ(record.LabelAt(0).text, "old 0");
    EXPECT_EQ(record.LabelAt(1).text, header.GraphHint);
    EXPECT_EQ(record.LabelAt(2).text, header.PlotName);
    for (size_t i = 3; i < c.labels; ++i) EXPECT_EQ(record.LabelAt(i).text, "old " + std::to_string(i));
  }
}

// The graph's name and the label under it follow the right edge, 8 units
// out, so that the title at the left edge never runs into them; the
// captions at the left edge and every anchor's row stay.
TEST_F(SchematicObjectDataTest, AGraphsSideLabelsFollowItsWidth) {
  // One anchor per label index. Labels 3 and 4 are the side labels and start at x 208; the
  // differing rows show that y is left alone.
  const vel::Point anchors[] = {{0, -102}, {0, -40}, {0, -72}, {208, -102}, {208, -128}};
  for (const size_t labels : {size_t(2), size_t(4), size_t(5)}) {
    SCOPED_TRACE(labels);
    TCSchematicObjectData record;
    ASSERT_TRUE(record.SetLabelCount(labels));
    for (size_t j = 0; j < labels; ++j) {
      ASSERT_TRUE(record.LabelAt(j).SetLabelLocationCount(1));
      ASSERT_TRUE(record.LabelAt(j).LabelLocationsAt(0).Add(anchors[j]));
    }
    // The same record is resized repeatedly, to larger and smaller widths, so the position must be
    // worked out from the width and not added to the last one.
    for (const int16_t width : {int16_t(664), int16_t(40), int16_t(32767)}) {
      record.width = width;
      record.AnchorGraphSideLabels();
      for (size_t j = 0; j < labels; ++j) {
        const vel::Point at = record.LabelAt(j).LabelLocationsAt(0).At(0);
        EXPECT_EQ(at.y, anchors[j].y) << j;
        // At width 664 the side labels stand at 672. At 32767 the result is 32775, more than 16
        // bits hold, so the sum has to be made in 32 bits.
        EXPECT_EQ(at.x, j >= 3 ? int32_t(width) + 8 : anchors[j].x) << j << " at width " << width;
      }
    }
  }
  // Labels without anchors are left as they are.
  TCSchematicObjectData bare;
  ASSERT_TRUE(bare.SetLabelCount(5));
  bare.width = 100;
  bare.AnchorGraphSideLabels();
  // Nothing is created for a label that has no anchor; the call must cope with the empty list.
  EXPECT_EQ(bare.LabelAt(3).LabelLocationCount(), 0u);
}

}  // namespace
