#include "platform/qt/page_form_builder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/qt/colour_swatch_delegate.h"
#include "platform/qt/dialog_screen_fit.h"
#include "platform/qt/page_list_widget.h"
#include "platform/qt/qt_property_sheet.h"

namespace vel {

namespace {

QString ControlName(const char* prefix, int id) { return QString("%1_%2").arg(prefix).arg(id); }

// A list of the row's kind: a plain list box shows neither header nor
// columns of its own; given columns, the list is titled and sized from them.
PageListWidget* MakeFormList(const FormRow& row, QWidget& parent) {
  auto* list = new PageListWidget(&parent);
  list->setObjectName(ControlName("list", row.id));
  list->header()->setSectionsMovable(false);
  if (row.kind == FormRowKind::kColourList) {
    list->setHeaderHidden(true);
    list->setItemDelegate(new ColourSwatchDelegate(list));
    return list;
  }
  if (row.kind == FormRowKind::kListBox) {
    list->setHeaderHidden(true);
    list->setColumnCount(1);
    return list;
  }
  list->setAllColumnsShowFocus(true);
  if (row.columns.empty()) return list;
  QStringList headers;
  for (const FormColumn& column : row.columns) headers << QString::fromUtf8(column.caption);
  list->setColumnCount(int(headers.size()));
  list->setHeaderLabels(headers);
  const QFontMetrics metrics(list->font());
  for (size_t i = 0; i < row.columns.size(); ++i) {
    const FormColumn& column = row.columns[i];
    list->setColumnWidth(int(i), int(metrics.horizontalAdvance(QString::fromUtf8(column.widthText)) *
                                     column.widthFactor));
  }
  return list;
}

// The width `edit` needs to show `text` whole: the text, the edit's own
// margins inside its frame, and the frame.
int FieldWidthFor(const QLineEdit& edit, const char* text) {
  const QMargins margins = edit.textMargins();
  QStyleOptionFrame option;
  option.initFrom(&edit);
  const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  // QLineEdit keeps two pixels aside on each side of its text besides.
  constexpr int kInnerMargin = 2;
  return edit.fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + margins.left() + margins.right() +
         2 * (frame + kInnerMargin) + 2;
}

// One row into `grid` at `line`: caption in column 0, the control in 1,
// "Visible" in 2, the unit in 3.
void AddFormRow(QGridLayout& grid, int line, const FormRow& row, QWidget& parent) {
  const QString caption = QString::fromUtf8(row.caption != nullptr ? row.caption : "");
  switch (row.kind) {
    case FormRowKind::kField:
    case FormRowKind::kReadOnly: {
      auto* label = new QLabel(caption, &parent);
      if (row.captionId != 0) label->setObjectName(ControlName("caption", row.captionId));
      grid.addWidget(label, line, 0);
      auto* edit = new QLineEdit(&parent);
      edit->setObjectName(ControlName("edit", row.id));
      edit->setReadOnly(row.kind == FormRowKind::kReadOnly);
      if (row.widthText != nullptr) edit->setMinimumWidth(FieldWidthFor(*edit, row.widthText));
      label->setBuddy(edit);
      grid.addWidget(edit, line, 1);
      break;
    }
    case FormRowKind::kCheck: {
      auto* check = new QCheckBox(caption, &parent);
      check->setObjectName(ControlName("check", row.id));
      grid.addWidget(check, line, 0, 1, 2);
      break;
    }
    case FormRowKind::kRadio: {
      auto* radio = new QRadioButton(caption, &parent);
      radio->setObjectName(ControlName("radio", row.id));
      grid.addWidget(radio, line, 0, 1, 2);
      break;
    }
    case FormRowKind::kButton: {
      auto* button = new QPushButton(caption, &parent);
      button->setObjectName(ControlName("button", row.id));
      grid.addWidget(button, line, 1);
      break;
    }
    case FormRowKind::kNote: {
      auto* note = new QLabel(caption, &parent);
      note->setWordWrap(true);
      if (row.id != 0) note->setObjectName(ControlName("caption", row.id));
      grid.addWidget(note, line, 0, 1, 4);
      break;
    }
    case FormRowKind::kList:
    case FormRowKind::kListBox:
    case FormRowKind::kColourList:
      grid.addWidget(MakeFormList(row, parent), line, 0, 1, 4);
      break;
    case FormRowKind::kCombo: {
      auto* combo = new QComboBox(&parent);
      combo->setObjectName(ControlName("combo", row.id));
      combo->setEditable(row.editable);
      // A typed text is the page's to read, never a new entry of the list.
      combo->setInsertPolicy(QComboBox::NoInsert);
      grid.addWidget(combo, line, 0, 1, 4);
      break;
    }
    case FormRowKind::kText: {
      auto* text = new QPlainTextEdit(&parent);
      text->setObjectName(ControlName("text", row.id));
      text->setLineWrapMode(QPlainTextEdit::NoWrap);
      grid.addWidget(text, line, 0, 1, 4);
      break;
    }
  }
  if (row.checkId != 0) {
    auto* visible = new QCheckBox(QStringLiteral("Visible"), &parent);
    visible->setObjectName(ControlName("visible", row.checkId));
    grid.addWidget(visible, line, 2);
  }
  if (row.unitId != 0 || row.unit != nullptr) {
    auto* unit = new QLabel(QString::fromUtf8(row.unit != nullptr ? row.unit : ""), &parent);
    if (row.unitId != 0) unit->setObjectName(ControlName("unit", row.unitId));
    grid.addWidget(unit, line, 3);
  }
}

// The groups one below the other; a page taller than a sheet's page may
// be on the smallest screen goes on in further columns beside the first,
// as far as the width allows, so that the page scrolls as little as it can.
void LayOutGroups(QWidget& form, const std::vector<QWidget*>& holders) {
  int total = 0;
  int widest = 0;
  for (QWidget* holder : holders) {
    total += holder->sizeHint().height();
    widest = std::max(widest, holder->sizeHint().width());
  }
  const QSize room = PageSizeLimit();
  int columns = 1;
  while (total / columns > room.height() && widest * (columns + 1) <= room.width()) ++columns;
  auto* row = new QHBoxLayout(&form);
  const int perColumn = (total + columns - 1) / columns;
  QVBoxLayout* column = nullptr;
  int filled = 0;
  for (QWidget* holder : holders) {
    const int height = holder->sizeHint().height();
    // A new column once this one holds its share (the last takes the rest).
    if (column == nullptr || (filled > 0 && filled + height / 2 > perColumn && row->count() < columns)) {
      if (column != nullptr) column->addStretch(1);
      column = new QVBoxLayout();
      row->addLayout(column, 1);
      filled = 0;
    }
    column->addWidget(holder);
    filled += height;
  }
  if (column == nullptr) {
    column = new QVBoxLayout();
    row->addLayout(column, 1);
  }
  column->addStretch(1);
}

}  // namespace

std::unique_ptr<QWidget> BuildPageForm(const PageFormTable& table) {
  auto form = std::make_unique<QWidget>();
  std::vector<QWidget*> holders;
  for (const FormGroup& group : table.groups) {
    QWidget* holder = nullptr;
    if (group.title != nullptr) holder = new QGroupBox(QString::fromUtf8(group.title), form.get());
    else holder = new QWidget(form.get());
    auto* grid = new QGridLayout(holder);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const FormRow& row : group.rows) AddFormRow(*grid, line++, row, *holder);
    holders.push_back(holder);
  }
  LayOutGroups(*form, holders);
  if (!table.scrolls) return form;
  // The page scrolls rather than squeezing its lists to a few rows: each
  // list keeps at least the usual height of a list view (its size hint,
  // not the height of its rows, which it has none of yet).
  for (QTreeWidget* list : form->findChildren<QTreeWidget*>()) list->setMinimumHeight(list->sizeHint().height());
  auto scroll = std::make_unique<QScrollArea>();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area owns the form from here on.
  scroll->setWidget(form.release());
  return scroll;
}

void RegisterPageFormTable(const PageFormTable& table) {
  RegisterPageForm(table.templateId, [&table] { return BuildPageForm(table); });
}

}  // namespace vel
