/*
 * Checks the byte layout, number and text conversions, copying and class registration of the
 * signal source records. Expected bytes are built by hand with ByteBuilder and compared with what
 * Store writes, while Load is fed the same hand-made bytes, so reading and writing are each held
 * to a fixed layout and not merely to each other. Program-wide load and store versions decide
 * whether a part's values travel as doubles or as texts, so the fixture sets both before a test
 * and restores them afterwards. Point lists travel as doubles in both formats. The last two tests
 * need no version and use no fixture.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/records/dialogs_record_classes.h"
#include "dialogs/records/format_version.h"
#include "dialogs/records/generator_data.h"
#include "dialogs/records/source_parts.h"
#include "results/model/xy_array_list.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Returns the builder it was given, so a call can be passed straight on or followed by bytes().
// Values go in exactly in list order, which therefore has to be the field order of the part being
// built.
ByteBuilder& Doubles(ByteBuilder& b, std::initializer_list<double> values) {
  for (double value : values) b.F64(value);
  return b;
}

// Counterpart of Doubles for the text format. An empty string still has to be listed, because it
// takes up a byte in the record and leaving it out would shift every later field.
ByteBuilder& Texts(ByteBuilder& b, std::initializer_list<const char*> texts) {
  for (const char* text : texts) b.Str(text);
  return b;
}

// The component record sets both versions before a source is read or
// written; every test starts from what it sets for a new record and puts
// back what was there.
class SourceRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saving has to come before the two setters below, or TearDown would restore "2" in place of
    // the earlier versions.
    savedLoad_ = GetLoadFormatVersion();
    savedStore_ = GetStoreFormatVersion();
    SetLoadFormatVersion("2");
    SetStoreFormatVersion("2");
  }
  // GoogleTest also runs this after a failed ASSERT has ended a test early, so a test may change
  // either version without undoing it.
  void TearDown() override {
    SetLoadFormatVersion(savedLoad_);
    SetStoreFormatVersion(savedStore_);
  }

 private:
  std::string savedLoad_;
  std::string savedStore_;
};

TEST_F(SourceRecordsTest, NewPartsHoldTheirInitialNumbersAndEmptyTexts) {
  // Default construction sets numbers but no texts, and these numbers matter to later tests:
  // CompleteShapes and UpdateTexts turn them into the texts a user sees.
  const TCGeneratorData source;
  EXPECT_EQ(source.sourceKind, 0);

  const auto& dc = source.dc;
  EXPECT_EQ((std::vector<double>{dc.dcValue, dc.acMagnitude, dc.acPhase}), (std::vector<double>{1, 1, 0}));
  const auto& sine = source.sine;
  EXPECT_EQ((std::vector<double>{sine.offset, sine.amplitude, sine.frequency, sine.delay, sine.damping}),
            (std::vector<double>{0, 1, 1000, 0, 0}));
  const auto& pulse = source.pulse;
  EXPECT_EQ((std::vector<double>{pulse.initialValue, pulse.pulsedValue, pulse.delay, pulse.riseTime,
                                 pulse.fallTime, pulse.pulseWidth, pulse.period}),
            (std::vector<double>{0, 10, 0, 1, 1, 48, 100}));
  const auto& exp = source.exponential;
  EXPECT_EQ((std::vector<double>{exp.initialValue, exp.pulsedValue, exp.riseDelay, exp.riseTimeConstant,
                                 exp.fallDelay, exp.fallTimeConstant}),
            (std::vector<double>{0, 0, 10, 1, 0, 1}))
      << "the rise delay starts at 10, not 0";
  const auto& sffm = source.sffm;
  EXPECT_EQ((std::vector<double>{sffm.offset, sffm.amplitude, sffm.carrierFrequency, sffm.modulationIndex,
                                 sffm.signalFrequency}),
            (std::vector<double>{0, 1, 1000000, 0.5, 1000}));
  EXPECT_EQ(source.pwl.points.Size(), 0u);
  EXPECT_EQ(source.pwl.selectedPoint, 0);

  // Every text is empty: the values texts are runs of blanks only.
  EXPECT_EQ(dc.GetValuesText(), "  ");
  // Texts are joined by single blanks, so the run is one shorter than the number of texts: five
  // sine texts give four blanks, and seven pulse texts give six.
  EXPECT_EQ(sine.GetValuesText(), "    ");
  EXPECT_EQ(pulse.GetValuesText(), "      ");
  EXPECT_EQ(exp.GetValuesText(), "     ");
  EXPECT_EQ(sffm.GetValuesText(), "    ");
}

// Only texts are filled in for the DC and pulse parts; their numbers keep the initial values, so
// pulsedValue is still 10 beside the text "5". Under store version "2" the texts alone reach the
// bytes, which lets the sample show that the numbers are not consulted.
TCGeneratorData SamplePulseSource() {
  TCGeneratorData source;
  source.sourceKind = TCGeneratorData::kPulseVoltage;
  source.dc.dcText = "0";
  source.dc.acText = "1";
  source.dc.phaseText = "0";
  auto& p = source.pulse;
  p.initialValueText = "0";
  p.pulsedValueText = "5";
  p.delayText = "1n";
  p.riseTimeText = "2n";
  p.fallTimeText = "2n";
  // An expression in braces has to survive storing and loading unchanged, so one field holds one.
  p.pulseWidthText = "{tw}";
  p.periodText = "100u";
  source.pwl.points.pairs = {{0.0, 0.0}, {1e-3, 5.0}};
  // A selected point other than 0 makes a lost or misplaced field visible in the bytes.
  source.pwl.selectedPoint = 1;
  return source;
}

// The whole record in the current form, assembled from the field order.
Bytes SamplePulseSourceBytes() {
  // Built without calling any record code, so a change to the stored field order makes the tests
  // fail even if Load and Store change together. SFFM follows the PWL part, and the source kind
  // closes the record.
  ByteBuilder b;
  Texts(b, {"0", "1", "0"});                                 // DC
  Texts(b, {"", "", "", "", ""});                            // sine
  Texts(b, {"0", "5", "1n", "2n", "2n", "{tw}", "100u"});    // pulse
  Texts(b, {"", "", "", "", "", ""});                        // exponential
  // The count comes first because the reader needs it to know how many pairs of doubles precede
  // the selected point.
  b.I32(2);                                                  // PWL: two points
  Doubles(b, {0.0, 0.0, 1e-3, 5.0});
  b.I32(1);                                                  //      selected point
  Texts(b, {"", "", "", "", ""});                            // SFFM
  b.I32(25);                                                 // source kind
  return b.bytes();
}

TEST_F(SourceRecordsTest, CurrentFormatStoresEveryPartAsTextsThenTheSourceKind) {
  TCGeneratorData source = SamplePulseSource();
  EXPECT_EQ(Store(source), SamplePulseSourceBytes());

  TCGeneratorData fresh;
  ByteBuilder empty;
  Texts(empty, {"", "", ""});
  Texts(empty, {"", "", "", "", ""});
  Texts(empty, {"", "", "", "", "", "", ""});
  Texts(empty, {"", "", "", "", "", ""});
  // The first zero is the point count and the second the selected point; with no points, no
  // doubles lie between them.
  empty.I32(0).I32(0);
  Texts(empty, {"", "", "", "", ""});
  empty.I32(0);
  EXPECT_EQ(Store(fresh), empty.bytes()) << "a new record: 31 empty strings, no points";
}

TEST_F(SourceRecordsTest, CurrentFormatRoundTripsByteForByte) {
  TCGeneratorData loaded;
  // Starting from bytes and not from a record tests the reader as well. The field checks below are
  // needed too, since a reader and writer that swapped the same two fields would still round trip.
  Load(loaded, SamplePulseSourceBytes());
  EXPECT_EQ(Store(loaded), SamplePulseSourceBytes());
  EXPECT_EQ(loaded.sourceKind, 25);
  EXPECT_EQ(loaded.pulse.pulseWidthText, "{tw}");
  EXPECT_EQ(loaded.pwl.points.pairs, (std::vector<TCXYArray>{{0.0, 0.0}, {1e-3, 5.0}}));
  EXPECT_EQ(loaded.pwl.selectedPoint, 1);
}

TEST_F(SourceRecordsTest, TextsReadInTheCurrentFormatAlsoSetTheirNumbers) {
  // The files hold texts only; numbers left at their initial values would
  // make the record disagree with itself wherever numbers are shown.
  struct Case {
    const char* text;
    double number;
    const char* why;
  };
  // A new sine part already has frequency 1000, so the "1k" row would pass even if loading never
  // touched the number. The other rows expect something different, such as 4700 for "4k7" and 0
  // for an empty text, and so prove that the number is set from the text.
  const std::vector<Case> cases = {
      {"1k", 1000.0, "scale letter"},
      {"4k7", 4700.0, "letter in place of the point"},
      {"1Meg", 1e6, "SPICE mega"},
      {"10m", 0.01, "lower-case m is milli"},
      {"{freq*2}", 0.0, "an expression has no number of its own"},
      {"", 0.0, "empty text"},
      {"abc", 0.0, "not a value"},
  };
  for (const Case& c : cases) {
    TCSineGeneratorData written;
    // Only the text changes here; written.frequency stays 1000 and is not stored under version
    // "2", so the loaded number can come from nowhere but the text.
    written.frequencyText = c.text;
    TCSineGeneratorData loaded;
    Load(loaded, Store(written));
    EXPECT_EQ(loaded.frequencyText, c.text) << c.why;
    EXPECT_DOUBLE_EQ(loaded.frequency, c.number) << c.why;
  }
}

// A record of the first format: every value an 8-byte double.
Bytes FirstFormatFixture() {
  // Same part order as the text format. The point count, selected point and source kind are 4-byte
  // integers here too, so only the value fields differ between the formats.
  ByteBuilder b;
  Doubles(b, {5.0, 1.0, 0.0});                                      // DC
  Doubles(b, {0.0, 2.5e-3, 50.0, 0.0, 0.0});                        // sine
  Doubles(b, {0.0, 5.0, 1e-9, 2e-9, 2e-9, 48e-6, 100e-6});          // pulse
  Doubles(b, {-1.0, 1.0, 2e-6, 1e-6, 5e-6, 4.7e3});                 // exponential
  b.I32(1);                                                         // PWL
  Doubles(b, {0.5, -2.0});
  // Selected point 0, the only valid index for a single point.
  b.I32(0);
  Doubles(b, {0.0, 1.0, 1e6, 0.5, 1000.0});                         // SFFM
  b.I32(31);
  return b.bytes();
}

TEST_F(SourceRecordsTest, FirstFormatIsReadAsNumbersAndWrittenBackAsTexts) {
  // Only loading is switched. Storing stays at the "2" from SetUp, so the same record is read in
  // one format and written in the other.
  SetLoadFormatVersion("1");
  TCGeneratorData source;
  Load(source, FirstFormatFixture());

  EXPECT_EQ(source.sourceKind, 31);
  EXPECT_EQ(source.dc.dcValue, 5.0);
  EXPECT_EQ(source.pulse.pulseWidth, 48e-6);
  EXPECT_EQ(source.exponential.initialValue, -1.0);
  EXPECT_EQ(source.pwl.points.pairs, (std::vector<TCXYArray>{{0.5, -2.0}}));
  // Texts rebuilt with the plain engineering form: mega is "M", no "eg".
  EXPECT_EQ(source.sffm.carrierFrequencyText, "1M");
  // Scaling brings 0.5 to 500 with the milli letter, and 1000 on the next line to 1 with a capital
  // K, although "1k" is also accepted when read.
  EXPECT_EQ(source.sffm.modulationIndexText, "500m");
  EXPECT_EQ(source.sffm.signalFrequencyText, "1K");

  // A record is always written in the current format.
  ByteBuilder expected;
  // These are the fixture's doubles after conversion: 2.5e-3 becomes "2.5m", 48e-6 becomes "48u"
  // and 4.7e3 becomes "4.7K". The PWL pair stays as two doubles.
  Texts(expected, {"5", "1", "0"});
  Texts(expected, {"0", "2.5m", "50", "0", "0"});
  Texts(expected, {"0", "5", "1n", "2n", "2n", "48u", "100u"});
  Texts(expected, {"-1", "1", "2u", "1u", "5u", "4.7K"});
  expected.I32(1);
  Doubles(expected, {0.5, -2.0});
  expected.I32(0);
  Texts(expected, {"0", "1", "1M", "500m", "1K"});
  expected.I32(31);
  EXPECT_EQ(Store(source), expected.bytes());
}

TEST_F(SourceRecordsTest, StoringUnderTheFirstVersionWritesTheNumbers) {
  SetStoreFormatVersion("1");
  TCPulseGeneratorData pulse;
  // Text and number disagree on purpose: the first expected double is 0, the part's initial
  // number, so a writer that parsed the text or stored it would be noticed.
  pulse.initialValueText = "ignored";
  ByteBuilder expected;
  Doubles(expected, {0, 10, 0, 1, 1, 48, 100});
  EXPECT_EQ(Store(pulse), expected.bytes());

  SetLoadFormatVersion("1");
  TCPulseGeneratorData loaded;
  Load(loaded, expected.bytes());
  // The loaded numbers equal those of a new pulse part, so only the texts, empty in a new part,
  // show that loading rebuilt them.
  EXPECT_EQ(loaded.pulsedValueText, "10");
  EXPECT_EQ(loaded.initialValueText, "0");
}

TEST_F(SourceRecordsTest, OnlyTheExactVersionOneSelectsDoubles) {
  struct Case {
    const char* version;
    bool doubles;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"1", true, "the first format"},
      {"2", false, "the current format"},
      {"", false, "the program-wide texts start empty"},
      {"1.0", false, "exact text, not a number"},
      {" 1", false, "no trimming"},
      {"10", false, "length 1 only"},
  };
  for (const Case& c : cases) {
    // The predicate and the actual writer are checked side by side, so neither can change its rule
    // alone.
    EXPECT_EQ(IsDoubleFormatVersion(c.version), c.doubles) << c.why;
    SetStoreFormatVersion(c.version);
    TCDCGeneratorData dc;
    // Three doubles take 3 * 8 = 24 bytes, while three empty texts take one byte each. The size
    // alone therefore tells which format was used.
    EXPECT_EQ(Store(dc).size(), c.doubles ? 24u : 3u) << c.why;
  }
  // Loading and storing follow their own versions.
  SetLoadFormatVersion("1");
  // Setting the two versions to different values would expose a version shared by both directions,
  // as the later call would then decide both answers.
  SetStoreFormatVersion("2");
  EXPECT_TRUE(LoadsSourceValuesAsDoubles());
  EXPECT_FALSE(StoresSourceValuesAsDoubles());
}

TEST_F(SourceRecordsTest, FirstFormatValuesThatAreNotFiniteStillGiveTexts) {
  SetLoadFormatVersion("1");
  ByteBuilder b;
  // In DC field order: NaN goes to the value, plus infinity to the magnitude and minus infinity to
  // the phase. Only the presence of a text is required below, not its spelling.
  Doubles(b, {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity()});
  TCDCGeneratorData dc;
  Load(dc, b.bytes());
  EXPECT_TRUE(std::isnan(dc.dcValue));
  EXPECT_TRUE(std::isinf(dc.acMagnitude));
  EXPECT_FALSE(dc.dcText.empty());
  EXPECT_FALSE(dc.phaseText.empty());
}

TEST_F(SourceRecordsTest, DamagedFilesFailWithoutAllocatingOrHalfFillingAPart) {
  struct Case {
    Bytes bytes;
    const char* why;
  };
  // Each pair takes 16 bytes, so the first count would ask for about 32 GiB and has to be checked
  // against the remaining bytes before memory is reserved. Two pairs need 32 bytes where the third
  // case supplies 8. The last case reads its zero count and then runs out.
  const std::vector<Case> cases = {
      {ByteBuilder().I32(0x7FFFFFFF).bytes(), "point count far beyond the file"},
      {ByteBuilder().I32(-1).bytes(), "negative point count"},
      {ByteBuilder().I32(2).F64(1.0).bytes(), "point count one pair beyond the bytes"},
      {ByteBuilder().I32(0).bytes(), "selected point missing"},
  };
  for (const Case& c : cases) {
    TCPWLGeneratorData pwl;
    // The exception type matters: std::bad_alloc or std::length_error from an oversized vector
    // would fail this check.
    EXPECT_THROW(Load(pwl, c.bytes), vel::ArchiveException) << c.why;
  }

  TCSineGeneratorData sine;
  sine.amplitudeText = "kept";
  // Five texts are needed but the input ends after a zero byte and two texts. The amplitude is the
  // second field, so assigning fields as they are read would already have replaced "kept" when the
  // input ran out.
  EXPECT_THROW(Load(sine, Texts(ByteBuilder().U8(0), {"1", "2"}).bytes()), vel::ArchiveException);
  EXPECT_EQ(sine.amplitudeText, "kept") << "a short part is read whole or not at all";

  SetLoadFormatVersion("1");
  TCDCGeneratorData dc;
  ByteBuilder oneDouble;
  oneDouble.F64(2.0);
  EXPECT_THROW(Load(dc, oneDouble.bytes()), vel::ArchiveException)
      << "two of the three doubles missing";
  // The first double, 2.0, could be read, yet the field keeps its initial 1: all three values have
  // to arrive before one is assigned.
  EXPECT_EQ(dc.dcValue, 1.0);
}

TEST_F(SourceRecordsTest, CopyFromTakesTheKindAndEveryPart) {
  const TCGeneratorData source = SamplePulseSource();
  TCGeneratorData target;
  // The target is filled with values unlike the source's, including a longer point list, so a
  // field that CopyFrom skipped would make the comparison fail.
  target.sourceKind = 24;
  target.sine.amplitudeText = "3";
  target.pwl.points.pairs.assign(5, TCXYArray(9, 9));
  target.pwl.selectedPoint = 4;
  target.CopyFrom(source);
  EXPECT_EQ(target, source);
  EXPECT_EQ(target.pwl.points.Size(), 2u) << "the point list is replaced, not merged";

  TCSFFMGeneratorData sffm;
  sffm.carrierFrequency = 2e6;
  // UpdateTexts would write 2e6 as "2M", so equality here also shows that the copy takes the text
  // as it is and does not rebuild it from the number.
  sffm.carrierFrequencyText = "2Meg";
  TCSFFMGeneratorData sffmCopy;
  sffmCopy.CopyFrom(sffm);
  EXPECT_EQ(sffmCopy, sffm);
}

TEST_F(SourceRecordsTest, UpdateTextsWritesEachNumberInEngineeringForm) {
  TCExponentialGeneratorData exp;
  // Works from the numbers a new part holds, so the delay of 10 appears as "10" and the zeros as
  // "0", never as empty texts.
  exp.UpdateTexts();
  EXPECT_EQ(exp.GetValuesText(), "0 0 10 1 0 1");
  TCSFFMGeneratorData sffm;
  sffm.UpdateTexts();
  EXPECT_EQ(sffm.GetValuesText(), "0 1 1M 500m 1K");
}

// A source just placed gets a text for every number and a PWL part with
// points, so that nothing it shows or runs is empty; what a library
// symbol brought with it stays.
TEST_F(SourceRecordsTest, CompletingAPlacedSourceFillsOnlyWhatIsEmpty) {
  TCGeneratorData fresh;
  fresh.CompleteShapes();
  EXPECT_EQ(fresh.sine.GetValuesText(), "0 1 1K 0 0");
  EXPECT_EQ(fresh.pulse.GetValuesText(), "0 10 0 1 1 48 100");
  EXPECT_EQ(fresh.exponential.GetValuesText(), "0 0 10 1 0 1");
  EXPECT_EQ(fresh.sffm.GetValuesText(), "0 1 1M 500m 1K");
  // An empty list receives two points, a ramp from 0 to 1 over one millisecond, with the first one
  // selected.
  EXPECT_EQ(fresh.pwl.points.pairs, (std::vector<TCXYArray>{{0.0, 0.0}, {0.001, 1.0}}));
  EXPECT_EQ(fresh.pwl.selectedPoint, 0);
  EXPECT_EQ(fresh.dc.GetValuesText(), "  ") << "the DC part is the placement's to set";

  TCGeneratorData symbol;
  // A text counts as filled in even when its number says otherwise: the frequency number is still
  // 1000 and the period 100, but "{f0}" and "2m" must remain while the empty neighbours are
  // filled.
  symbol.sine.frequencyText = "{f0}";
  symbol.pulse.periodText = "2m";
  // One point is enough for the list to count as filled, so the default ramp must not be added.
  symbol.pwl.points.pairs = {{0.0, 5.0}};
  symbol.pwl.selectedPoint = 0;
  symbol.CompleteShapes();
  EXPECT_EQ(symbol.sine.GetValuesText(), "0 1 {f0} 0 0");
  EXPECT_EQ(symbol.pulse.GetValuesText(), "0 10 0 1 1 48 2m");
  EXPECT_EQ(symbol.pwl.points.pairs, (std::vector<TCXYArray>{{0.0, 5.0}}));
}

TEST_F(SourceRecordsTest, ValuesTextFollowsTheSourceKind) {
  TCGeneratorData source;
  source.dc.dcText = "0";
  source.dc.acText = "1";
  source.dc.phaseText = "0";
  source.sine.offsetText = "0";
  source.sine.amplitudeText = "1";
  source.sine.frequencyText = "1k";
  source.sine.delayText = "0";
  source.sine.dampingText = "0";
  source.pulse.UpdateTexts();
  source.exponential.UpdateTexts();
  source.sffm.UpdateTexts();
  // Points are present so that the empty result for kinds 27 and 33 follows from the kind and not
  // from an empty list.
  source.pwl.points.pairs = {{0, 0}, {1, 1}};

  struct Case {
    int32_t kind;
    const char* text;
    const char* why;
  };
  // Each shape has a voltage kind and a current kind 6 higher: 23 and 29 are DC, 24 and 30 sine,
  // 27 and 33 PWL. Both give the same text, because units play no part in it.
  const std::vector<Case> cases = {
      {23, "0 1 0", "DC voltage: the DC part alone"},
      {29, "0 1 0", "DC current"},
      {24, "0 1 0 0 1 1k 0 0", "sine: DC part, blank, shape"},
      {30, "0 1 0 0 1 1k 0 0", "sine current"},
      {25, "0 1 0 0 10 0 1 1 48 100", "pulse"},
      {32, "0 1 0 0 0 10 1 0 1", "exponential current"},
      {28, "0 1 0 0 1 1M 500m 1K", "SFFM"},
      {27, "", "PWL has no value texts at all"},
      {33, "", "PWL current"},
      {0, "", "a record never placed"},
      {35, "", "outside the source kinds"},
  };
  for (const Case& c : cases) {
    // One record serves all the rows; changing the kind selects among the parts without altering
    // them.
    source.sourceKind = c.kind;
    EXPECT_EQ(source.GetValuesText(), c.text) << c.why;
  }
}

TEST(XYArrayListTest, ThreePairsStoreACountAndFortyEightBytes) {
  TCXYArrayList list;
  list.pairs = {{1, 2}, {3, 4}, {5, 6}};
  const Bytes bytes = Store(list);
  // 4 bytes of count and 3 * 16 bytes of pairs make 52.
  ASSERT_EQ(bytes.size(), 4u + 3 * 16);
  ByteBuilder expected;
  expected.I32(3);
  Doubles(expected, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(bytes, expected.bytes());

  TCXYArrayList loaded;
  // Loading must shrink the list from seven pairs to three, so leftovers from earlier contents
  // would break the comparison.
  loaded.pairs.resize(7);
  Load(loaded, bytes);
  EXPECT_EQ(loaded, list);
  EXPECT_EQ(loaded.At(2).y, 6.0);
  // Valid indexes run from 0 to the size minus 1. The type is std::invalid_argument, not the
  // std::out_of_range that std::vector::at throws, so callers cannot be switched between the two
  // unnoticed.
  EXPECT_THROW(loaded.At(3), std::invalid_argument);
}

TEST(DialogsRecordClassesTest, SourceRecordsAreCreatedByNameWithSchema100) {
  // Registration has to come before the lookups below.
  RegisterDialogsRecordClasses();
  for (const char* name : {"TCGeneratorData", "TCDCGeneratorData", "TCSineGeneratorData",
                           "TCPulseGeneratorData", "TCExponentialGeneratorData", "TCPWLGeneratorData",
                           "TCSFFMGeneratorData", "TCXYArray", "TCXYArrayList"}) {
    const auto* entry = vel::ClassRegistry::Instance().Find(name);
    // ASSERT is used because the next two checks dereference the entry; a missing class must end
    // the test here.
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->runtimeClass->schema, 100) << name;
    EXPECT_STREQ(entry->create()->GetRuntimeClass().name, name);
  }
  // The lookup is not checked for null again, as the loop above has already required this name to
  // be registered. The cast proves that the created object derives from TCObject.
  EXPECT_NE(dynamic_cast<TCObject*>(
                vel::ClassRegistry::Instance().Find("TCGeneratorData")->create().get()),
            nullptr);
}

}  // namespace
