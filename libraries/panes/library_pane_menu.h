#pragma once
// A row of a pane's pop-up menu: command id, menu text and status prompt.
// The panes' tables list their rows in menu order; the widgets build their
// menus from them.

#include <string_view>

struct LibraryPaneMenuRow {
  int id;
  std::string_view text;
  std::string_view prompt;
};
