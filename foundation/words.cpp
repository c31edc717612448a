#include "foundation/words.h"

#include "foundation/ascii_text.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

// Walks a text word by word. A text without any blank separates its words
// by tabs; since every rest is a suffix of the text before it, a rest of a
// blank-free text is blank-free too, so the blank search is done once and
// remembered. That keeps word walks over long tab-separated lines linear.
class WordCursor {
 public:
  explicit WordCursor(std::string_view text) : rest_(text) {}

  // Takes the next word; false when only whitespace is left.
  bool Next(std::string_view& word) {
    std::string_view t = TrimLeftAscii(rest_);
    if (t.empty()) {
      rest_ = t;
      return false;
    }
    std::size_t pos = std::string_view::npos;
    if (!noBlank_) {
      pos = t.find(' ');
      if (pos == std::string_view::npos) noBlank_ = true;
    }
    if (noBlank_) pos = t.find('\t');
    if (pos == std::string_view::npos) {
      word = t;
      rest_ = {};
    } else {
      word = t.substr(0, pos);
      rest_ = t.substr(pos + 1);
    }
    return true;
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
  bool noBlank_ = false;
};

// Replaces every non-overlapping occurrence, scanning left to right; the
// inserted text is not searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t pos = text.find(from); pos != std::string::npos;
       pos = text.find(from, start)) {
    out.append(text, start, pos - start);
    out.append(to);
    start = pos + from.size();
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

void RemoveAll(std::string& text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

// substr that gives an empty text instead of throwing past the end.
std::string SafeSubstr(const std::string& text, std::size_t pos,
                       std::size_t count = std::string::npos) {
  if (pos >= text.size()) return {};
  return text.substr(pos, count);
}

}  // namespace

std::string GetFirstWord(std::string_view text) {
  WordCursor cursor(text);
  std::string_view word;
  if (!cursor.Next(word)) return {};
  return std::string(TrimLeftAscii(word));
}

std::string GetRestAfterFirstWord(std::string_view text) {
  WordCursor cursor(text);
  std::string_view word;
  cursor.Next(word);
  return std::string(cursor.Rest());
}

std::string GetNthWord(std::string_view text, int n) {
  if (n <= 0) return {};
  WordCursor cursor(text);
  std::string_view word;
  // Once the text runs out every further word is empty, so stop there
  // rather than counting up to a large n.
  for (int i = 0; i < n; ++i) {
    if (!cursor.Next(word)) return {};
  }
  return std::string(word);
}

int CountWords(std::string_view text) {
  std::string_view t = TrimAscii(text);
  // Every rest is a suffix of a right-trimmed text, so a non-empty rest
  // always holds one more word.
  WordCursor cursor(t);
  std::string_view word;
  int count = 0;
  while (cursor.Next(word)) ++count;
  return count;
}

std::vector<std::string_view> SplitIntoWords(std::string_view text) {
  WordCursor cursor(text);
  std::vector<std::string_view> words;
  std::string_view word;
  while (cursor.Next(word)) words.push_back(word);
  return words;
}

std::string GetTextBeforeChar(std::string_view text, char c) {
  std::string_view t = TrimLeftAscii(text);
  std::size_t pos = t.find(c);
  if (pos == std::string_view::npos) return std::string(t);
  return std::string(TrimLeftAscii(t.substr(0, pos)));
}

std::string GetTextAfterChar(std::string_view text, char c) {
  std::string_view t = TrimLeftAscii(text);
  std::size_t pos = t.find(c);
  if (pos == std::string_view::npos) return {};
  return std::string(TrimLeftAscii(t.substr(pos + 1)));
}

std::string GetBracketedText(std::string_view text) {
  std::string_view t = TrimAscii(text);
  if (t.size() <= 1 || t.front() != '[' || t.back() != ']') return {};
  return std::string(t.substr(1, t.size() - 2));
}

int CountChar(std::string_view text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

void AssignString(std::string& target, std::string_view source) {
  target.assign(source);
}

void AssignText(std::string& target, std::string_view source) {
  target.assign(source);
}

TextTable NewTextTable(int count) {
  if (count <= 0) return {};
  try {
    return TextTable(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return {};
  } catch (const std::length_error&) {
    return {};
  }
}

namespace {

// Character classes of the field splitter, one bit per stop set. A table
// rather than set searches: whole model libraries go through here.
enum FieldClass : unsigned char {
  kWordEnd = 1,        // ends a plain field
  kGroupEnd = 2,       // ends a bracketed or braced field
  kSeparator = 4,      // skipped between fields
  kLastGroupStop = 8,  // ends the group part of the last field
  kLastStop = 16,      // ends the last field
};

class FieldClassTable {
 public:
  FieldClassTable() {
    for (unsigned char c : std::string_view(" \t()=")) classes_[c] |= kWordEnd;
    for (unsigned char c : std::string_view("]}\"")) classes_[c] |= kGroupEnd;
    // A quote opens a quoted field; only the closing one is passed over.
    for (unsigned char c : std::string_view(" \t()=]}")) classes_[c] |= kSeparator;
    for (unsigned char c : std::string_view("}]\"'")) classes_[c] |= kLastGroupStop;
    for (unsigned char c : std::string_view("()")) classes_[c] |= kLastStop;
    for (int c = 128; c < 256; ++c) classes_[c] |= kLastGroupStop | kLastStop;
  }
  bool Is(char c, FieldClass set) const { return (classes_[static_cast<unsigned char>(c)] & set) != 0; }

 private:
  unsigned char classes_[256] = {};
};

const FieldClassTable& FieldClasses() {
  static const FieldClassTable kClasses;
  return kClasses;
}

}  // namespace

FieldSplitter::FieldSplitter(std::string_view text) : text_(text) {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

std::string FieldSplitter::Next() {
  const FieldClassTable& classes = FieldClasses();
  const std::size_t len = text_.size();
  const std::size_t start = pos_;
  std::string field;
  if (group_ == 0) {
    while (pos_ < len && !classes.Is(text_[pos_], kWordEnd)) ++pos_;
    field.assign(text_.substr(start, pos_ - start));
  } else if (group_ == '"') {
    // A quoted text keeps its quotes and whatever stands between them; one
    // never closed stays as written, so a damaged card is not mended
    // silently.
    ++pos_;
    while (pos_ < len && text_[pos_] != '"') ++pos_;
    if (pos_ < len) ++pos_;
    field.assign(text_.substr(start, pos_ - start));
  } else {
    // pos_ is on the opening character, which is no group end, so it
    // becomes the field's first character.
    while (pos_ < len && !classes.Is(text_[pos_], kGroupEnd)) ++pos_;
    field.assign(text_.substr(start, pos_ - start));
    field.push_back(group_ == '[' ? ']' : '}');
  }
  assigned_ = false;
  while (pos_ < len && classes.Is(text_[pos_], kSeparator)) {
    if (text_[pos_] == '=') assigned_ = true;
    ++pos_;
  }
  group_ = (pos_ < len && (text_[pos_] == '[' || text_[pos_] == '{' || text_[pos_] == '"')) ? text_[pos_] : 0;
  return field;
}

std::string FieldSplitter::Rest() {
  const FieldClassTable& classes = FieldClasses();
  const std::size_t len = text_.size();
  const std::size_t start = pos_;
  if (group_ != 0) {
    if (group_ == '"') ++pos_;
    while (pos_ < len && !classes.Is(text_[pos_], kLastGroupStop)) ++pos_;
  }
  while (pos_ < len && !classes.Is(text_[pos_], kLastStop)) ++pos_;
  std::string last(text_.substr(start, pos_ - start));
  pos_ = len;
  group_ = 0;
  return last;
}

bool SplitFields(TextTable& table, int n) {
  if (n <= 0 || table.size() < static_cast<std::size_t>(n) + 1) return false;
  // Slot 0 is only read; the slots written are other strings.
  FieldSplitter splitter(table[0]);
  for (int slot = 1; slot < n; ++slot) table[static_cast<std::size_t>(slot)] = splitter.Next();
  table[static_cast<std::size_t>(n)] = splitter.Rest();
  return true;
}

std::string ConvertHierarchicalSignalName(std::string_view name) {
  std::string s(name);
  if (s.find(':') == std::string::npos) return s;

  if (s.front() == 'V') {
    ReplaceAll(s, "V(", "X");
    RemoveAll(s, ')');
  } else if (s.front() == 'v') {
    ReplaceAll(s, "v:", "X");
  }
  ReplaceAll(s, ":", ":X");

  if (s.find('!') == std::string::npos) {
    // The last element is the node itself, not a subcircuit instance.
    std::size_t lastX = s.rfind('X');
    if (lastX != std::string::npos) s.erase(lastX, 1);
    ReplaceAll(s, ":Xx", ":X");
    return s;
  }

  ReplaceAll(s, ":Xx", ":X");
  if (s.find("X!") != std::string::npos) {
    ReplaceAll(s, "X!", "Pin");
  } else if (s.find("v!") != std::string::npos) {
    const std::size_t colon = s.find(':');
    if (colon != std::string::npos) {
      const std::string head = "Pin" + SafeSubstr(s.substr(0, colon), 2);
      const std::string rest = s.substr(colon + 1);
      const std::size_t restLastColon = rest.rfind(':');
      const std::string afterLast =
          restLastColon == std::string::npos ? rest
                                             : rest.substr(restLastColon + 1);
      const std::size_t lastBracket = afterLast.find('[');
      const std::string last = lastBracket == std::string::npos
                                   ? std::string()
                                   : afterLast.substr(0, lastBracket);
      const std::size_t restBracket = rest.find('[');
      const std::string tail =
          restBracket == std::string::npos ? rest : rest.substr(restBracket);
      const std::string path = restLastColon == std::string::npos
                                   ? std::string()
                                   : rest.substr(0, restLastColon);
      s = last;
      if (!path.empty()) s += ":" + path;
      s += ":" + head + tail;
      ReplaceAll(s, ":Xx", ":X");
    }
  }
  return s;
}
