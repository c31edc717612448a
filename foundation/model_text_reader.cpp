// Reading SPICE model text: one .MODEL, .SUBCKT or .LIB statement at a
// time into a parameter set, and whole model library files into a list.
//
// Model text comes from vendors and from the web: it is outside input.
// Nothing in it is ever run here; control blocks are passed over, and every
// loop below advances through the stream or through a line.

#include <climits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "foundation/library_change_notice.h"
#include "foundation/model_text.h"
#include "foundation/number_text.h"
#include "foundation/paths.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/spice_text_stream.h"
#include "foundation/spice_value.h"
#include "foundation/words.h"

namespace {


int CountTokens(std::string_view text) {
  int count = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsAsciiSpace(text[i])) ++i;
    if (i == text.size()) break;
    ++count;
    while (i < text.size() && !IsAsciiSpace(text[i])) ++i;
  }
  return count;
}

// A ".LIB" line names a block of this file when at most one word follows
// the keyword; ".lib <file> <section>" refers to another file and neither
// opens nor deepens a block.
bool IsLibraryReference(std::string_view line) { return CountTokens(line) > 2; }

struct HeaderKeyword {
  std::string_view upper;  // with its dot
  const char* keyword;
  int32_t kind;
};

constexpr HeaderKeyword kHeaderKeywords[] = {
    {".SUBCKT", "SUBCKT", TCDataBaseIdInfo::kSubcircuit},
    {".MODEL", "MODEL", TCDataBaseIdInfo::kModel},
    {".LIB", "LIB", TCDataBaseIdInfo::kLibraryBlock},
};

const HeaderKeyword* FindHeaderKeyword(std::string_view line) {
  for (const HeaderKeyword& header : kHeaderKeywords) {
    if (StartsWithNoCase(line, header.upper)) return &header;
  }
  return nullptr;
}

// A top-level .control block holds commands for an interactive run; a
// model library has no business with them. They are passed over up to
// ".endc"; a .SUBCKT or .MODEL header in column 1 also ends an unclosed
// block, so that no entry is lost behind it.
void SkipControlBlock(TCSpiceTextStream& stream) {
  std::string_view line;
  while (stream.PeekLine(line)) {
    if (StartsWithNoCase(line, ".SUBCKT") || StartsWithNoCase(line, ".MODEL")) return;
    stream.ReadLine(line);
    if (EqualsNoCase(FirstAsciiToken(line), ".ENDC")) return;
  }
}

// True when the text reads as a number in SPICE notation: a digit first
// (after a sign and a point), then only characters the value reader takes,
// up to a MEG. Anything else (a maker's name, a unit the value reader does
// not know, a non-ASCII letter such as the micro sign) is kept as written
// beside the number it was read as.
bool ReadsAsNumber(std::string_view text) {
  text = TrimAscii(text);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  const TCValueSuffixTable& table = TCValueSuffixTable::Instance();
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c == 'M' || c == 'm') && StartsWithNoCase(text.substr(i), "MEG")) return true;
    if (c >= 128 || table.ClassOf(c) == TCValueSuffixTable::CharClass::Invalid) return false;
  }
  return true;
}

// The pair rule: up to `count` name/value pairs from field `first` on. The
// fields are used up: names and values move into the items.
void ReadPairs(TextTable& fields, size_t first, int count, std::vector<TCNameValueData>& pairs,
               bool& hasExpressions) {
  size_t cursor = first;
  for (int turn = 0; turn < count; ++turn) {
    if (cursor + 1 >= fields.size()) return;
    std::string& name = fields[cursor];
    std::string& valueField = fields[cursor + 1];
    if (name.empty() || valueField.empty()) return;
    cursor += 2;
    TCNameValueData& item = pairs.emplace_back();
    item.name = std::move(name);
    const bool braced = valueField.find('{') != std::string::npos;
    if (braced) hasExpressions = true;
    if (braced || valueField.find_first_of("[\"'") != std::string::npos) {
      valueField.erase(TrimRightAscii(valueField).size());
      item.textValue = std::move(valueField);
      item.isText = true;
    } else if (ReadsAsNumber(valueField)) {
      item.value = ReadModelValue(valueField);
    } else {
      valueField.erase(TrimRightAscii(valueField).size());
      item.textValue = valueField;
      item.value = ParseSpiceValueWithMeg(valueField);
    }
  }
}

}  // namespace

double ReadModelValue(std::string& text) {
  // A number the C reader takes whole, then at most one scale letter: the
  // value reader gives exactly this number times the letter's multiplier.
  // Anything else (4k7, Meg, blanks, units, other bytes) takes the full way.
  constexpr size_t kLongestValue = 254;
  if (!text.empty() && text.size() <= kLongestValue) {
    size_t consumed = 0;
    const double number = ParseDoublePrefix(text.c_str(), &consumed);
    const bool plain = consumed > 0 && !IsAsciiSpace(text.front());
    if (plain && consumed == text.size()) return number;
    const TCValueSuffixTable& table = TCValueSuffixTable::Instance();
    const auto letter = static_cast<unsigned char>(text.back());
    if (plain && consumed + 1 == text.size() &&
        table.ClassOf(letter) == TCValueSuffixTable::CharClass::ScaleLetter)
      return number * table.MultiplierOf(letter);
  }
  return ParseSpiceValueWithMeg(text);
}

std::string FindValueKeyword(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view before = TrimRightAscii(line.substr(0, equals));
  if (before.size() < 5) return {};
  const std::string_view keyword = before.substr(before.size() - 5);
  if (!EqualsNoCase(keyword, "VALUE")) return {};
  return std::string(keyword);
}

bool TCSpiceParameters::ReadEntry(TCSpiceTextStream& stream) {
  markFlag = 0;
  hasExpressions = false;

  // Search for a header in column 1.
  std::vector<std::string> lines;
  std::string_view line;
  for (;;) {
    if (!stream.ReadLine(line)) return false;
    if (line.empty() || line.front() == '*') continue;
    if (EqualsNoCase(FirstAsciiToken(line), ".CONTROL")) {
      SkipControlBlock(stream);
      continue;
    }
    const HeaderKeyword* header = FindHeaderKeyword(line);
    if (header == nullptr) continue;
    identity.keyword = header->keyword;
    identity.kind = header->kind;
    if (header->kind == TCDataBaseIdInfo::kSubcircuit) identity.modelType = "X";
    if (header->kind == TCDataBaseIdInfo::kLibraryBlock && IsLibraryReference(line)) continue;

    const size_t skipped = header->upper.size() + 1;
    const std::string_view rest = line.size() > skipped ? TrimLeftAscii(line.substr(skipped)) : std::string_view();
    size_t nameEnd = rest.find('\t');
    if (nameEnd == std::string_view::npos) nameEnd = rest.find(' ');
    if (nameEnd == std::string_view::npos) continue;
    identity.name.assign(rest.substr(0, nameEnd));
    lines.emplace_back(line);
    break;
  }

  // Gather the body.
  const int32_t kind = identity.kind;
  int depth = 1;
  if (kind == TCDataBaseIdInfo::kModel) {
    // The model goes on while the next line is a continuation, indented,
    // a comment or empty; the line that ends it stays in the stream.
    for (;;) {
      const int next = stream.PeekChar();
      if (next != '+' && next != ' ' && next != '*' && next != '\t' && next != '\r' && next != '\n') break;
      stream.ReadLine(line);
      const std::string_view trimmed = TrimAscii(line);
      if (!trimmed.empty() && trimmed.front() != '*') lines.emplace_back(trimmed);
    }
  } else if (kind == TCDataBaseIdInfo::kSubcircuit) {
    bool bodyTaken = false;
    while (stream.ReadLine(line)) {
      const std::string_view trimmed = TrimAscii(line);
      if (trimmed.empty()) continue;
      if (!bodyTaken && trimmed.front() == '+') {
        lines[0] += ' ';
        lines[0].append(trimmed.substr(1));
        while (stream.PeekChar() == '+') {
          stream.ReadLine(line);
          lines[0] += ' ';
          lines[0].append(line.substr(1));
        }
        continue;
      }
      bodyTaken = true;
      lines.emplace_back(trimmed);
      const std::string_view word = FirstAsciiToken(trimmed);
      if (EqualsNoCase(word, ".SUBCKT")) {
        ++depth;
      } else if (EqualsNoCase(word, ".ENDS")) {
        if (--depth < 1) break;
      }
    }
  } else {
    while (stream.ReadLine(line)) {
      const std::string_view trimmed = TrimAscii(line);
      if (trimmed.empty()) continue;
      lines.emplace_back(trimmed);
      const std::string_view word = FirstAsciiToken(trimmed);
      if (EqualsNoCase(word, ".LIB")) {
        if (!IsLibraryReference(trimmed)) ++depth;
      } else if (EqualsNoCase(word, ".ENDL")) {
        if (--depth < 1) break;
      }
    }
  }

  if (kind == TCDataBaseIdInfo::kSubcircuit) {
    identity.symbolName.clear();
    identity.symbolFile.clear();
    libraryBlockLines.clear();
    items.clear();
    items.reserve(lines.size());
    for (std::string& text : lines) items.emplace_back(std::move(text), 0.0);
    subcktModelType = "SUB";
    for (const TCNameValueData& item : items) {
      ReadSymbolComment(item.name);
      ReadSubcktModelTypeComment(item.name);
    }
    AddPinCurrentProbes();
    ConvertValueSources();
  } else {
    if (!ParseModelText(lines)) return false;
    if (kind == TCDataBaseIdInfo::kModel) ReadSymbolParameters();
  }

  if (kind != TCDataBaseIdInfo::kLibraryBlock) {
    const std::string suffixed = ApplyCornerSuffix(identity.name);
    Rename(suffixed);
  }
  spareInt1 = 0;
  return true;
}

bool TCSpiceParameters::ParseModelText(const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  const std::string& header = lines[0];
  const int headerPairs = CountChar(header, '=');
  if (headerPairs > (INT_MAX - 4) / 2) return false;
  TextTable fields = NewTextTable(2 * headerPairs + 4);
  if (fields.empty()) return false;
  hasExpressions = false;
  fields[0] = header;
  SplitFields(fields, 2 * headerPairs + 3);

  const std::string statement = ToUpperAscii(fields[1]);
  const bool isLibrary = statement == ".LIB";
  if (statement != ".MODEL" && !isLibrary) return false;
  if (fields[2].empty()) return false;
  const std::string_view modelType = TrimLeftAscii(fields[3]);
  if (!isLibrary && modelType.empty()) return false;

  bool expressions = false;
  std::vector<TCNameValueData> pairs;
  size_t pairCount = static_cast<size_t>(headerPairs);
  for (size_t i = 1; i < lines.size(); ++i) pairCount += static_cast<size_t>(CountChar(lines[i], '='));
  pairs.reserve(pairCount);
  ReadPairs(fields, 4, headerPairs, pairs, expressions);

  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = TrimLeftAscii(lines[i]);
    // An empty line or one that is no continuation ends the statement;
    // the pairs read so far are the model's.
    if (line.empty()) break;
    const char lead = line.front();
    if (lead != '+' && lead != '.' && lead != '*') break;
    // A comment is no part of the model, even in text a user edited.
    if (lead == '*') continue;
    std::string_view remainder = TrimLeftAscii(line.substr(1));
    // "+(IS=..." opens the parameter list on a continuation line.
    while (!remainder.empty() && remainder.front() == '(') remainder = TrimLeftAscii(remainder.substr(1));
    // A "+" alone is an empty continuation: the statement goes on.
    if (remainder.empty()) continue;
    const int count = CountChar(remainder, '=');
    if (count == 0) continue;
    if (count > (INT_MAX - 1) / 2) return false;
    TextTable lineFields = NewTextTable(2 * count + 1);
    if (lineFields.empty()) return false;
    lineFields[0].assign(remainder);
    SplitFields(lineFields, 2 * count);
    ReadPairs(lineFields, 1, count, pairs, expressions);
  }

  identity.name = fields[2];
  identity.modelType.assign(modelType);
  hasExpressions = expressions;
  items = std::move(pairs);
  if (isLibrary) {
    libraryBlockLines = lines;
  } else {
    libraryBlockLines.clear();
  }
  return true;
}

bool TCSpiceParameters::ReadSymbolComment(std::string_view line) {
  const std::string_view text = TrimLeftAscii(line);
  if (text.empty() || text.front() != '*') return false;
  const std::string_view afterStar = text.substr(1);
  std::string word = GetFirstWord(afterStar);
  for (char& c : word) c = ToLowerAscii(c);
  if (word != "_qv_symbol") return false;
  const std::string restText = GetRestAfterFirstWord(afterStar);
  const std::string_view rest = TrimLeftAscii(restText);

  const size_t close = rest.find(']');
  const std::string_view before = rest.substr(0, close);
  identity.symbolFile = FindDataFile(before.empty() ? before : before.substr(1));
  if (close == std::string_view::npos) return false;
  const std::string_view after = TrimLeftAscii(rest.substr(close + 1));
  const size_t nameOpen = after.find('[');
  const size_t nameClose = after.find(']');
  if (nameOpen == std::string_view::npos || nameClose == std::string_view::npos || nameClose < nameOpen)
    return false;
  identity.symbolName.assign(after.substr(nameOpen + 1, nameClose - nameOpen - 1));
  return true;
}

void TCSpiceParameters::ReadSubcktModelTypeComment(std::string_view line) {
  const std::string_view text = TrimLeftAscii(line);
  if (text.empty() || text.front() != '*') return;
  const std::string_view afterStar = text.substr(1);
  if (!EqualsNoCase(GetFirstWord(afterStar), "_QV_SUBCKT_MODEL_TYPE")) return;
  const std::string type = GetFirstWord(GetRestAfterFirstWord(afterStar));
  if (!type.empty()) subcktModelType = ToUpperAscii(type);
}

void TCSpiceParameters::ReadSymbolParameters() {
  if (identity.kind != TCDataBaseIdInfo::kModel) return;
  identity.symbolFile.clear();
  identity.symbolName.clear();
  std::string text;
  if (!GetText("_QV_Symbol_FileName", text)) return;
  identity.symbolFile = GetBracketedText(text);
  if (GetText("_QV_Symbol_Name", text)) identity.symbolName = GetBracketedText(text);
}

void TCSpiceParameters::ConvertValueSources() {
  for (size_t i = 1; i < items.size(); ++i) {
    std::string& line = items[i].name;
    // Comments and dot statements are no sources: "* VALUE=..." or
    // ".param value=1" turned into B lines would break the netlist.
    const std::string_view lead = TrimLeftAscii(line);
    if (lead.empty() || lead.front() == '*' || lead.front() == '.') continue;
    const std::string keyword = FindValueKeyword(line);
    if (keyword.empty()) continue;
    const std::string firstWord = GetFirstWord(line);
    const char device = firstWord.empty() ? '\0' : firstWord.front();
    const char* replacement = (device == 'G' || device == 'g' || device == 'F' || device == 'f') ? "i" : "v";
    std::string converted;
    converted.reserve(line.size() + 1);
    converted += 'B';
    for (size_t pos = 0; pos < line.size();) {
      if (line.compare(pos, keyword.size(), keyword) == 0) {
        converted += replacement;
        pos += keyword.size();
      } else {
        if (line[pos] != '{' && line[pos] != '}') converted += line[pos];
        ++pos;
      }
    }
    line = std::move(converted);
  }
}

bool TCSpiceParametersList::LoadFile(const std::string& path) {
  TCSpiceTextStream stream;
  if (!stream.OpenFile(path)) return false;
  entries.clear();
  const std::string fileName = GetFileName(path);
  const std::string folder = GetDirectory(path);
  std::unordered_set<std::string> names;
  // Roughly one statement per 300 bytes of a typical library.
  names.reserve(stream.Size() / 300 + 16);
  while (!stream.AtEnd()) {
    // Every statement starts from a fresh entry: a statement that stops
    // early must not inherit the items or corner letters of the one before.
    TCSpiceParameters entry;
    if (!entry.ReadEntry(stream)) continue;
    entry.identity.fileName = fileName;
    entry.identity.folder = folder;
    if (!names.insert(ToUpperAscii(entry.identity.name)).second) continue;
    entries.push_back(std::move(entry));
    NotifyModelLibraryEntryAdded(path, static_cast<int>(entries.size()) - 1);
  }
  return true;
}
