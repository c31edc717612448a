#include "simulation/setup/ui/setup_page_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/qt_property_sheet.h"
#include "simulation/setup/simulation_setup.h"

namespace {

// The sheet hears of a list's selection through its clicks; a row chosen
// with the keyboard is told the same way, so buttons acting on "the
// selected entry" act on the one the user sees selected.
class SetupListBox final : public QTreeWidget {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after != nullptr && after != before && after->isSelected()) Q_EMIT itemClicked(after, 0);
  }
};

// A list box is a list view of one column without headers.
QTreeWidget* MakeList(std::span<const TCListColumn> columns) {
  auto* list = new SetupListBox;
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setSectionsMovable(false);
  list->setHeaderHidden(columns.empty());
  if (columns.empty()) {
    list->setColumnCount(1);
    return list;
  }
  QStringList headers;
  for (const TCListColumn& column : columns) headers << QString::fromUtf8(column.Caption);
  list->setColumnCount(int(headers.size()));
  list->setHeaderLabels(headers);
  const QFontMetrics metrics(list->font());
  for (size_t i = 0; i < columns.size(); ++i) {
    const double width = metrics.horizontalAdvance(QString::fromUtf8(columns[i].WidthText)) * columns[i].WidthFactor;
    list->setColumnWidth(int(i), int(width));
  }
  return list;
}

}  // namespace

std::unique_ptr<QWidget> MakeSetupPageForm(std::span<const TCControlRow> table) {
  // The worst-case page alone holds some seventy controls: every page
  // scrolls rather than growing the sheet past the screen.
  auto scroll = std::make_unique<QScrollArea>();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* form = new QFormLayout(content);
  // The radios of a group share a row of their own, which makes them one
  // exclusive group.
  QHash<int, QHBoxLayout*> groups;
  for (const TCControlRow& row : table) {
    const QString caption = QString::fromUtf8(row.Caption);
    QWidget* control = nullptr;
    switch (row.Kind) {
      case TCControlKind::kEdit:
        control = new QLineEdit;
        form->addRow(caption, control);
        break;
      case TCControlKind::kCheck:
        control = new QCheckBox(caption);
        form->addRow(control);
        break;
      case TCControlKind::kRadio: {
        control = new QRadioButton(caption);
        QHBoxLayout*& group = groups[row.Group];
        if (group == nullptr) {
          auto* holder = new QWidget;
          group = new QHBoxLayout(holder);
          group->setContentsMargins(0, 0, 0, 0);
          form->addRow(holder);
        }
        group->addWidget(control);
        break;
      }
      case TCControlKind::kCombo: {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        form->addRow(caption, combo);
        control = combo;
        break;
      }
      case TCControlKind::kList:
        control = MakeList({});
        form->addRow(caption, control);
        break;
      case TCControlKind::kListView:
        control = MakeList(row.Columns);
        form->addRow(caption, control);
        break;
      case TCControlKind::kButton:
        control = new QPushButton(caption);
        form->addRow(control);
        break;
      case TCControlKind::kLabel: {
        auto* label = new QLabel(caption);
        label->setWordWrap(true);
        form->addRow(label);
        control = label;
        break;
      }
    }
    if (row.Id != 0) control->setObjectName(QStringLiteral("setup_%1").arg(row.Id));
  }
  scroll->setWidget(content);
  return scroll;
}

void RegisterSimulationSetupForms() {
  int32_t unused = 0;
  TCSimulationSetup sheet(unused);
  for (size_t tab = 0; tab < TCSimulationSetup::kTabCount; ++tab) {
    const TCSetupPage& page = sheet.Page(tab);
    // The tables are the pages' constant data: the span outlives the sheet.
    const std::span<const TCControlRow> table = page.ControlTable();
    vel::RegisterPageForm(page.GetTemplateId(), [table] { return MakeSetupPageForm(table); });
  }
}
