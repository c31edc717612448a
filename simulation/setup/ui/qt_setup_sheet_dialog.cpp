#include "simulation/setup/ui/qt_setup_sheet_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

TCQtSetupSheetDialog::TCQtSetupSheetDialog(TCSimulationSetup& sheet, QWidget* parent)
    : QDialog(parent), sheet_(sheet), pages_(TCSimulationSetup::kTabCount) {
  setWindowTitle(QString::fromLatin1(TCSimulationSetup::Caption()));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  for (size_t tab = 0; tab < TCSimulationSetup::kTabCount; ++tab) {
    tabs_->addTab(BuildTab(tab), FromUtf8(sheet_.Page(tab).Caption()));
  }
  shownTab_ = static_cast<int>(sheet_.ActiveTab());
  tabs_->setCurrentIndex(shownTab_);
  ControlsToWidgets(sheet_.ActiveTab());
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { OnTabChange(index); });
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QWidget* TCQtSetupSheetDialog::BuildTab(size_t tab) {
  auto* widget = new QWidget;
  auto* form = new QFormLayout(widget);
  QHash<int, QButtonGroup*> groups;
  Tab& built = pages_[tab];
  for (const TCControlRow& row : sheet_.Page(tab).ControlTable()) {
    const QString caption = QString::fromUtf8(row.Caption);
    const int id = row.Id;
    QWidget* control = nullptr;
    switch (row.Kind) {
      case TCControlKind::kEdit: {
        auto* edit = new QLineEdit;
        form->addRow(caption, edit);
        control = edit;
        break;
      }
      case TCControlKind::kCheck: {
        auto* box = new QCheckBox(caption);
        connect(box, &QCheckBox::clicked, this, [this, tab, id] { OnControlCommand(tab, id); });
        form->addRow(box);
        control = box;
        break;
      }
      case TCControlKind::kRadio: {
        // Grouped by hand: a group may show no radio checked.
        auto* radio = new QRadioButton(caption);
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, [this, tab, id, group = row.Group] {
          for (const TCControlRow& other : sheet_.Page(tab).ControlTable()) {
            if (other.Kind == TCControlKind::kRadio && other.Group == group && other.Id != id) {
              static_cast<QRadioButton*>(pages_[tab].widgets.value(other.Id))->setChecked(false);
            }
          }
          static_cast<QRadioButton*>(pages_[tab].widgets.value(id))->setChecked(true);
          OnControlCommand(tab, id);
        });
        form->addRow(radio);
        control = radio;
        break;
      }
      case TCControlKind::kCombo: {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        connect(combo, &QComboBox::activated, this, [this, tab, id] { OnControlCommand(tab, id); });
        form->addRow(caption, combo);
        control = combo;
        break;
      }
      case TCControlKind::kList: {
        auto* list = new QListWidget;
        connect(list, &QListWidget::currentRowChanged, this, [this, tab, id] {
          if (!syncing_) OnControlCommand(tab, id);
        });
        form->addRow(caption, list);
        control = list;
        break;
      }
      case TCControlKind::kButton: {
        auto* button = new QPushButton(caption);
        connect(button, &QPushButton::clicked, this, [this, tab, id] { OnControlCommand(tab, id); });
        form->addRow(button);
        control = button;
        break;
      }
      case TCControlKind::kLabel: {
        auto* label = new QLabel(caption);
        label->setWordWrap(true);
        form->addRow(label);
        control = id != 0 ? label : nullptr;
        break;
      }
    }
    if (control != nullptr && id != 0) built.widgets.insert(id, control);
  }
  return widget;
}

QWidget* TCQtSetupSheetDialog::ControlWidget(size_t tab, int id) const {
  return tab < pages_.size() ? pages_[tab].widgets.value(id) : nullptr;
}

void TCQtSetupSheetDialog::WidgetsToControls(size_t tab) {
  TCSetupControls& controls = sheet_.Page(tab).Controls();
  for (auto it = pages_[tab].widgets.cbegin(); it != pages_[tab].widgets.cend(); ++it) {
    TCControlState& state = controls[it.key()];
    if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
      state.Text = edit->text().toStdString();
    } else if (auto* button = qobject_cast<QAbstractButton*>(it.value());
               button != nullptr && button->isCheckable()) {
      state.Checked = button->isChecked() ? 1 : 0;
    } else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
      state.Text = combo->currentText().toStdString();
      state.Selection = combo->currentIndex() >= 0 && combo->currentText() == combo->itemText(combo->currentIndex())
                            ? combo->currentIndex() : -1;
    } else if (auto* list = qobject_cast<QListWidget*>(it.value())) {
      state.Selection = list->currentRow();
    }
  }
}

void TCQtSetupSheetDialog::ControlsToWidgets(size_t tab) {
  syncing_ = true;
  TCSetupControls& controls = sheet_.Page(tab).Controls();
  for (auto it = pages_[tab].widgets.cbegin(); it != pages_[tab].widgets.cend(); ++it) {
    const TCControlState* state = controls.Find(it.key());
    if (state == nullptr) continue;
    QSignalBlocker blocker(it.value());
    if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
      edit->setText(FromUtf8(state->Text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(it.value());
               button != nullptr && button->isCheckable()) {
      button->setChecked(state->Checked != 0);
    } else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
      if (combo->count() != static_cast<int>(state->Items.size())) {
        QStringList items;
        items.reserve(qsizetype(state->Items.size()));
        for (const std::string& item : state->Items) items.push_back(FromUtf8(item));
        combo->clear();
        combo->addItems(items);
      }
      combo->setCurrentIndex(state->Selection);
      combo->setEditText(FromUtf8(state->Text));
    } else if (auto* list = qobject_cast<QListWidget*>(it.value())) {
      if (list->count() != static_cast<int>(state->Items.size())) {
        QStringList items;
        items.reserve(qsizetype(state->Items.size()));
        for (const std::string& item : state->Items) items.push_back(FromUtf8(item));
        list->clear();
        list->addItems(items);
      }
      list->setCurrentRow(state->Selection);
    } else if (auto* label = qobject_cast<QLabel*>(it.value())) {
      if (!state->Text.empty()) label->setText(FromUtf8(state->Text));
    }
  }
  syncing_ = false;
}

void TCQtSetupSheetDialog::OnTabChange(int index) {
  if (index == shownTab_ || index < 0) return;
  const size_t from = static_cast<size_t>(shownTab_);
  WidgetsToControls(from);
  if (!sheet_.SetActivePage(static_cast<size_t>(index))) {
    QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(shownTab_);
    if (QWidget* field = ControlWidget(from, sheet_.Page(from).Controls().FocusId)) field->setFocus();
    return;
  }
  shownTab_ = index;
  ControlsToWidgets(static_cast<size_t>(index));
}

void TCQtSetupSheetDialog::OnControlCommand(size_t tab, int id) {
  if (syncing_) return;
  WidgetsToControls(tab);
  sheet_.Page(tab).OnCommand(id);
  ControlsToWidgets(tab);
}

void TCQtSetupSheetDialog::accept() {
  const size_t tab = static_cast<size_t>(shownTab_);
  WidgetsToControls(tab);
  if (!sheet_.PressOK()) {
    if (QWidget* field = ControlWidget(tab, sheet_.Page(tab).Controls().FocusId)) field->setFocus();
    return;
  }
  QDialog::accept();
}
