/*
 * Builds a page's widgets from a PageFormTable, so that such a page needs no form class of its
 * own. BuildPageForm stacks one holder per group from top to bottom, and AddRow fills the holder's
 * four-column grid, one line per row. Controls get an object name made of their kind and id, by
 * which they can be found later. Each widget below the form has a Qt parent within it, so the
 * returned pointer owns the whole tree.
 */
#include "dialogs/ui/page_form_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/colour_swatch_delegate.h"

namespace vel {

namespace {

// Prefix "edit" and id 1061 give "edit_1061". Both list kinds share the prefix "list", and a note
// uses "caption" just as a field's captionId does, so those ids must differ within one page.
QString Name(const char* prefix, int id) { return QString("%1_%2").arg(prefix).arg(id); }

// One row into `grid` at `line`: caption in column 0, the control in 1,
// "Visible" in 2, the unit in 3.
void AddRow(QGridLayout& grid, int line, const FormRow& row, QWidget& parent) {
  const QString caption = QString::fromUtf8(row.caption != nullptr ? row.caption : "");
  switch (row.kind) {
    case FormRowKind::kField:
    case FormRowKind::kReadOnly: {
      auto* label = new QLabel(caption, &parent);
      if (row.captionId != 0) label->setObjectName(Name("caption", row.captionId));
      grid.addWidget(label, line, 0);
      auto* edit = new QLineEdit(&parent);
      edit->setObjectName(Name("edit", row.id));
      edit->setReadOnly(row.kind == FormRowKind::kReadOnly);
      label->setBuddy(edit);
      grid.addWidget(edit, line, 1);
      break;
    }
    case FormRowKind::kCheck: {
      auto* check = new QCheckBox(caption, &parent);
      check->setObjectName(Name("check", row.id));
      // Covers columns 0 and 1 only, which leaves 2 and 3 free for the "Visible" box and the unit.
      grid.addWidget(check, line, 0, 1, 2);
      break;
    }
    case FormRowKind::kRadio: {
      auto* radio = new QRadioButton(caption, &parent);
      radio->setObjectName(Name("radio", row.id));
      grid.addWidget(radio, line, 0, 1, 2);
      break;
    }
    case FormRowKind::kButton: {
      auto* button = new QPushButton(caption, &parent);
      button->setObjectName(Name("button", row.id));
      grid.addWidget(button, line, 1);
      break;
    }
    case FormRowKind::kNote: {
      auto* note = new QLabel(caption, &parent);
      if (row.id != 0) note->setObjectName(Name("caption", row.id));
      // Takes all four columns, as the lists, combo and text do, so a row of these kinds should
      // carry no checkId or unit: those would land in the same cells.
      grid.addWidget(note, line, 0, 1, 4);
      break;
    }
    case FormRowKind::kList: {
      auto* list = new QTreeWidget(&parent);
      list->setObjectName(Name("list", row.id));
      list->setRootIsDecorated(false);
      list->setUniformRowHeights(true);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setAllColumnsShowFocus(true);
      grid.addWidget(list, line, 0, 1, 4);
      break;
    }
    case FormRowKind::kColourList: {
      auto* list = new QTreeWidget(&parent);
      list->setObjectName(Name("list", row.id));
      list->setRootIsDecorated(false);
      list->setHeaderHidden(true);
      list->setUniformRowHeights(true);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      // setItemDelegate takes no ownership, so the list is made the delegate's parent and deletes
      // it.
      list->setItemDelegate(new ColourSwatchDelegate(list));
      grid.addWidget(list, line, 0, 1, 4);
      break;
    }
    case FormRowKind::kCombo: {
      auto* combo = new QComboBox(&parent);
      combo->setObjectName(Name("combo", row.id));
      combo->setEditable(row.editable);
      // A typed text is the page's to read, never a new entry of the list.
      combo->setInsertPolicy(QComboBox::NoInsert);
      grid.addWidget(combo, line, 0, 1, 4);
      break;
    }
    case FormRowKind::kText: {
      auto* text = new QPlainTextEdit(&parent);
      text->setObjectName(Name("text", row.id));
      text->setLineWrapMode(QPlainTextEdit::NoWrap);
      grid.addWidget(text, line, 0, 1, 4);
      break;
    }
  }
  if (row.checkId != 0) {
    auto* visible = new QCheckBox(QStringLiteral("Visible"), &parent);
    visible->setObjectName(Name("visible", row.checkId));
    grid.addWidget(visible, line, 2);
  }
  // Either one is enough: unitId alone gives an empty, named label for the page to fill, unit
  // alone a fixed text without a name.
  if (row.unitId != 0 || row.unit != nullptr) {
    auto* unit = new QLabel(QString::fromUtf8(row.unit != nullptr ? row.unit : ""), &parent);
    if (row.unitId != 0) unit->setObjectName(Name("unit", row.unitId));
    grid.addWidget(unit, line, 3);
  }
}

}  // namespace

std::unique_ptr<QWidget> BuildPageForm(const PageFormTable& table) {
  auto form = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(form.get());
  for (const FormGroup& group : table.groups) {
    QWidget* holder = form.get();
    // Radio buttons exclude each other among the children of one parent, so a holder per group
    // keeps the groups independent, with or without a title.
    if (group.title != nullptr) holder = new QGroupBox(QString::fromUtf8(group.title), form.get());
    else holder = new QWidget(form.get());
    auto* grid = new QGridLayout(holder);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const FormRow& row : group.rows) AddRow(*grid, line++, row, *holder);
    layout->addWidget(holder);
  }
  // Takes up the spare height, so the groups stay together at the top.
  layout->addStretch(1);
  return form;
}

}  // namespace vel
