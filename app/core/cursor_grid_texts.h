#pragma once
// What the cursor pane shows for a floating-cursor record: its title, the
// category line, and the three caption/value rows of the two cursors and
// their difference, numbers as engineering values.

#include <array>
#include <string>
#include <utility>

class TCFloatingCursorData;

namespace vel {

struct CursorGridTexts {
  std::string title;     // "Run: " and the run's name
  std::string category;  // the read-out label and the signal's name
  std::array<std::pair<std::string, std::string>, 3> rows;
};

// The pane before any cursor was placed.
CursorGridTexts InitialCursorGridTexts();
CursorGridTexts MakeCursorGridTexts(const TCFloatingCursorData& cursor);

}  // namespace vel
