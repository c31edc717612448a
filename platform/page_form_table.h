#pragma once
// A page's form as a table: group boxes of rows, each row one caption
// with its control and, beside it, an optional "Visible" box and unit
// label. Plain data, so that a page's logic may own its table; the Qt
// sheet host's builder (platform/qt/page_form_builder.h) makes the widgets
// it finds by id ("edit_1061", "check_1064", "list_1189", ...).

#include <span>
#include <string>
#include <vector>

namespace vel {

enum class FormRowKind {
  kField,     // caption, one-line edit
  kReadOnly,  // caption, one-line edit the user cannot type into
  kCheck,     // a check box with its own caption
  kRadio,     // a radio button; the buttons of one group box are exclusive
  kButton,
  kNote,      // a line of text, wrapped when it is longer than the page is wide
  kList,      // a report-style list
  kListBox,   // a list of plain entries: one column without a header
  kText,      // a multi-line edit
  kCombo,     // a drop-down list; `editable` lets the user type its text
  kColourList,  // a list whose rows ("#RRGGBB") are drawn as colour swatches
};

// One column of a report-style list: its header, and its width as a
// multiple of the list font's width of `widthText`.
struct FormColumn {
  const char* caption = "";
  const char* widthText = "";
  double widthFactor = 1.0;
};

struct FormRow {
  FormRowKind kind;
  const char* caption = nullptr;
  int id = 0;
  int checkId = 0;      // a "Visible" box beside the field
  int unitId = 0;       // a unit label beside the field, set by the page
  const char* unit = nullptr;  // a fixed unit text beside the field
  int captionId = 0;    // the caption is a label the page may set
  bool editable = false;  // a combo whose text the user may type
  // A list's columns, sized from the start; without them the page titles
  // its columns itself.
  std::span<const FormColumn> columns = {};
  // A field never narrower than this text: the longest text it is meant to
  // show whole (a value with its sign and scale, a file's path). Without
  // it the field takes what room the page leaves.
  const char* widthText = nullptr;
};

struct FormGroup {
  const char* title;  // null: rows without a box
  std::vector<FormRow> rows;
};

struct PageFormTable {
  int templateId;
  std::vector<FormGroup> groups;
  // A page of more rows than a screen holds scrolls inside its tab rather
  // than growing the sheet past the screen.
  bool scrolls = false;
};

// The headers of `columns`, for the page's own titling of its list.
std::vector<std::string> ColumnTitles(std::span<const FormColumn> columns);

}  // namespace vel
