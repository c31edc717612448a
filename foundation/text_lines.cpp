/*
 * Keeps a text and its lines in step. Storing rebuilds text from lines first, so a change made to
 * text alone is lost.
 */
#include "foundation/text_lines.h"

void TCTextLines::Join() {
  text.clear();
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
}

void TCTextLines::Split() {
  lines.clear();
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  // "a\n\nb" gives "a", "" and "b".
  if (!current.empty()) lines.push_back(std::move(current));
}

void TCTextLines::Store(vel::Archive& ar) {
  Join();
  ar << text;
}

void TCTextLines::Load(vel::Archive& ar) {
  ar >> text;
  Split();
}
