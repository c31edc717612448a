// The defined table against a transcription of the written entry tables
// made by hand, without reference to the code: every line of the fixture
// names an entry (or a quantity row), a field and the value it must have.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include "tests/builtin/defined_table_fixture.h"

namespace vel::testing {
namespace {

// One fixture line: the words, quoted texts kept whole (without quotes),
// and key=value options apart.
struct Line {
  // The line's place in its own file, counted from 1 with blank and comment lines included.
  // Failure messages show it.
  int number = 0;
  // An entry index in digits, or Q and a row number for a quantity row. The first character tells
  // the two apart.
  std::string subject;
  std::string field;
  // For an anchor field this holds the whole rest of the line as a single word, spaces included.
  // For a label or pin the first two words go by position: name and text for a label, name and
  // number for a pin.
  std::vector<std::string> words;
  std::map<std::string, std::string> options;
};

// Quotes may open in the middle of a word, so value="4 k" comes out as the one word value=4 k.
// Runs of spaces separate words just as one space does.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::string word;
    while (at < text.size() && text[at] != ' ') {
      if (text[at] == '"') {
        const size_t close = text.find('"', at + 1);
        word += text.substr(at + 1, close - at - 1);
        at = close + 1;
      } else {
        word += text[at++];
      }
    }
    // Pushed even when empty: a quoted empty text must still take its place, or the words after it
    // would move up by one.
    words.push_back(word);
  }
  return words;
}

// The whole field has to match, so L12 and P0 pass while labels, pins and pinPoint0 do not and go
// to Field instead.
bool IsLabelOrPinField(const std::string& field) {
  static const std::regex kPattern("[LP][0-9]+");
  return std::regex_match(field, kPattern);
}

bool IsAnchorField(const std::string& field) {
  static const std::regex kPattern("A[0-9]+");
  return field == "baseAnchors" || std::regex_match(field, kPattern);
}

// A file that cannot be opened gives an empty vector rather than an error, which is why the caller
// checks the number of lines.
std::vector<Line> ReadFixture(const std::string& file) {
  std::ifstream in(std::string(VEL_TEST_DATA_DIR) + "/" + file);
  std::vector<Line> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.empty() || text[0] == '#') continue;
    Line line;
    line.number = number;
    const size_t first = text.find(' ');
    const size_t second = text.find(' ', first + 1);
    line.subject = text.substr(0, first);
    // Without a second space the field runs to the end of the line and the rest is empty.
    line.field = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const std::string rest = second == std::string::npos ? "" : text.substr(second + 1);
    if (IsAnchorField(line.field)) {
      line.words = {rest};  // anchor lists are compared as written
    } else {
      for (const std::string& word : SplitWords(rest)) {
        const size_t equals = word.find('=');
        // Options are recognised only after the two positional words, so a label text such as a=b
        // stays a text. Other fields have no options: params with a=1,b=2 must stay one word to be
        // compared whole.
        if (IsLabelOrPinField(line.field) && line.words.size() >= 2 && equals != std::string::npos) {
          line.options[word.substr(0, equals)] = word.substr(equals + 1);
        } else {
          line.words.push_back(word);
        }
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// Six significant digits hide the difference between a float in the table and a decimal in the
// fixture: 0.1f and 0.1 both give 0.1, and 0.000002 gives 2e-06.
std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string PointText(const vel::Point& point) {
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

// Builds the form the fixture writes anchors in: points separated by a space, lists by a bar, so
// two lists may read 1,2 3,4 | 5,6. Having no list gives the word none, which differs from one
// empty list.
std::string AnchorText(const TCGraphicObjectData& label) {
  if (label.LabelLocationCount() == 0) return "none";
  std::string text;
  for (size_t r = 0; r < label.LabelLocationCount(); ++r) {
    if (r > 0) text += " | ";
    const std::span<const vel::Point> points = label.LabelLocationsAt(r).Points();
    for (size_t k = 0; k < points.size(); ++k) text += (k > 0 ? " " : "") + PointText(points[k]);
  }
  return text;
}

// "a=1,b=2e-6" with every number written as %g.
std::string NormalisedParameters(const std::string& text) {
  // The fixture may write its numbers in different forms: a=1.0,b=0.000002 becomes a=1,b=2e-06,
  // the text Field builds from the table. The order of the pairs is kept and is therefore compared
  // too.
  std::string result;
  std::stringstream in(text);
  std::string pair;
  while (std::getline(in, pair, ',')) {
    const size_t equals = pair.find('=');
    if (!result.empty()) result += ",";
    result += pair.substr(0, equals) + "=" + Num(std::strtod(pair.c_str() + equals + 1, nullptr));
  }
  return result;
}

// "1,1,0" with every number written as %g.
std::string NormalisedNumbers(const std::string& text) {
  std::string result;
  std::stringstream in(text);
  std::string number;
  while (std::getline(in, number, ',')) {
    result += (result.empty() ? "" : ",") + Num(std::strtod(number.c_str(), nullptr));
  }
  return result;
}

class TranscriptionTest : public DefinedTableTest {
 protected:
  TranscriptionTest() { DefineAndName(db_); }

  // Turns a field into the text the fixture would show for it. Exact names are tried first, then
  // the numbered forms such as point3, pinPoint0 and A2. An unknown name is reported as a failure,
  // so a misspelt fixture line cannot pass unseen.
  std::string Field(int index, const std::string& field) {
    const TCSchematicObjectData& e = db_.BuiltinEntryAt(index);
    const TCDataBaseIdInfo& id = e.model.identity;
    if (field == "name") return e.symbol.symbolName;
    if (field == "letter") return db_.DeviceLetter(index);
    if (field == "componentKind") return std::to_string(e.componentKind);
    if (field == "modelKind") return std::to_string(e.modelKind);
    if (field == "entryKind") return std::to_string(id.kind);
    if (field == "keyword") return id.keyword;
    if (field == "modelType") return id.modelType;
    if (field == "modelName") return id.name;
    if (field == "modelLibrary") return id.fileName;
    if (field == "modelFolder") {
      // The folder paths depend on where the test runs, so the fixture names the two standard
      // folders by a word. Another folder is compared by its path.
      return id.folder == GetSystemFolder() ? "System" : id.folder == GetDefaultFolder() ? "Default" : id.folder;
    }
    if (field == "labels") return std::to_string(e.LabelCount());
    if (field == "pins") return std::to_string(e.pins.size());
    if (field == "objectKind") return std::to_string(e.objectKind);
    if (field == "width") return std::to_string(e.width);
    if (field == "height") return std::to_string(e.height);
    if (field == "position") return PointText(e.secondPoint);
    if (field == "sync") return std::to_string(e.modelLabelSync);
    if (field == "hasValues") return std::to_string(e.model.hasValues);
    if (field == "fontChoice") return std::to_string(e.textFontChoice);
    if (field == "mirrored") return std::to_string(e.mirrored);
    if (field == "rotation") return std::to_string(e.rotation);
    if (field == "vectorSymbol") return std::to_string(e.vectorSymbol);
    if (field == "header") return e.waveformHeader ? "1" : "0";
    if (field == "recordText") return e.text;
    if (field == "package") return e.extension.Texts.at(0);
    if (field == "pcbValue") return e.extension.Texts.at(1);
    if (field == "libraryFile") return e.symbol.libraryFile;
    if (field == "baseAnchors") return AnchorText(e);
    if (field == "reserved") {
      std::string text;
      for (float value : e.extension.Values) text += (text.empty() ? "" : ",") + Num(value);
      return text;
    }
    if (field == "params") {
      std::string text;
      for (const TCNameValueData& item : e.model.items) {
        text += (text.empty() ? "" : ",") + item.name + "=" + Num(item.value);
      }
      return text;
    }
    // rfind with position 0 matches only at the start: point3 is the point of label 3, while
    // pinPoint0 does not begin with point and falls to the next test.
    if (field.rfind("point", 0) == 0) return PointText(e.LabelAt(std::stoul(field.substr(5))).firstPoint);
    if (field.rfind("pinPoint", 0) == 0) return PointText(e.PinAt(std::stoul(field.substr(8))).firstPoint);
    if (field[0] == 'A') return AnchorText(e.LabelAt(std::stoul(field.substr(1))));
    ADD_FAILURE() << "the fixture names an unknown field " << field;
    return {};
  }

  void CheckLabel(const Line& line, int index) {
    const TCSchematicObjectData& entry = db_.BuiltinEntryAt(index);
    const size_t j = std::stoul(line.field.substr(1));
    // A failed ASSERT leaves only this helper, so the test goes on to the next fixture line.
    // Checking the count first keeps LabelAt within the labels.
    ASSERT_LT(j, entry.LabelCount()) << "entry " << index << " " << line.field;
    const TCGraphicObjectData& label = entry.LabelAt(j);
    const std::string where = "entry " + std::to_string(index) + " label " + std::to_string(j);
    ASSERT_EQ(line.words.size(), 2u) << "fixture line " << line.number;
    EXPECT_EQ(label.name, line.words[0]) << where << " name";
    EXPECT_EQ(label.text, line.words[1]) << where << " text";
    // Only the options the line gives are compared; a label line without them checks name and text
    // alone.
    for (const auto& [key, value] : line.options) {
      if (key == "value") { EXPECT_EQ(label.value, value) << where << " value"; }
      if (key == "shown") { EXPECT_EQ(std::to_string(label.visible), value) << where << " shown"; }
      if (key == "readOnly") { EXPECT_EQ(std::to_string(label.flagA), value) << where << " read-only"; }
    }
  }

  void CheckPin(const Line& line, int index) {
    const TCSchematicObjectData& entry = db_.BuiltinEntryAt(index);
    const size_t k = std::stoul(line.field.substr(1));
    ASSERT_LT(k, entry.pins.size()) << "entry " << index << " " << line.field;
    const TCSchematicPinData& pin = entry.pins[k];
    const std::string where = "entry " + std::to_string(index) + " pin " + std::to_string(k);
    // The parts are read by fixed position: name, number, voltage text, current text, net name.
    // The size has to be checked before the first of them is read.
    ASSERT_EQ(pin.parts.size(), 5u) << where << " pin labels";
    EXPECT_EQ(pin.parts[0].text, line.words.at(0)) << where << " name";
    EXPECT_EQ(pin.parts[1].text, line.words.at(1)) << where << " number";
    for (const auto& [key, value] : line.options) {
      if (key == "type") { EXPECT_EQ(std::to_string(pin.parts[0].flagB), value) << where << " type"; }
      if (key == "voltage") { EXPECT_EQ(pin.parts[2].text, value) << where << " voltage text"; }
      if (key == "current") { EXPECT_EQ(pin.parts[3].text, value) << where << " current text"; }
      if (key == "net") { EXPECT_EQ(pin.parts[4].text, value) << where << " net name"; }
      if (key == "netShown") { EXPECT_EQ(std::to_string(pin.parts[4].visible), value) << where << " net shown"; }
    }
    // Besides the net name of a connector, only the names of pins the
    // fixture marks are shown.
    const auto nameShown = line.options.find("nameShown");
    // Hidden is the default: a pin line without nameShown expects 0. Parts 1 to 3 must be hidden
    // on every pin listed, while part 4 is checked only when the line gives netShown.
    EXPECT_EQ(std::to_string(pin.parts[0].visible), nameShown == line.options.end() ? "0" : nameShown->second)
        << where << " name shown";
    for (size_t part = 1; part < 4; ++part) EXPECT_EQ(pin.parts[part].visible, 0) << where << " part " << part;
  }

  void CheckQuantityRow(const Line& line) {
    const int row = std::stoi(line.subject.substr(1));
    const TCSpiceNodeNames* names = db_.DeviceQuantityRow(row);
    ASSERT_NE(names, nullptr) << "quantity row " << row;
    const std::string field = line.field;
    // In the fixture the type stands between two enclosing characters, which are cut off here: a
    // field of five characters leaves a type of three.
    EXPECT_EQ(names->typeName, field.substr(1, field.size() - 2)) << "quantity row " << row << " type";
    EXPECT_EQ(names->spareInt, row) << "quantity row " << row << " index";
    // The count is checked apart from the names because the two need not agree.
    EXPECT_EQ(std::to_string(db_.DeviceQuantityCount(row)), line.words.at(0)) << "quantity row " << row << " count";
    std::string joined;
    for (const std::string& name : names->quantityNames) joined += (joined.empty() ? "" : ",") + name;
    EXPECT_EQ(joined, line.words.at(1)) << "quantity row " << row << " names";
  }
};

// The first file holds the entries of the table's own families and the
// quantity rows; the second the transistors, controlled sources,
// transformers, amplifiers, blocks, tubes and gates.
TEST_F(TranscriptionTest, EveryTranscribedFieldMatchesTheDefinedTable) {
  std::vector<Line> lines = ReadFixture("builtin_entries_transcription.txt");
  // A missing fixture reads as no lines, and the loops below would then pass without comparing
  // anything.
  ASSERT_GT(lines.size(), 2000u) << "the first transcription was not found";
  const std::vector<Line> more = ReadFixture("builtin_entries_transcription_more.txt");
  ASSERT_GT(more.size(), 2000u) << "the second transcription was not found";
  std::set<int> entries;
  for (const Line& line : lines) {
    if (line.subject[0] != 'Q') entries.insert(std::stoi(line.subject));
  }
  for (const Line& line : more) {
    // Only a repeated name line counts as a double. stoi throws on a subject that begins with Q,
    // so quantity rows belong in the first file alone.
    EXPECT_FALSE(entries.count(std::stoi(line.subject)) > 0 && line.field == "name")
        << "entry " << line.subject << " is transcribed twice";
  }
  lines.insert(lines.end(), more.begin(), more.end());
  int quantityRows = 0;
  for (const Line& line : lines) {
    if (line.subject[0] == 'Q') {
      CheckQuantityRow(line);
      ++quantityRows;
      continue;
    }
    const int index = std::stoi(line.subject);
    const std::string& field = line.field;
    if (IsLabelOrPinField(field) && field[0] == 'L') {
      CheckLabel(line, index);
    } else if (IsLabelOrPinField(field)) {
      CheckPin(line, index);
    } else {
      // A field with nothing after it expects an empty text.
      std::string expected = line.words.empty() ? "" : line.words[0];
      // Field returns the table's numbers in %g form, so the fixture's numbers must be rewritten
      // the same way before the texts are compared.
      if (field == "params") expected = NormalisedParameters(expected);
      if (field == "reserved") expected = NormalisedNumbers(expected);
      std::string actual = Field(index, field);
      EXPECT_EQ(actual, expected) << "entry " << index << " field " << field << " (fixture line "
                                  << line.number << ")";
    }
  }
  // The fixture's rows and the table's must both number 38, so a row added to the table without a
  // fixture line fails here.
  EXPECT_EQ(quantityRows, 38);
  EXPECT_EQ(db_.deviceQuantityTable.size(), 38u);
}

}  // namespace
}  // namespace vel::testing
