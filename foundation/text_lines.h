#pragma once
// A multi-line text kept both whole and as its lines, for the analysis
// setup's multi-line fields. Files hold only the whole text.

#include <string>
#include <vector>

#include "platform/archive.h"

class TCTextLines {
 public:
  void Copy(const TCTextLines& other) { *this = other; }
  // The text becomes every line followed by LF.
  void Join();
  // The lines become the text cut at each LF; a final LF adds no empty line.
  void Split();
  void Store(vel::Archive& ar);
  void Load(vel::Archive& ar);

  std::string text;
  std::vector<std::string> lines;
};
