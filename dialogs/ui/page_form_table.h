#pragma once
// A page's form as a table: group boxes of rows, each row one caption
// with its control and, beside it, an optional "Visible" box and unit
// label. The builder turns a table into the widgets the Qt sheet host
// finds by id ("edit_1061", "check_1064", "list_1189", ...).

#include <QWidget>
#include <memory>
#include <vector>

namespace vel {

enum class FormRowKind {
  kField,     // caption, one-line edit
  kReadOnly,  // caption, one-line edit the user cannot type into
  kCheck,     // a check box with its own caption
  kRadio,     // a radio button; the buttons of one group box are exclusive
  kButton,
  kNote,      // a line of text
  kList,      // a report-style list
  kText,      // a multi-line edit
  kCombo,     // a drop-down list; `editable` lets the user type its text
  kColourList,  // a list whose rows ("#RRGGBB") are drawn as colour swatches
};

struct FormRow {
  FormRowKind kind;
  const char* caption;
  int id = 0;
  int checkId = 0;      // a "Visible" box beside the field
  int unitId = 0;       // a unit label beside the field, set by the page
  const char* unit = nullptr;  // a fixed unit text beside the field
  int captionId = 0;    // the caption is a label the page may set
  bool editable = false;  // a combo whose text the user may type
};

struct FormGroup {
  const char* title;  // null: rows without a box
  std::vector<FormRow> rows;
};

struct PageFormTable {
  int templateId;
  std::vector<FormGroup> groups;
};

std::unique_ptr<QWidget> BuildPageForm(const PageFormTable& table);

// The tables of the pages built from tables, each registered with the Qt
// sheet host under its template id.
const std::vector<PageFormTable>& ComponentPageFormTables();

}  // namespace vel
