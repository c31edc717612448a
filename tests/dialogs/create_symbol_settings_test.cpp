// The create-symbol record: its look-ups by name and by id, the parsing
// and cleaning of the side texts, and its settings file beside the
// schematic, read from bytes laid out by hand after the file's table and
// written back byte for byte. A short file leaves a new record holding
// only the schematic's path; a file of another schematic never takes the
// record's path; an empty path touches no file.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

using Strings = std::vector<std::string>;
using Read = TCCreateSymbolFromSchematicData::SettingsRead;

// Name i and id i belong together by position. The lengths are not checked here, so a test can
// hand in lists that do not match.
TCCreateSymbolFromSchematicData Pins(Strings names, std::vector<int32_t> ids) {
  TCCreateSymbolFromSchematicData record;
  record.pinNames = std::move(names);
  record.pinIds = std::move(ids);
  return record;
}

TEST(CreateSymbolRecord, GetPinIdFindsTheFirstNameIgnoringCase) {
  // The later "in" carries id 7, which differs from both its position 3 and the first IN's id 0,
  // so a search that ran on to the last match would show up as 7.
  const TCCreateSymbolFromSchematicData record = Pins({"IN", "OUT", "VCC", "in"}, {0, 1, 2, 7});
  struct Case {
    const char* name;
    int id;
    const char* why;
  };
  const Case cases[] = {
      {"in", 0, "case is not compared, and the first IN wins over the later in"},
      {"Vcc", 2, "mixed case"},
      {"OUT", 1, "exact"},
      {"GND", -1, "no such pin"},
      {"", -1, "an empty name is no pin"},
      {"IN ", -1, "a trailing blank is part of the name"},
  };
  for (const Case& c : cases) EXPECT_EQ(record.GetPinId(c.name), c.id) << c.why;
  // Lists of different lengths: the ids cannot be trusted to belong to
  // the names.
  EXPECT_EQ(Pins({"IN", "OUT"}, {0}).GetPinId("IN"), -1);
  // Both directions of mismatch are tried, too few ids and too many. IN stands at position 0 with
  // an id beside it in both records, so -1 can only come from comparing the lengths, not from a
  // failed search.
  EXPECT_EQ(Pins({"IN"}, {0, 1}).GetPinId("IN"), -1);
}

TEST(CreateSymbolRecord, GetPinNameByIdAnswersTheFirstPinOfThatId) {
  const TCCreateSymbolFromSchematicData record = Pins({"A", "B", "C"}, {2, 0, 0});
  struct Case {
    int32_t id;
    const char* name;
    const char* why;
  };
  const Case cases[] = {
      {0, "B", "two pins of id 0: the first in collection order"},
      {2, "A", "the id need not match the position"},
      {1, "", "no pin has id 1"},
      {-1, "", "negative"},
      {3, "", "past the end of the pin list"},
  };
  for (const Case& c : cases) EXPECT_EQ(record.GetPinNameById(c.id), c.name) << c.why;
  // An id some pin has, but not below the pin count, names nothing: the
  // ports run from 0 to n-1.
  EXPECT_EQ(Pins({"X", "Y"}, {5, 1}).GetPinNameById(5), "");
  // Two pins make 1 the highest id that can be asked for. Id 5 is refused although X holds it,
  // while 1 passes the range check and is then found at Y, in second place.
  EXPECT_EQ(Pins({"X", "Y"}, {5, 1}).GetPinNameById(1), "Y");
}

TEST(CreateSymbolRecord, SideTextsParseWordByWord) {
  struct Case {
    const char* text;
    Strings words;
    const char* why;
  };
  // The separator is chosen anew for each remaining piece of text. "A  B\tC" gives A at the first
  // blank; what is left, "B\tC", has no blank, so the tab now splits it into B and C. In "A\tB C"
  // the blank is found first and the tab stays inside the first word.
  const Case cases[] = {
      {"A\tB C", {"A\tB", "C"}, "with a blank in the text, a tab is part of a word"},
      {"A  B\tC", {"A", "B", "C"}, "the rest after A holds no blank once its leading blanks go"},
      {"", {}, "an empty text gives an empty list"},
      {"   ", {}, "blanks only"},
      {"  in  Out ", {"in", "Out"}, "case is kept, leading and trailing blanks go"},
      {"A\tB", {"A", "B"}, "no blank at all: the tab separates"},
  };
  for (const Case& c : cases) {
    TCCreateSymbolFromSchematicData record;
    // The old entry must be gone after parsing, also for the empty text, so a parse has to replace
    // the list rather than append to it.
    record.topPins = {"STALE"};
    record.topPinNames = c.text;
    record.bottomPinNames = c.text;
    record.leftPinNames = c.text;
    record.rightPinNames = c.text;
    record.ParseSidePinTexts();
    EXPECT_EQ(record.topPins, c.words) << c.why;
    EXPECT_EQ(record.bottomPins, c.words) << c.why;
    EXPECT_EQ(record.leftPins, c.words) << c.why;
    EXPECT_EQ(record.rightPins, c.words) << c.why;
  }
  // The loop above gives all four sides the same text and would not notice two sides swapped. Here
  // each side has words of its own.
  TCCreateSymbolFromSchematicData sides;
  sides.topPinNames = "T";
  sides.bottomPinNames = "B1 B2";
  sides.leftPinNames = "L";
  sides.rightPinNames = "";
  sides.ParseSidePinTexts();
  EXPECT_EQ(sides.topPins, Strings{"T"});
  EXPECT_EQ(sides.bottomPins, (Strings{"B1", "B2"}));
  EXPECT_EQ(sides.leftPins, Strings{"L"});
  EXPECT_TRUE(sides.rightPins.empty());
}

TEST(CreateSymbolRecord, CleaningKeepsOnlyKnownPinsAndLeavesTheListsAsParsed) {
  TCCreateSymbolFromSchematicData record = Pins({"IN", "OUT", "VCC"}, {0, 1, 2});
  // Traced through: the words are in, BOGUS and VCC; "in" matches IN with case ignored, BOGUS
  // matches no pin and drops out, and each word kept is written with one blank after it, giving
  // "in VCC ".
  record.topPinNames = "in  BOGUS VCC";
  record.bottomPinNames = "NOPE";
  record.leftPinNames = "\tOUT";
  record.rightPinNames = "";
  // No parse is called first: cleaning fills the side lists from the texts itself, then rewrites
  // the texts. The lists therefore still hold the unknown words afterwards, and a caller who needs
  // lists that agree with the cleaned texts must parse once more.
  record.CleanSidePinTexts();
  EXPECT_EQ(record.topPinNames, "in VCC ") << "typed case kept, one trailing blank";
  EXPECT_EQ(record.bottomPinNames, "") << "nothing known: not even a blank";
  EXPECT_EQ(record.leftPinNames, "OUT ") << "no leading white space";
  EXPECT_EQ(record.rightPinNames, "");
  EXPECT_EQ(record.topPins, (Strings{"in", "BOGUS", "VCC"})) << "not parsed again";
  EXPECT_EQ(record.bottomPins, Strings{"NOPE"});
  record.ParseSidePinTexts();
  EXPECT_EQ(record.topPins, (Strings{"in", "VCC"}));
  // Pins whose lists differ in length know no name: every side empties.
  TCCreateSymbolFromSchematicData broken = Pins({"IN", "OUT"}, {0});
  // Both words are real pin names, yet GetPinId answers -1 for any name when the lists differ in
  // length, and cleaning follows the same rule.
  broken.topPinNames = "IN OUT";
  broken.CleanSidePinTexts();
  EXPECT_EQ(broken.topPinNames, "");
}

// Holds the same values as SettingsImage below, field for field. The tests compare a record read
// from that image with this one, so a change to either needs the same change in the other.
TCCreateSymbolFromSchematicData FullRecord(const std::string& schematic) {
  TCCreateSymbolFromSchematicData record = Pins({"IN", "OUT", "VCC"}, {0, 1, 2});
  record.symbolName = "AMP";
  record.symbolFilePath = "/lib/User.qvm";
  record.schematicPath = schematic;
  record.modelName = "AMPM";
  record.modelFilePath = "/lib/m.lib";
  record.allPinNames = "IN OUT VCC ";
  record.topPinNames = "VCC";
  record.leftPinNames = "IN";
  record.rightPinNames = "OUT";
  // The image stores the side lists apart from the side texts, so the lists must be filled here
  // too or the comparison with a loaded record would fail.
  record.ParseSidePinTexts();
  return record;
}

TEST(CreateSymbolRecord, CopyTakesEveryField) {
  const TCCreateSymbolFromSchematicData source = FullRecord("/a/amp.qvs");
  // The target starts with other pins and with a bottom list that is empty in the source. A copy
  // that skipped empty lists would leave the X behind.
  TCCreateSymbolFromSchematicData target = Pins({"X"}, {9});
  target.bottomPins = {"X"};
  target.Copy(source);
  EXPECT_EQ(target, source);
  EXPECT_TRUE(target.bottomPins.empty());
}

// The file's table: the marker, the ten strings, the pin names, the four
// side lists and the pin ids, each list after its count.
Bytes SettingsImage(const std::string& schematic, int32_t marker = 1234) {
  // The schematic's path is the third string, index 2, and the marker can be varied; everything
  // else is fixed.
  ByteBuilder b;
  b.I32(marker);
  for (const std::string& text : {std::string("AMP"), std::string("/lib/User.qvm"), schematic, std::string("AMPM"),
                                  std::string("/lib/m.lib"), std::string("IN OUT VCC "), std::string("VCC"),
                                  std::string(""), std::string("IN"), std::string("OUT")}) {
    b.Str(text);
  }
  b.I32(3).Str("IN").Str("OUT").Str("VCC");  // pin names
  b.I32(1).Str("VCC");                        // top
  // An empty list is its count of 0 and nothing more; no string follows.
  b.I32(0);                                   // bottom
  b.I32(1).Str("IN");                         // left
  b.I32(1).Str("OUT");                        // right
  b.I32(3).I32(0).I32(1).I32(2);              // pin ids
  return b.bytes();
}

// The length comes from the iterators, so the zero bytes inside the integers survive and the text
// can be compared with a whole file.
std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(CreateSymbolSettings, AFileLaidOutByHandReadsFieldByFieldAndWritesBackTheSame) {
  TempFolder folder;
  ScriptedUiServices ui;
  const std::string schematic = folder.File("amp.qvs");
  WriteFileBytes(folder.File("amp.qvp"), AsText(SettingsImage(schematic)));
  TCCreateSymbolFromSchematicData record;
  // The path has to be set before loading, because the settings file's name is derived from it:
  // same folder and stem, with .qvp in place of .qvs.
  record.schematicPath = schematic;
  EXPECT_EQ(record.SettingsPath(), folder.File("amp.qvp"));
  ASSERT_TRUE(record.LoadSettings());
  EXPECT_EQ(record, FullRecord(schematic));
  EXPECT_EQ(record.GetPinId("vcc"), 2);
  EXPECT_TRUE(ui.logLines.empty());

  // The file is emptied before saving, so the comparison below cannot pass on the bytes that were
  // laid out above.
  WriteFileBytes(folder.File("amp.qvp"), "");
  ASSERT_TRUE(record.SaveSettings());
  EXPECT_EQ(ReadFileBytes(folder.File("amp.qvp")), AsText(SettingsImage(schematic)));
}

TEST(CreateSymbolSettings, EmptyStringsAndListsRoundTripByteForByte) {
  TempFolder folder;
  const std::string schematic = folder.File("empty.qvs");
  TCCreateSymbolFromSchematicData record;
  record.schematicPath = schematic;
  ASSERT_TRUE(record.SaveSettings());
  ByteBuilder expected;
  expected.I32(1234);
  // Ten strings with the path at index 2, then six counts of 0: the pin names, the four sides and
  // the pin ids.
  for (int i = 0; i < 10; ++i) expected.Str(i == 2 ? schematic : "");
  for (int i = 0; i < 6; ++i) expected.I32(0);
  EXPECT_EQ(ReadFileBytes(folder.File("empty.qvp")), AsText(expected.bytes()));

  // Loading starts from a full record, so each list and text has to be overwritten by its empty
  // counterpart in the file and cannot simply keep its old content.
  TCCreateSymbolFromSchematicData loaded = FullRecord(schematic);
  ASSERT_TRUE(loaded.LoadSettings());
  EXPECT_EQ(loaded, record) << "every list emptied to its count of 0";

  // Our own file, with empty strings among full ones, reads back whole
  // and writes the same bytes again.
  TCCreateSymbolFromSchematicData mixed = FullRecord(schematic);
  mixed.modelName.clear();
  mixed.rightPinNames.clear();
  // Clearing the text alone would leave OUT in rightPins. Parsing again brings list and text into
  // step before both are saved.
  mixed.ParseSidePinTexts();
  ASSERT_TRUE(mixed.SaveSettings());
  const std::string written = ReadFileBytes(folder.File("empty.qvp"));
  TCCreateSymbolFromSchematicData again;
  again.schematicPath = schematic;
  ASSERT_TRUE(again.LoadSettings());
  EXPECT_EQ(again, mixed);
  ASSERT_TRUE(again.SaveSettings());
  EXPECT_EQ(ReadFileBytes(folder.File("empty.qvp")), written);
}

TEST(CreateSymbolSettings, AnyMarkerReadsAsTheUsualOne) {
  TempFolder folder;
  const std::string schematic = folder.File("amp.qvs");
  // The marker 99 neither stops the load nor is remembered: the next save puts 1234 in its place.
  WriteFileBytes(folder.File("amp.qvp"), AsText(SettingsImage(schematic, 99)));
  TCCreateSymbolFromSchematicData record;
  record.schematicPath = schematic;
  ASSERT_TRUE(record.LoadSettings());
  EXPECT_EQ(record, FullRecord(schematic));
  ASSERT_TRUE(record.SaveSettings());
  EXPECT_EQ(ReadFileBytes(folder.File("amp.qvp")), AsText(SettingsImage(schematic))) << "written with 1234";
}

TEST(CreateSymbolSettings, TheRecordsPathStaysItsOwn) {
  TempFolder folder;
  ScriptedUiServices ui;
  const std::string schematic = folder.File("copy.qvs");
  // A settings file copied with its schematic names the old one.
  const std::string other = folder.File("elsewhere/amp.qvs");
  WriteFileBytes(folder.File("copy.qvp"), AsText(SettingsImage(other)));
  TCCreateSymbolFromSchematicData record;
  record.schematicPath = schematic;
  ASSERT_TRUE(record.LoadSettings());
  EXPECT_EQ(record.schematicPath, schematic);
  record.symbolName = "CHANGED";
  ASSERT_TRUE(record.SaveSettings());
  EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere/amp.qvp")));
  // A fresh record reading copy.qvp shows that the changed name really landed beside the record's
  // own schematic.
  TCCreateSymbolFromSchematicData again;
  again.schematicPath = schematic;
  ASSERT_TRUE(again.LoadSettings());
  EXPECT_EQ(again.symbolName, "CHANGED");
}

TEST(CreateSymbolSettings, AShortOrDamagedFileLeavesANewRecordWithItsPath) {
  TempFolder folder;
  const std::string schematic = folder.File("amp.qvs");
  const std::string image = AsText(SettingsImage(schematic));
  ByteBuilder hugeIds;
  hugeIds.I32(1234);
  for (int i = 0; i < 10; ++i) hugeIds.Str("");
  for (int i = 0; i < 5; ++i) hugeIds.I32(0);
  // The count claims 2147483647 ids while ten bytes follow, room for two ids and a half. It has to
  // be refused as damaged like a cut file.
  hugeIds.I32(0x7fffffff).I32(0).I32(0).U16(0);
  // Every cut of the file, from nothing at all to one byte short.
  std::vector<std::string> damaged;
  // The loop stops one byte short of the full length, since the whole image is a valid file.
  for (size_t length = 0; length < image.size(); ++length) damaged.push_back(image.substr(0, length));
  damaged.push_back(AsText(hugeIds.bytes()));
  TCCreateSymbolFromSchematicData expected;
  expected.schematicPath = schematic;
  for (const std::string& bytes : damaged) {
    // A new double in each pass keeps the log check to the file just read.
    ScriptedUiServices ui;
    WriteFileBytes(folder.File("amp.qvp"), bytes);
    // The record starts full, so a failed read has to clear what was there and must not leave
    // fields that were filled before the cut was reached.
    TCCreateSymbolFromSchematicData record = FullRecord(folder.File("before.qvs"));
    record.schematicPath = schematic;
    EXPECT_EQ(record.ReadSettingsFile(), Read::kDamaged) << bytes.size();
    EXPECT_EQ(record, expected) << bytes.size();
    EXPECT_TRUE(ui.logLines.empty()) << "the caller reports it";
    EXPECT_EQ(ReadFileBytes(folder.File("amp.qvp")), bytes) << "the damaged file is left for the user";
  }
}

TEST(CreateSymbolSettings, NoFileAndNoPathChangeNothing) {
  TempFolder folder;
  ScriptedUiServices ui;
  TCCreateSymbolFromSchematicData record = FullRecord(folder.File("none.qvs"));
  const TCCreateSymbolFromSchematicData before = record;
  // A missing file is told apart from a damaged one: here the record keeps its content, whereas
  // damage resets it to a new record with its path.
  EXPECT_EQ(record.ReadSettingsFile(), Read::kNoFile);
  EXPECT_FALSE(record.LoadSettings());
  EXPECT_EQ(record, before);

  // With no schematic path there is no settings file: nothing is read or
  // written, wherever the program runs.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  // A valid file named by the bare extension lies in the working directory. Were an empty path
  // turned into ".qvp", loading would find this file and saving would write over it.
  WriteFileBytes(folder.File(".qvp"), AsText(SettingsImage("")));
  record.schematicPath = "";
  EXPECT_EQ(record.SettingsPath(), "");
  EXPECT_FALSE(record.LoadSettings());
  EXPECT_EQ(record.symbolName, "AMP");
  EXPECT_FALSE(record.SaveSettings());
  std::filesystem::current_path(previous);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, Strings{".qvp"});
  EXPECT_EQ(ReadFileBytes(folder.File(".qvp")), AsText(SettingsImage("")));
  EXPECT_TRUE(ui.logLines.empty());
}

}  // namespace
}  // namespace vel::testing
