// Model library files kept as text: the statement boundaries follow the
// model text reader's own rules (a header in column 1, or indented .MODEL
// and .SUBCKT headers; a .MODEL goes on over continuation, indented,
// comment and empty lines up to an indented header or end; a .SUBCKT to its
// .ENDS and a .LIB block to its .ENDL, nested ones counted; a top-level
// .control block is passed over), so every statement is parsed alone
// exactly as the reader would have parsed it in the whole file.

#include "libraries/library_file_text.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/library_change_notice.h"
#include "foundation/model_text.h"
#include "foundation/paths.h"
#include "foundation/spice_text_stream.h"
#include "foundation/symbol_path_cache.h"
#include "platform/byte_stream.h"
#include "platform/text_encoding.h"
#include "platform/text_file_write.h"

namespace {

struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;  // before the line end
  std::size_t end = 0;         // past the line end
};

std::vector<Line> SplitLines(const std::string& bytes) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    Line line;
    line.begin = pos;
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n') ++pos;
    line.contentEnd = pos;
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n' && (pos == line.contentEnd || bytes[pos - 1] == '\r')) ++pos;
    line.end = pos;
    lines.push_back(line);
  }
  return lines;
}

enum class Kind { kNone, kModel, kSubckt, kLibrary };

// The header keyword a line starts with, and its length with the dot.
Kind HeaderKind(std::string_view line, std::size_t& keywordLength) {
  if (StartsWithNoCase(line, ".SUBCKT")) {
    keywordLength = 7;
    return Kind::kSubckt;
  }
  if (StartsWithNoCase(line, ".MODEL")) {
    keywordLength = 6;
    return Kind::kModel;
  }
  if (StartsWithNoCase(line, ".LIB")) {
    keywordLength = 4;
    return IsLibraryReference(line) ? Kind::kNone : Kind::kLibrary;
  }
  return Kind::kNone;
}

bool IsBlankOrComment(std::string_view line) {
  const std::string_view trimmed = TrimAscii(line);
  return trimmed.empty() || trimmed.front() == '*';
}

// Replaces the second word of a header line (the entry's name).
std::string WithHeaderName(std::string_view header, std::string_view name) {
  std::size_t i = 0;
  while (i < header.size() && IsAsciiSpace(header[i])) ++i;
  while (i < header.size() && !IsAsciiSpace(header[i])) ++i;
  while (i < header.size() && IsAsciiSpace(header[i])) ++i;
  std::size_t end = i;
  while (end < header.size() && !IsAsciiSpace(header[end])) ++end;
  if (i == end) return std::string(header);
  return std::string(header.substr(0, i)) + std::string(name) + std::string(header.substr(end));
}

// A subcircuit's lines for comparing, in library form (the probe and B
// sources of the netlist form depend on the options at the time it was
// read): the header without its keyword and name (they change with a
// rename and with the case the writer uses).
std::vector<std::string> ComparedLines(const TCSpiceParameters& entry) {
  std::vector<std::string> lines = entry.SubcktLibraryLines();
  if (!lines.empty()) {
    std::string_view header = lines[0];
    for (int word = 0; word < 2; ++word) {
      header = TrimLeftAscii(header);
      while (!header.empty() && !IsAsciiSpace(header.front())) header.remove_prefix(1);
    }
    lines[0] = std::string(TrimAscii(header));
  }
  return lines;
}

bool IsCommentLine(std::string_view line) {
  const std::string_view trimmed = TrimLeftAscii(line);
  return !trimmed.empty() && trimmed.front() == '*';
}

std::vector<std::string> WithoutComments(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (!IsCommentLine(line)) kept.push_back(line);
  }
  return kept;
}

bool EndsWithLineEnd(const std::string& text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

}  // namespace

bool TCLibraryFileText::Load(const std::string& path, std::vector<TCSpiceParameters>& entries) {
  std::unique_ptr<vel::FileInStream> file = vel::FileInStream::Open(ResolveStoredPath(path));
  if (!file) return false;
  std::string bytes;
  char slice[1 << 16];
  for (;;) {
    const std::size_t got = file->Read(slice, sizeof slice);
    if (got == 0) break;
    bytes.append(slice, got);
  }
  bytes_ = std::move(bytes);
  entries.clear();
  Scan(path, &entries);
  loaded_ = true;
  loadedAsLibrary_ = std::any_of(statements_.begin(), statements_.end(),
                                 [](const Statement& statement) { return statement.isEntry; });
  return true;
}

void TCLibraryFileText::Scan(const std::string& path, std::vector<TCSpiceParameters>* entries) {
  // Each statement is read alone, but the symbol paths of the whole file
  // are searched once each.
  const SymbolPathCacheScope symbolPaths;
  statements_.clear();
  const std::vector<Line> lines = SplitLines(bytes_);
  // The file's own line end, for the lines written afresh.
  for (const Line& line : lines) {
    if (line.end == line.contentEnd) continue;
    lineEnd_ = bytes_.substr(line.contentEnd, line.end - line.contentEnd);
    break;
  }
  const std::string fileName = GetFileName(path);
  const std::string folder = GetDirectory(path);
  std::unordered_set<std::string> names;
  const auto text = [&](std::size_t i) {
    return std::string_view(bytes_).substr(lines[i].begin, lines[i].contentEnd - lines[i].begin);
  };
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string_view raw = text(i);
    // An indented .MODEL or .SUBCKT header starts a statement, as in the
    // reader; the offsets below stay those of the line as written.
    const std::string_view line = IsIndentedStatementBoundary(raw) ? TrimLeftAscii(raw) : raw;
    if (line.empty() || line.front() == '*') {
      ++i;
      continue;
    }
    if (EqualsNoCase(FirstAsciiToken(line), ".CONTROL")) {
      ++i;
      while (i < lines.size()) {
        const std::string_view inner = text(i);
        const std::string_view lead = TrimLeftAscii(inner);
        if (StartsWithNoCase(lead, ".SUBCKT") || StartsWithNoCase(lead, ".MODEL")) break;
        ++i;
        if (EqualsNoCase(FirstAsciiToken(inner), ".ENDC")) break;
      }
      continue;
    }
    std::size_t keywordLength = 0;
    const Kind kind = HeaderKind(line, keywordLength);
    // As the reader takes a header: its inline comment and trailing blanks
    // are no part of it, and the name ends at the first blank or tab (a
    // name alone may have its pins or model type on "+" lines).
    const std::string_view header = TrimRightAscii(StripInlineComment(line));
    const std::size_t skipped = keywordLength + 1;
    const std::string_view rest =
        header.size() > skipped ? TrimLeftAscii(header.substr(skipped)) : std::string_view();
    const std::string_view name = rest.substr(0, rest.find_first_of(" \t"));
    if (kind == Kind::kNone || name.empty()) {
      ++i;
      continue;
    }
    Statement statement;
    statement.begin = lines[i].begin;
    statement.nameBegin = lines[i].begin + static_cast<std::size_t>(name.data() - raw.data());
    statement.nameEnd = statement.nameBegin + name.size();

    std::size_t last = i;   // the statement's last line
    std::size_t next = i + 1;  // where the search for the next header goes on
    if (kind == Kind::kModel) {
      while (next < lines.size()) {
        const std::string_view body = text(next);
        if (!body.empty() && body.front() != '+' && body.front() != ' ' && body.front() != '*' &&
            body.front() != '\t')
          break;
        if (IsIndentedStatementBoundary(body)) break;
        ++next;
      }
      last = next - 1;
      // Comments and empty lines after the last continuation belong to the
      // text between statements, not to this one.
      while (last > i && IsBlankOrComment(text(last))) --last;
    } else {
      const std::string_view open = kind == Kind::kSubckt ? ".SUBCKT" : ".LIB";
      const std::string_view close = kind == Kind::kSubckt ? ".ENDS" : ".ENDL";
      int depth = 1;
      bool bodyTaken = false;
      while (next < lines.size()) {
        const std::string_view trimmed = TrimAscii(text(next));
        ++next;
        if (trimmed.empty()) continue;
        last = next - 1;
        if (kind == Kind::kSubckt && !bodyTaken && trimmed.front() == '+') continue;
        bodyTaken = true;
        const std::string_view word = FirstAsciiToken(trimmed);
        if (EqualsNoCase(word, open)) {
          if (kind == Kind::kSubckt || !IsLibraryReference(trimmed)) ++depth;
        } else if (IsBlockEnd(trimmed, close)) {
          if (--depth < 1) break;
        }
      }
    }
    statement.end = lines[last].end;
    i = next;

    TCSpiceParameters entry;
    TCSpiceTextStream stream(vel::Cp1252ToUtf8(
        std::string_view(bytes_).substr(statement.begin, statement.end - statement.begin)));
    if (entry.ReadEntry(stream) && names.insert(ToUpperAscii(entry.identity.name)).second) {
      statement.isEntry = true;
      statement.entryName = entry.identity.name;
      statement.boundName = ToUpperAscii(entry.identity.name);
      if (entries != nullptr) {
        entry.identity.fileName = fileName;
        entry.identity.folder = folder;
        entries->push_back(std::move(entry));
        NotifyModelLibraryEntryAdded(path, static_cast<int>(entries->size()) - 1);
      }
    }
    statements_.push_back(std::move(statement));
  }
}

TCLibraryFileText::Statement* TCLibraryFileText::Bound(std::string_view name) {
  const std::string wanted = ToUpperAscii(name);
  for (Statement& statement : statements_) {
    if (statement.isEntry && statement.boundName == wanted) return &statement;
  }
  return nullptr;
}

void TCLibraryFileText::MarkStored(std::string_view name) {
  if (Statement* statement = Bound(name)) statement->stored = true;
}

void TCLibraryFileText::MarkRenamed(std::string_view oldName, std::string_view newName) {
  if (Statement* statement = Bound(oldName)) {
    statement->boundName = ToUpperAscii(newName);
    statement->renamed = true;
  }
}

void TCLibraryFileText::MarkRemoved(std::string_view name) {
  if (Statement* statement = Bound(name)) statement->boundName.clear();
}

std::string TCLibraryFileText::WrittenName(std::string_view entryName, const Statement& s) const {
  const std::string original =
      vel::Cp1252ToUtf8(std::string_view(bytes_).substr(s.nameBegin, s.nameEnd - s.nameBegin));
  // The reader added the nominal suffix to a name that had none; the file
  // goes on calling its entries by the names it gave them.
  if (s.entryName.size() <= original.size() || !StartsWithNoCase(s.entryName, original)) {
    return std::string(entryName);
  }
  const std::string_view added = std::string_view(s.entryName).substr(original.size());
  if (entryName.size() > added.size() &&
      EqualsNoCase(entryName.substr(entryName.size() - added.size()), added)) {
    return std::string(entryName.substr(0, entryName.size() - added.size()));
  }
  return std::string(entryName);
}

std::string TCLibraryFileText::MatchingSubcktText(const TCSpiceParameters& entry, const std::string& lineEnd,
                                                  std::string& writtenName) const {
  if (entry.identity.kind != TCDataBaseIdInfo::kSubcircuit || entry.items.empty()) return {};
  const std::vector<std::string> wanted = ComparedLines(entry);
  const std::vector<std::string> wantedCode = WithoutComments(wanted);
  for (const Statement& statement : statements_) {
    const std::string_view raw = std::string_view(bytes_).substr(statement.begin, statement.end - statement.begin);
    if (!StartsWithNoCase(TrimLeftAscii(raw), ".SUBCKT")) continue;
    TCSpiceParameters parsed;
    TCSpiceTextStream stream(vel::Cp1252ToUtf8(raw));
    if (!parsed.ReadEntry(stream) || parsed.identity.kind != TCDataBaseIdInfo::kSubcircuit) continue;
    const std::vector<std::string> found = ComparedLines(parsed);
    const bool same = found == wanted;
    if (!same && WithoutComments(found) != wantedCode) continue;

    // The statement's own lines, its comments swapped for the entry's when
    // they differ (a symbol annotation written into it, say).
    std::vector<std::string> lines;
    for (const Line& line : SplitLines(std::string(raw))) {
      lines.push_back(std::string(raw.substr(line.begin, line.contentEnd - line.begin)));
    }
    if (!same) {
      const auto count = [](const std::vector<std::string>& from, std::string_view line) {
        return std::count_if(from.begin(), from.end(), [&](const std::string& other) {
          return TrimAscii(other) == TrimAscii(line);
        });
      };
      std::vector<std::string> kept;
      std::vector<std::string> removedSoFar;
      for (const std::string& line : lines) {
        // A comment the entry no longer has goes (as often as it went).
        const std::string utf8 = vel::Cp1252ToUtf8(line);
        if (IsCommentLine(utf8) && count(found, utf8) > count(wanted, utf8) + count(removedSoFar, utf8)) {
          removedSoFar.push_back(utf8);
          continue;
        }
        kept.push_back(line);
      }
      // Comments new to the entry go after the header and its
      // continuation lines, where the annotation writer puts them.
      std::size_t at = kept.empty() ? 0 : 1;
      while (at < kept.size() && !TrimAscii(kept[at]).empty() && TrimAscii(kept[at]).front() == '+') ++at;
      std::vector<std::string> added;
      for (const std::string& line : wanted) {
        if (IsCommentLine(line) && count(wanted, line) > count(found, line) &&
            count(added, line) < count(wanted, line) - count(found, line)) {
          added.push_back(line);
        }
      }
      for (const std::string& line : added) {
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at++), vel::Utf8ToCp1252Lossy(line));
      }
      lines = std::move(kept);
    }
    std::string text;
    for (const std::string& line : lines) {
      text += line;
      text += lineEnd;
    }
    writtenName = WrittenName(entry.identity.name, statement);
    return text;
  }
  return {};
}

std::string TCLibraryFileText::EntryText(const TCSpiceParameters& entry, const Statement* s,
                                         const std::vector<const TCLibraryFileText*>& sources) const {
  std::string name = s != nullptr ? WrittenName(entry.identity.name, *s) : entry.identity.name;
  std::string sourceName;
  std::string fromSource = MatchingSubcktText(entry, lineEnd_, sourceName);
  for (std::size_t i = 0; fromSource.empty() && i < sources.size(); ++i) {
    if (sources[i] != nullptr && sources[i] != this) {
      fromSource = sources[i]->MatchingSubcktText(entry, lineEnd_, sourceName);
    }
  }
  if (!fromSource.empty()) {
    // A new entry keeps the name the file it came from gave it.
    if (s == nullptr) name = sourceName;
    const std::size_t headerEnd = fromSource.find_first_of("\r\n");
    return WithHeaderName(std::string_view(fromSource).substr(0, headerEnd), vel::Utf8ToCp1252Lossy(name)) +
           fromSource.substr(headerEnd);
  }

  TCSpiceParameters copy = entry;
  std::vector<std::string> lines;
  if (copy.identity.kind == TCDataBaseIdInfo::kModel && copy.items.empty()) {
    // A model without parameters is a model all the same.
    if (copy.identity.name.empty() || copy.identity.modelType.empty()) return {};
    lines.push_back(".MODEL " + copy.identity.name + " " + copy.identity.modelType);
  } else if (!copy.WriteLines(lines, false, false) || lines.empty()) {
    return {};
  }
  lines[0] = WithHeaderName(lines[0], name);
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += lineEnd_;
  }
  return vel::Utf8ToCp1252Lossy(text);
}

bool TCLibraryFileText::Save(const std::string& path, const std::vector<TCSpiceParameters>& entries,
                             const std::vector<const TCLibraryFileText*>& sources) {
  // Which statement stands for which entry: by the name it is bound to.
  std::vector<int> entryAt(statements_.size(), -1);
  std::vector<std::vector<std::size_t>> newAfter(statements_.size());
  std::vector<std::size_t> newFirst;
  int lastClaimed = -1;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    int claimed = -1;
    const std::string wanted = ToUpperAscii(entries[k].identity.name);
    for (std::size_t s = 0; s < statements_.size(); ++s) {
      if (statements_[s].isEntry && entryAt[s] < 0 && statements_[s].boundName == wanted) {
        claimed = static_cast<int>(s);
        break;
      }
    }
    if (claimed >= 0) {
      entryAt[static_cast<std::size_t>(claimed)] = static_cast<int>(k);
      lastClaimed = claimed;
    } else if (lastClaimed >= 0) {
      newAfter[static_cast<std::size_t>(lastClaimed)].push_back(k);
    } else {
      newFirst.push_back(k);
    }
  }

  std::string out;
  out.reserve(bytes_.size() + 256);
  const auto writeNew = [&](const std::vector<std::size_t>& which) {
    for (std::size_t k : which) {
      const std::string text = EntryText(entries[k], nullptr, sources);
      if (text.empty()) continue;
      if (!out.empty()) {
        if (!EndsWithLineEnd(out)) out += lineEnd_;
        out += lineEnd_;
      }
      out += text;
    }
  };
  std::size_t cursor = 0;
  bool firstWritten = false;
  for (std::size_t s = 0; s < statements_.size(); ++s) {
    const Statement& statement = statements_[s];
    const int k = entryAt[s];
    if (k >= 0 && !firstWritten) {
      out.append(bytes_, cursor, statement.begin - cursor);
      cursor = statement.begin;
      if (!newFirst.empty()) {
        writeNew(newFirst);
        out += lineEnd_;
      }
      firstWritten = true;
    }
    out.append(bytes_, cursor, statement.begin - cursor);
    cursor = statement.end;
    if (k < 0) {
      // A removed entry's statement goes; text the reader never made an
      // entry of (a second statement of one name, a refused one) stays.
      if (!statement.isEntry) out.append(bytes_, statement.begin, statement.end - statement.begin);
      continue;
    }
    const TCSpiceParameters& entry = entries[static_cast<std::size_t>(k)];
    if (statement.stored) {
      out += EntryText(entry, &statement, sources);
    } else {
      const std::string name = vel::Utf8ToCp1252Lossy(WrittenName(entry.identity.name, statement));
      out.append(bytes_, statement.begin, statement.nameBegin - statement.begin);
      out += statement.renamed ? name : bytes_.substr(statement.nameBegin, statement.nameEnd - statement.nameBegin);
      out.append(bytes_, statement.nameEnd, statement.end - statement.nameEnd);
    }
    writeNew(newAfter[s]);
  }
  out.append(bytes_, cursor, bytes_.size() - cursor);
  if (!firstWritten) writeNew(newFirst);

  if (!vel::WriteTextFileSafely(ResolveStoredPath(path), out)) return false;
  bytes_ = std::move(out);
  Scan(path, nullptr);
  loaded_ = true;
  return true;
}
