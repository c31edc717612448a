// Reading SPICE model text: one .MODEL, .SUBCKT or .LIB statement at a
// time into a parameter set, and whole model library files into a list.
//
// Model text comes from vendors and from the web: it is outside input.
// Nothing in it is ever run here; control blocks are passed over, and every
// loop below advances through the stream or through a line.

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "foundation/symbol_path_cache.h"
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
    const std::string_view lead = TrimLeftAscii(line);
    if (StartsWithNoCase(lead, ".SUBCKT") || StartsWithNoCase(lead, ".MODEL")) return;
    stream.ReadLine(line);
    if (EqualsNoCase(FirstAsciiToken(line), ".ENDC")) return;
  }
}

// The parameters of a model card, from the field `name` on (empty: the
// next field). A name with its "=" takes the field after it as its value;
// a bare word is a flag ("pchan", "nocontrol"), kept as written. Values
// follow SPICE: number, scale word, and any unit letters after it ignored;
// a value that is more than a plain number keeps its text for the library
// form. An empty value ends the parameters of the text.
void ReadParameters(FieldSplitter& fields, std::string name, bool assigned, bool flags,
                    std::vector<TCNameValueData>& pairs, bool& hasExpressions) {
  for (;;) {
    if (name.empty()) {
      if (fields.AtEnd()) return;
      name = fields.Next();
      assigned = fields.LastFieldAssigned();
      if (name.empty()) return;
    }
    if (!assigned) {
      // A library block's lines hold statements: their keywords are no flags.
      if (flags) pairs.push_back(TCNameValueData::Flag(std::move(name)));
      name.clear();
      continue;
    }
    std::string valueField = fields.Next();
    if (valueField.empty()) return;
    TCNameValueData& item = pairs.emplace_back();
    item.name = std::move(name);
    name.clear();
    const bool braced = valueField.find('{') != std::string::npos;
    if (braced) hasExpressions = true;
    if (braced || valueField.find_first_of("[\"'") != std::string::npos) {
      valueField.erase(TrimRightAscii(valueField).size());
      item.textValue = std::move(valueField);
      item.isText = true;
      continue;
    }
    const std::optional<SpiceNumberText> read = ReadSpiceNumber(valueField);
    if (read) item.value = read->value;
    if (!read || !read->plain) {
      valueField.erase(TrimRightAscii(valueField).size());
      item.textValue = std::move(valueField);
    }
  }
}

}  // namespace

bool IsLibraryReference(std::string_view line) {
  line = TrimAscii(StripInlineComment(line));
  if (CountTokens(line) > 2) return true;
  const std::string_view rest = TrimLeftAscii(line.substr(FirstAsciiToken(line).size()));
  return !rest.empty() && rest.find_first_of("\"'./\\") != std::string_view::npos;
}

bool IsIndentedStatementBoundary(std::string_view line) {
  if (line.empty() || (line.front() != ' ' && line.front() != '\t')) return false;
  const std::string_view lead = TrimLeftAscii(line);
  return StartsWithNoCase(lead, ".MODEL") || StartsWithNoCase(lead, ".SUBCKT") || StartsWithNoCase(lead, ".ENDS");
}

bool IsBlockEnd(std::string_view trimmed, std::string_view keyword) {
  return StartsWithNoCase(trimmed, keyword);
}

std::string_view StripInlineComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ';') return line.substr(0, i);
    if (c == '$') {
      const bool before = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
      const bool after = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
      if (before && after) return line.substr(0, i);
    }
  }
  return line;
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

  // Search for a header: in column 1, or indented as the engine takes it.
  std::vector<std::string> lines;
  std::string_view line;
  for (;;) {
    if (!stream.ReadLine(line)) return false;
    if (line.empty() || line.front() == '*') continue;
    // An indented .MODEL or .SUBCKT header is a header all the same.
    if (IsIndentedStatementBoundary(line)) line = TrimLeftAscii(line);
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

    // An inline comment and blanks at the end are no part of the header:
    // neither may become the name, a pin or a parameter.
    const std::string_view statement = TrimRightAscii(StripInlineComment(line));
    const size_t skipped = header->upper.size() + 1;
    const std::string_view rest =
        statement.size() > skipped ? TrimLeftAscii(statement.substr(skipped)) : std::string_view();
    // The name ends at the first blank or tab; a name alone is a header
    // whose pins or model type may follow on "+" lines.
    const size_t nameEnd = rest.find_first_of(" \t");
    const std::string_view name = rest.substr(0, nameEnd);
    if (name.empty()) continue;
    identity.name.assign(name);
    if (header->kind == TCDataBaseIdInfo::kSubcircuit) {
      // Kept as read unless a comment had to go.
      lines.emplace_back(statement.size() == TrimRightAscii(line).size() ? line : statement);
    } else {
      lines.emplace_back(line);
    }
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
      if ((next == ' ' || next == '\t') && stream.PeekLine(line) && IsIndentedStatementBoundary(line)) break;
      stream.ReadLine(line);
      const std::string_view trimmed = TrimAscii(line);
      if (!trimmed.empty() && trimmed.front() != '*') lines.emplace_back(trimmed);
    }
  } else if (kind == TCDataBaseIdInfo::kSubcircuit) {
    // "+" lines continue the header until the first statement of the body;
    // comment lines between them do not end the header.
    bool bodyTaken = false;
    while (stream.ReadLine(line)) {
      const std::string_view trimmed = TrimAscii(line);
      if (trimmed.empty()) continue;
      if (!bodyTaken && trimmed.front() == '+') {
        lines[0] += ' ';
        lines[0].append(TrimRightAscii(StripInlineComment(trimmed.substr(1))));
        while (stream.PeekChar() == '+') {
          stream.ReadLine(line);
          lines[0] += ' ';
          lines[0].append(TrimRightAscii(StripInlineComment(line.substr(1))));
        }
        continue;
      }
      if (trimmed.front() != '*') bodyTaken = true;
      lines.emplace_back(trimmed);
      if (EqualsNoCase(FirstAsciiToken(trimmed), ".SUBCKT")) {
        ++depth;
      } else if (IsBlockEnd(trimmed, ".ENDS")) {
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
      } else if (IsBlockEnd(trimmed, ".ENDL")) {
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
    subcktLinesAsRead = lines;
    for (std::string& text : lines) items.emplace_back(std::move(text), 0.0);
    subcktModelType = "SUB";
    for (const TCNameValueData& item : items) {
      ReadSymbolComment(item.name);
      ReadSubcktModelTypeComment(item.name);
    }
    AddPinCurrentProbes();
    ConvertValueSources();
  } else {
    subcktLinesAsRead.clear();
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
  // Inline comments end the parameter text of every line.
  std::string header(TrimRightAscii(StripInlineComment(lines[0])));
  size_t next = 1;
  // ".model NAME" with its type opening the first "+" line: one statement.
  {
    FieldSplitter probe(header);
    const bool model = EqualsNoCase(probe.Next(), ".MODEL");
    probe.Next();
    if (model && TrimAscii(probe.Next()).empty() && next < lines.size()) {
      const std::string_view continuation = TrimLeftAscii(lines[next]);
      if (!continuation.empty() && continuation.front() == '+') {
        header += ' ';
        header.append(TrimRightAscii(StripInlineComment(continuation.substr(1))));
        ++next;
      }
    }
  }
  FieldSplitter fields(header);
  const std::string statement = ToUpperAscii(fields.Next());
  const bool isLibrary = statement == ".LIB";
  if (statement != ".MODEL" && !isLibrary) return false;
  std::string name = fields.Next();
  if (name.empty()) return false;
  std::string pending;  // a parameter name read while looking for the type
  bool pendingAssigned = false;
  std::string modelType;
  if (!isLibrary) {
    modelType = fields.Next();
    // A parameter where the type belongs: no model the engine could take.
    if (modelType.empty() || fields.LastFieldAssigned()) return false;
    if (StartsWithNoCase(modelType, "ako:")) {
      // "A kind of" another model: "ako: NAME TYPE" or "ako:NAME TYPE".
      // The reference and the device type stay with the type, so that the
      // card is written back in its own form.
      if (modelType.size() == 4 && !fields.AtEnd()) modelType += " " + fields.Next();
      if (!fields.AtEnd() && !fields.LastFieldAssigned()) {
        std::string word = fields.Next();
        if (fields.LastFieldAssigned()) {
          pending = std::move(word);
          pendingAssigned = true;
        } else {
          modelType += " " + word;
        }
      }
    }
  }

  bool expressions = false;
  std::vector<TCNameValueData> pairs;
  ReadParameters(fields, std::move(pending), pendingAssigned, !isLibrary, pairs, expressions);

  for (size_t i = next; i < lines.size(); ++i) {
    const std::string_view line = TrimLeftAscii(lines[i]);
    // An empty line or one that is no continuation ends the statement;
    // the pairs read so far are the model's.
    if (line.empty()) break;
    const char lead = line.front();
    if (lead != '+' && lead != '.' && lead != '*') break;
    // A comment is no part of the model, even in text a user edited.
    if (lead == '*') continue;
    std::string_view remainder = TrimLeftAscii(StripInlineComment(line.substr(1)));
    // "+(IS=..." opens the parameter list on a continuation line.
    while (!remainder.empty() && remainder.front() == '(') remainder = TrimLeftAscii(remainder.substr(1));
    // A "+" alone is an empty continuation: the statement goes on.
    if (remainder.empty()) continue;
    FieldSplitter lineFields(remainder);
    ReadParameters(lineFields, {}, false, !isLibrary, pairs, expressions);
  }

  identity.name = std::move(name);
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
  identity.symbolFile = ResolveSymbolFile(before.empty() ? before : before.substr(1));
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

namespace {

// Every occurrence of the keyword as written becomes `replacement` and the
// braces go.
std::string ReplaceValueKeyword(std::string_view line, std::string_view keyword, const char* replacement) {
  std::string converted;
  converted.reserve(line.size() + 1);
  for (size_t pos = 0; pos < line.size();) {
    if (line.compare(pos, keyword.size(), keyword) == 0) {
      converted += replacement;
      pos += keyword.size();
    } else {
      if (line[pos] != '{' && line[pos] != '}') converted += line[pos];
      ++pos;
    }
  }
  return converted;
}

const char* ValueReplacement(std::string_view statement) {
  const std::string firstWord = GetFirstWord(statement);
  const char device = firstWord.empty() ? '\0' : firstWord.front();
  return (device == 'G' || device == 'g' || device == 'F' || device == 'f') ? "i" : "v";
}

}  // namespace

void TCSpiceParameters::ConvertValueSources() {
  // The statement that a "+" line continues, and whether it became a B
  // line already.
  size_t statement = 0;
  bool statementConverted = false;
  for (size_t i = 1; i < items.size(); ++i) {
    std::string& line = items[i].name;
    // Comments and dot statements are no sources: "* VALUE=..." or
    // ".param value=1" turned into B lines would break the netlist.
    const std::string_view lead = TrimLeftAscii(line);
    if (lead.empty() || lead.front() == '*') continue;
    const bool continuation = lead.front() == '+';
    if (!continuation) {
      statement = i;
      statementConverted = false;
    }
    if (lead.front() == '.') continue;
    const std::string keyword = FindValueKeyword(line);
    if (keyword.empty()) continue;
    if (continuation) {
      // "+ VALUE={...}" stays a continuation; the statement it continues
      // becomes the B line.
      if (statement == 0 || TrimLeftAscii(items[statement].name).front() == '.') continue;
      line = ReplaceValueKeyword(line, keyword, ValueReplacement(items[statement].name));
      if (!statementConverted) {
        items[statement].name.insert(0, 1, 'B');
        statementConverted = true;
      }
      continue;
    }
    line = "B" + ReplaceValueKeyword(line, keyword, ValueReplacement(line));
    statementConverted = true;
  }
}

bool TCSpiceParametersList::LoadFile(const std::string& path) {
  TCSpiceTextStream stream;
  if (!stream.OpenFile(path)) return false;
  entries.clear();
  const SymbolPathCacheScope symbolPaths;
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
