/*
 * Shows the sheet's pages as Qt widgets built from each page's control table. The pages know only
 * their control states: a user action copies the tab's widgets into those states, lets the page
 * react, and copies the states back. While copying back, syncing_ and signal blockers keep the
 * program's own changes from being taken for user input. shownTab_ names the page whose edits
 * count, and it moves only after the sheet has accepted the change. refusedEdit_ remembers a field
 * just rejected, so that OK does not repeat the refusal.
 */
#include "simulation/setup/ui/qt_setup_sheet_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Whether a widget already shows `items`: a list refilled with as many
// entries (another component's parameters) must not keep the old names.
template <class TextAt>
bool SameItems(const std::vector<std::string>& items, TextAt textAt, int count) {
  // The count is compared first, so textAt is never asked for an entry the widget lacks.
  if (count != static_cast<int>(items.size())) return false;
  for (int i = 0; i < count; ++i) {
    if (textAt(i) != FromUtf8(items[static_cast<size_t>(i)])) return false;
  }
  return true;
}

// A report-style list view: its headers and widths come with the page's
// controls, so they are set on the first showing.
void ShowListView(QTreeWidget& view, const TCControlState& state) {
  // Headers and widths are set only when the column count changes, so widths the user has dragged
  // survive later refreshes.
  if (view.columnCount() != static_cast<int>(state.Columns.size()) && !state.Columns.empty()) {
    QStringList headers;
    for (const TCListColumn& column : state.Columns) headers.push_back(FromUtf8(column.Caption));
    view.setColumnCount(static_cast<int>(state.Columns.size()));
    view.setHeaderLabels(headers);
    const QFontMetrics metrics(view.font());
    for (size_t i = 0; i < state.Columns.size(); ++i) {
      const TCListColumn& column = state.Columns[i];
      // A width is the sample text's pixel width times its factor: a text 30 pixels wide with
      // factor 2.0 gives 60.
      view.setColumnWidth(static_cast<int>(i),
                          static_cast<int>(metrics.horizontalAdvance(FromUtf8(column.WidthText)) *
                                           column.WidthFactor));
    }
  }
  // Existing items are reused and only the difference in number is removed or added.
  // takeTopLevelItem hands the item over to the caller, which is why it is deleted here.
  const int rows = static_cast<int>(state.Rows.size());
  while (view.topLevelItemCount() > rows) delete view.takeTopLevelItem(view.topLevelItemCount() - 1);
  QList<QTreeWidgetItem*> added;
  for (int row = view.topLevelItemCount(); row < rows; ++row) added.push_back(new QTreeWidgetItem);
  view.addTopLevelItems(added);
  for (int row = 0; row < rows; ++row) {
    QTreeWidgetItem* item = view.topLevelItem(row);
    const std::vector<std::string>& cells = state.Rows[static_cast<size_t>(row)];
    for (int column = 0; column < view.columnCount(); ++column) {
      // A row with fewer cells than columns gets blanks, or a reused item would keep text from its
      // former row.
      const QString text = static_cast<size_t>(column) < cells.size()
                               ? FromUtf8(cells[static_cast<size_t>(column)]) : QString();
      if (item->text(column) != text) item->setText(column, text);
    }
  }
  // A selection outside the rows, such as -1, becomes no current item and clears the highlight.
  QTreeWidgetItem* current = state.Selection >= 0 && state.Selection < rows
                                 ? view.topLevelItem(state.Selection) : nullptr;
  view.setCurrentItem(current);
  if (current == nullptr) view.clearSelection();
}

}  // namespace

// Builds every tab up front but fills only the active one; the others are filled when they are
// first shown.
TCQtSetupSheetDialog::TCQtSetupSheetDialog(TCSimulationSetup& sheet, QWidget* parent)
    : QDialog(parent), sheet_(sheet), pages_(TCSimulationSetup::kTabCount) {
  setWindowTitle(QString::fromLatin1(TCSimulationSetup::Caption()));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  for (size_t tab = 0; tab < TCSimulationSetup::kTabCount; ++tab) {
    // The worst-case page alone holds some seventy controls: every page
    // scrolls rather than growing the sheet past the screen.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(BuildTab(tab));
    tabs_->addTab(scroll, FromUtf8(sheet_.Page(tab).Caption()));
  }
  shownTab_ = static_cast<int>(sheet_.ActiveTab());
  tabs_->setCurrentIndex(shownTab_);
  ControlsToWidgets(sheet_.ActiveTab());
  // Connected after the starting tab is set, so that choosing it does not run OnTabChange.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { OnTabChange(index); });
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Creates the widgets of one page in table order and registers them by control id. It sets no
// values; ControlsToWidgets does that. The handlers capture the tab and id by value and look
// widgets up when they fire, so a radio can reach peers built after it.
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
        connect(edit, &QLineEdit::editingFinished, this, [this, tab, id] { OnEditLeft(tab, id); });
        form->addRow(caption, edit);
        control = edit;
        break;
      }
      case TCControlKind::kCheck: {
        auto* box = new QCheckBox(caption);
        // The clicked signal comes from user action and not from setChecked, so refreshing the box
        // sends no command.
        connect(box, &QCheckBox::clicked, this, [this, tab, id] { OnControlCommand(tab, id); });
        form->addRow(box);
        control = box;
        break;
      }
      case TCControlKind::kRadio: {
        // Grouped by hand: a group may show no radio checked.
        auto* radio = new QRadioButton(caption);
        // With automatic exclusion on, Qt would treat sibling radios as one group and would not
        // let the checked one be cleared.
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, [this, tab, id, group = row.Group] {
          for (const TCControlRow& other : sheet_.Page(tab).ControlTable()) {
            if (other.Kind == TCControlKind::kRadio && other.Group == group && other.Id != id) {
              static_cast<QRadioButton*>(pages_[tab].widgets.value(other.Id))->setChecked(false);
            }
          }
          // Without automatic exclusion, a second click on a checked radio turns it off, so it is
          // switched on again before the page is told.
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
        // Text typed into the combo stays in its edit field; Return does not add it to the list,
        // which belongs to the page.
        combo->setInsertPolicy(QComboBox::NoInsert);
        connect(combo, &QComboBox::activated, this, [this, tab, id] { OnControlCommand(tab, id); });
        form->addRow(caption, combo);
        control = combo;
        break;
      }
      case TCControlKind::kList: {
        auto* list = new QListWidget;
        // This signal also fires when the program moves the row, hence the syncing_ test.
        connect(list, &QListWidget::currentRowChanged, this, [this, tab, id] {
          if (!syncing_) OnControlCommand(tab, id);
        });
        form->addRow(caption, list);
        control = list;
        break;
      }
      case TCControlKind::kListView: {
        auto* view = new QTreeWidget;
        view->setRootIsDecorated(false);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->header()->setSectionsMovable(false);
        // Reports clicks rather than changes of the current item, so clicking the row already
        // selected reaches the page as well.
        connect(view, &QTreeWidget::itemClicked, this, [this, tab, id] {
          if (!syncing_) OnControlCommand(tab, id);
        });
        form->addRow(caption, view);
        control = view;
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
        // A label with an id is registered so that the page can replace its text later; one with
        // id 0 remains fixed.
        control = id != 0 ? label : nullptr;
        break;
      }
    }
    if (control != nullptr && id != 0) built.widgets.insert(id, control);
  }
  return widget;
}

QWidget* TCQtSetupSheetDialog::ControlWidget(size_t tab, int id) const {
  // An unknown id gives null as well, which callers use when no field is to be focused.
  return tab < pages_.size() ? pages_[tab].widgets.value(id) : nullptr;
}

// Copies what the user sees into the page's control states. Check boxes and radios share the
// checkable-button branch; push buttons and labels have nothing to read.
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
      // The index counts only while the text still matches its entry. If "V2" was chosen and the
      // user then types "V3", the state holds the text "V3" with selection -1.
      state.Selection = combo->currentIndex() >= 0 && combo->currentText() == combo->itemText(combo->currentIndex())
                            ? combo->currentIndex() : -1;
    } else if (auto* list = qobject_cast<QListWidget*>(it.value())) {
      state.Selection = list->currentRow();
    } else if (auto* view = qobject_cast<QTreeWidget*>(it.value())) {
      state.Selection = view->currentItem() != nullptr
                            ? view->indexOfTopLevelItem(view->currentItem()) : -1;
    }
  }
}

// Copies the page's control states into the widgets. A widget whose control has no state yet is
// left as it was built.
void TCQtSetupSheetDialog::ControlsToWidgets(size_t tab) {
  syncing_ = true;
  TCSetupControls& controls = sheet_.Page(tab).Controls();
  for (auto it = pages_[tab].widgets.cbegin(); it != pages_[tab].widgets.cend(); ++it) {
    const TCControlState* state = controls.Find(it.key());
    if (state == nullptr) continue;
    QSignalBlocker blocker(it.value());
    it.value()->setEnabled(state->Enabled);
    if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
      edit->setReadOnly(state->ReadOnly);
      // setText would reset the cursor and the modified mark even for equal text, and OnEditLeft
      // depends on that mark.
      if (edit->text() != FromUtf8(state->Text)) edit->setText(FromUtf8(state->Text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(it.value());
               button != nullptr && button->isCheckable()) {
      button->setChecked(state->Checked != 0);
    } else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
      // An unchanged list is kept, which avoids rebuilding the combo after every command.
      if (!SameItems(state->Items, [combo](int i) { return combo->itemText(i); }, combo->count())) {
        QStringList items;
        items.reserve(qsizetype(state->Items.size()));
        for (const std::string& item : state->Items) items.push_back(FromUtf8(item));
        combo->clear();
        combo->addItems(items);
      }
      combo->setCurrentIndex(state->Selection);
      // Has to follow setCurrentIndex, which replaces the edit text with the entry's text or, for
      // -1, empties it.
      combo->setEditText(FromUtf8(state->Text));
    } else if (auto* list = qobject_cast<QListWidget*>(it.value())) {
      if (!SameItems(state->Items, [list](int i) { return list->item(i)->text(); }, list->count())) {
        QStringList items;
        items.reserve(qsizetype(state->Items.size()));
        for (const std::string& item : state->Items) items.push_back(FromUtf8(item));
        list->clear();
        list->addItems(items);
      }
      list->setCurrentRow(state->Selection);
    } else if (auto* view = qobject_cast<QTreeWidget*>(it.value())) {
      ShowListView(*view, *state);
    } else if (auto* label = qobject_cast<QLabel*>(it.value())) {
      // An empty state text leaves the caption from the control table in place.
      if (!state->Text.empty()) label->setText(FromUtf8(state->Text));
    }
  }
  syncing_ = false;
}

// Qt has already switched tabs when this runs, so the page being left is read through shownTab_.
// If the sheet refuses the change, the old tab is restored with signals blocked, which keeps this
// handler from running again.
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

// One full round for a user action: the page sees all of the tab's current values, not just the
// control used, and its changes to any of them are shown afterwards.
void TCQtSetupSheetDialog::OnControlCommand(size_t tab, int id) {
  if (syncing_) return;
  WidgetsToControls(tab);
  sheet_.Page(tab).OnCommand(id);
  ControlsToWidgets(tab);
}

void TCQtSetupSheetDialog::OnEditLeft(size_t tab, int id) {
  // Edits on a page that is not the shown one are ignored; OnTabChange reads the page being left
  // as a whole.
  if (syncing_ || static_cast<int>(tab) != shownTab_) return;
  // Every Return and every focus change ends an edit: only a text changed
  // since the page last heard of it is handed over, so an unchanged value
  // is not read (and, when bad, not refused) again.
  auto* edit = qobject_cast<QLineEdit*>(ControlWidget(tab, id));
  if (edit == nullptr || !edit->isModified()) return;
  // Cleared before the page is told, so another end-of-edit signal raised during OnKillFocus finds
  // nothing new to report.
  edit->setModified(false);
  WidgetsToControls(tab);
  TCSetupControls& controls = sheet_.Page(tab).Controls();
  // Zeroed first, so that finding this id there afterwards means the page asked for the focus back
  // during this very call. Any other result forgets an earlier refusal.
  controls.FocusId = 0;
  sheet_.Page(tab).OnKillFocus(id);
  refusedEdit_ = controls.FocusId == id ? edit : nullptr;
  ControlsToWidgets(tab);
}

// Closes the dialog only when the sheet accepts OK. The shown tab is read first, since a value
// still being typed may not have reached its page.
void TCQtSetupSheetDialog::accept() {
  const size_t tab = static_cast<size_t>(shownTab_);
  // The value the page has just refused, unchanged since: the user was
  // told, and OK (often the same Return) keeps the dialog open without
  // telling again.
  if (refusedEdit_ != nullptr && !refusedEdit_->isModified()) {
    refusedEdit_->setFocus();
    return;
  }
  // Reached when nothing was refused or the refused text has been changed since, so the value gets
  // a fresh check.
  refusedEdit_ = nullptr;
  WidgetsToControls(tab);
  if (!sheet_.PressOK()) {
    // The page names the field to correct through FocusId; the dialog stays open with the user's
    // input intact.
    if (QWidget* field = ControlWidget(tab, sheet_.Page(tab).Controls().FocusId)) field->setFocus();
    return;
  }
  QDialog::accept();
}
