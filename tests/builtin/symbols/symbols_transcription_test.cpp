// The built drawings against a transcription of the written drawing tables
// made by hand, without reference to the code. The transcription is in
// half units as the builders write; after a start every length is twice
// that, angles excepted. One line per field; "as <m>" says an entry is
// drawn exactly as entry m.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "tests/builtin/symbols/built_table_fixture.h"

namespace vel::testing {
namespace {

// Parses the transcription into fields grouped by entry number, starts a table that has no file to
// load, and compares each transcribed entry with the one built in code. ReadFixture turns the text
// into FixtureLine records, and the test hands each entry's records to CheckEntry, which picks the
// comparison by field name and passes drawn lines on to CheckLine. Points and lengths go through
// kScale on the way, so the transcription keeps its half units.
constexpr int32_t kScale = 2;

// One field of one entry. The number is the 1-based line in the transcription and is there for
// failure messages; a line copied through "as" keeps its model's number while its entry is
// changed.
struct FixtureLine {
  int number = 0;
  int entry = 0;
  std::string field;
  std::vector<std::string> words;  // quoted texts kept whole, without quotes
};

// Splits at spaces, but a word that opens with a quote runs to the closing quote, so it may hold
// spaces or be empty. For example, 12 pinName0 "A B" "" gives the four words 12, pinName0, A B and
// an empty one.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::string word;
    if (text[at] == '"') {
      const size_t close = text.find('"', at + 1);
      word = text.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      while (at < text.size() && text[at] != ' ') word += text[at++];
    }
    words.push_back(word);
  }
  return words;
}

// Every entry's lines, with "as" entries given their model's lines.
std::map<int, std::vector<FixtureLine>> ReadFixture() {
  std::ifstream in(std::string(VEL_SOURCE_DIR) + "/tests/builtin/symbols/builtin_symbols_transcription.txt");
  std::map<int, std::vector<FixtureLine>> entries;
  std::map<int, int> drawnAs;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    // A leading space marks a line as a remark, just as '#' does, so a data line must start in the
    // first column.
    if (text.empty() || text[0] == '#' || text[0] == ' ') continue;
    std::vector<std::string> words = SplitWords(text);
    if (words.size() < 2) continue;
    FixtureLine line;
    line.number = number;
    line.entry = std::stoi(words[0]);
    line.field = words[1];
    line.words.assign(words.begin() + 2, words.end());
    if (line.field == "as") {
      // Only remembered here, because the model's lines may stand further down the text; the
      // copying waits until all is read.
      drawnAs[line.entry] = std::stoi(line.words.at(0));
      continue;
    }
    entries[line.entry].push_back(line);
  }
  for (const auto& [entry, model] : drawnAs) {
    // Entries are filled in ascending number, so a model that is itself an "as" entry must have
    // the lower number to have its lines ready. Lines the entry has of its own stay, and the
    // model's follow them.
    for (FixtureLine line : entries[model]) {
      line.entry = entry;
      entries[entry].push_back(line);
    }
  }
  return entries;
}

// Both at() and stoi throw on a missing or non-numeric word, so a malformed line fails the test
// instead of reading as 0.
int Number(const FixtureLine& line, size_t k) { return std::stoi(line.words.at(k)); }
Point Twice(const FixtureLine& line, size_t k) { return {kScale * Number(line, k), kScale * Number(line, k + 1)}; }
// A "-" as the first word says the field has no transcribed value, and CheckEntry then compares
// nothing for it.
bool Unwritten(const FixtureLine& line) { return !line.words.empty() && line.words[0] == "-"; }
// The number behind a prefix: "line12" after "line" gives 12. The rest of the name must start with
// digits, so callers rule out names such as "lines" first.
size_t IndexAfter(const std::string& field, const std::string& prefix) {
  return static_cast<size_t>(std::stoi(field.substr(prefix.size())));
}

// The words are a kind letter and a point, then either two angles and a radius for "A", or a
// second point. "A 10 20 0 180 5" expects first {20, 40}, angles 0 and 180, and radius 10.
void CheckLine(const TCLineData& drawn, const FixtureLine& line, bool line0Only) {
  const bool arc = line.words.at(0) == "A";
  EXPECT_EQ(drawn.kind, arc ? 1 : 0);
  EXPECT_EQ(drawn.first, Twice(line, 1));
  // Under the "line0" rule just the kind and the first point are compared.
  if (line0Only) return;
  if (arc) {
    EXPECT_EQ(drawn.startAngle, Number(line, 3));
    EXPECT_EQ(drawn.endAngle, Number(line, 4));
    EXPECT_EQ(drawn.radius, kScale * Number(line, 5));
    EXPECT_EQ(drawn.scale, 1.0f);
  } else {
    EXPECT_EQ(drawn.second, Twice(line, 3));
  }
}

// Goes over the lines twice: the first pass collects pin anchors and the line rule, which change
// how other fields are judged and may stand after them in the text.
void CheckEntry(TCVelmoranthDataBase& db, int index, const std::vector<FixtureLine>& lines) {
  const TCSchematicObjectData& e = db.BuiltinEntryAt(index);
  EXPECT_EQ(e.objectKind, index);
  bool line0Only = false;
  std::map<size_t, Point> pinAnchors;
  for (const FixtureLine& line : lines) {
    if (line.field == "pinAnchor0" || line.field.rfind("pinAnchor", 0) == 0) {
      pinAnchors[IndexAfter(line.field, "pinAnchor")] = Twice(line, 0);
    }
    if (line.field == "lineRule") line0Only = line.words.at(0) == "line0";
  }
  for (const FixtureLine& line : lines) {
    SCOPED_TRACE("fixture line " + std::to_string(line.number) + ": " + std::to_string(index) + " " +
                 line.field);
    const std::string& f = line.field;
    // These fields were used up by the first pass. They must be skipped before the prefix tests
    // below, where "pinAnchor0" would match "pin" and "lineRule" would match "line".
    if (Unwritten(line) || f == "lineRule" || f.rfind("pinAnchor", 0) == 0) continue;
    if (f == "size") {
      EXPECT_EQ(e.width, kScale * Number(line, 0));
      EXPECT_EQ(e.height, kScale * Number(line, 1));
    } else if (f == "anchor") {
      EXPECT_EQ(e.secondPoint, Twice(line, 0));
    } else if (f == "frame") {
      EXPECT_EQ(e.drawingOffset, Twice(line, 0));
    } else if (f == "vector") {
      EXPECT_EQ(e.vectorSymbol, Number(line, 0));
    } else if (f == "shown") {
      EXPECT_EQ(e.visible, Number(line, 0));
    } else if (f == "pins") {
      EXPECT_EQ(e.pins.size(), static_cast<size_t>(Number(line, 0)));
    } else if (f.rfind("pinName", 0) == 0) {
      const size_t k = IndexAfter(f, "pinName");
      // A failed ASSERT leaves only CheckEntry, so this entry's remaining lines go unchecked while
      // the test carries on with the next entry.
      ASSERT_LT(k, e.pins.size());
      ASSERT_EQ(e.pins[k].parts.size(), 5u);
      EXPECT_EQ(e.pins[k].parts[0].text, line.words.at(0));
      EXPECT_EQ(e.pins[k].parts[1].text, line.words.at(1));
    } else if (f.rfind("pin", 0) == 0) {
      // Reached only after "pins" and "pinName" have been taken, since both also begin with "pin";
      // "lines" is likewise tested before "line".
      const size_t k = IndexAfter(f, "pin");
      ASSERT_LT(k, e.pins.size());
      const TCSchematicPinData& pin = e.pins[k];
      EXPECT_EQ(pin.objectKind, Number(line, 0));
      EXPECT_EQ(pin.firstPoint, Twice(line, 1));
      EXPECT_EQ(pin.visible, Number(line, 3));
      // A pin with no pinAnchor line of its own is expected to share the entry's anchor.
      EXPECT_EQ(pin.secondPoint, pinAnchors.count(k) ? pinAnchors[k] : e.secondPoint);
    } else if (f == "lines") {
      EXPECT_EQ(e.symbol.lines.size(), static_cast<size_t>(Number(line, 0)));
    } else if (f.rfind("line", 0) == 0) {
      const size_t i = IndexAfter(f, "line");
      ASSERT_LT(i, e.symbol.lines.size());
      CheckLine(e.symbol.lines[i], line, line0Only);
    } else if (f == "letter") {
      EXPECT_EQ(db.DeviceLetter(index), line.words.at(0));
    } else if (f == "modelKind") {
      EXPECT_EQ(e.modelKind, Number(line, 0));
    } else if (f == "componentKind") {
      EXPECT_EQ(e.componentKind, Number(line, 0));
    } else if (f == "flagBeforeComponentKind") {
      EXPECT_EQ(e.modelLabelSync, Number(line, 0));
    } else if (f == "entryKind") {
      EXPECT_EQ(e.model.identity.kind, Number(line, 0));
    } else if (f == "thirdHeaderInt") {
      EXPECT_EQ(e.model.identity.grade, Number(line, 0));
    } else if (f == "modelType") {
      EXPECT_EQ(e.model.identity.modelType, line.words.at(0));
    } else if (f == "keyword") {
      EXPECT_EQ(e.model.identity.keyword, line.words.at(0));
    } else if (f == "name") {
      EXPECT_EQ(e.symbol.symbolName, line.words.at(0));
    } else if (f == "modelName") {
      EXPECT_EQ(e.model.identity.name, line.words.at(0));
    } else if (f == "labels") {
      EXPECT_EQ(e.LabelCount(), static_cast<size_t>(Number(line, 0)));
    } else if (f == "label") {
      EXPECT_EQ(e.LabelAt(static_cast<size_t>(Number(line, 0))).text, line.words.at(1));
    } else if (f == "labelShown") {
      EXPECT_EQ(e.LabelAt(static_cast<size_t>(Number(line, 0))).visible, Number(line, 1));
    } else if (f == "labelReadOnly") {
      EXPECT_EQ(e.LabelAt(static_cast<size_t>(Number(line, 0))).flagA, Number(line, 1));
    } else {
      // A misspelt field in the transcription fails here instead of passing unchecked.
      ADD_FAILURE() << "unknown field";
    }
  }
}

class SymbolsTranscriptionTest : public BuiltTableTest {};

TEST_F(SymbolsTranscriptionTest, AStartWithoutATableFileDrawsEveryEntryAsTranscribed) {
  const std::map<int, std::vector<FixtureLine>> fixture = ReadFixture();
  // A transcription that can't be opened gives an empty map, and the loop over it would then
  // compare nothing.
  ASSERT_GE(fixture.size(), 50u) << "the transcription was read";
  TCVelmoranthDataBase db;
  EXPECT_FALSE(Start(db)) << "no table file";
  for (const auto& [entry, lines] : fixture) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    CheckEntry(db, entry, lines);
  }
  // The transcription covers what this build draws, and no more.
  for (int index : builtin::BuiltDrawingEntries()) EXPECT_EQ(fixture.count(index), 1u) << index;
}

}  // namespace
}  // namespace vel::testing
