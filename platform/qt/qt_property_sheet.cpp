#include "platform/qt/qt_property_sheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "platform/qt/colour_swatch_delegate.h"
#include "platform/qt/dialog_context_help.h"
#include "platform/qt/dialog_screen_fit.h"
#include "platform/ui_services.h"

namespace vel {

namespace {

// Tells its owner when the control it watches loses the keyboard focus.
class FocusOutNotice final : public QObject {
 public:
  // A text still being written ignores the focus a context menu or
  // another window takes for a moment.
  enum class Leaving { kAnyReason, kOnlyWithinTheWindow };

  FocusOutNotice(QObject* watched, std::function<void()> notice, Leaving leaving = Leaving::kAnyReason)
      : QObject(watched), notice_(std::move(notice)), leaving_(leaving) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut && IsNoticed(static_cast<QFocusEvent*>(event)->reason())) notice_();
    return QObject::eventFilter(watched, event);
  }

 private:
  bool IsNoticed(Qt::FocusReason reason) const {
    if (leaving_ == Leaving::kAnyReason) return true;
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
  }

  std::function<void()> notice_;
  Leaving leaving_;
};

// A box the page has made read-only takes no typing: what is typed there
// would vanish without a word, so the refusal is said, naming the box by
// its caption.
class ReadOnlyTypingNotice final : public QObject {
 public:
  explicit ReadOnlyTypingNotice(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !edit_->isReadOnly() || !edit_->isEnabled()) {
      return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((key->modifiers() & commands) != 0 || key->text().isEmpty() || !key->text().front().isPrint()) {
      return QObject::eventFilter(watched, event);
    }
    Ui().ShowMessage("\"" + Caption() + "\" cannot be typed into with the present choices", MessageButtons::Ok,
                     MessageIcon::Information);
    return true;
  }

 private:
  // The text of the label that names the box, without its mnemonic and
  // colon; the control's name without one.
  std::string Caption() const {
    for (const QLabel* label : edit_->window()->findChildren<QLabel*>()) {
      if (label->buddy() != edit_) continue;
      QString text = label->text();
      text.remove('&');
      while (text.endsWith(':') || text.endsWith(' ')) text.chop(1);
      if (!text.isEmpty()) return text.toStdString();
    }
    return edit_->objectName().toStdString();
  }

  QLineEdit* edit_;
};

// Puts a list's line steps to its rule: the arrow keys and the scroll
// bar's line arrows move the selection only as the rule allows.
class ListLineSteps final : public QObject {
 public:
  ListLineSteps(QTreeWidget* list, PageControls::LineStepRule rule, std::function<void()> moved)
      : QObject(list), list_(list), rule_(std::move(rule)), moved_(std::move(moved)) {
    list->installEventFilter(this);
    QScrollBar* bar = list->verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
      if (action != QAbstractSlider::SliderSingleStepAdd && action != QAbstractSlider::SliderSingleStepSub) return;
      // The bar has taken the step but not yet moved the list: a refused
      // step is taken back before it shows.
      if (!Step(action == QAbstractSlider::SliderSingleStepAdd, false)) bar->setSliderPosition(bar->value());
    });
  }
  void SetRule(PageControls::LineStepRule rule) { rule_ = std::move(rule); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        Step(key == Qt::Key_Down, true);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // False when the rule refuses the step.
  bool Step(bool down, bool bringIntoView) {
    QTreeWidgetItem* current = list_->currentItem();
    const int selection = current != nullptr && current->isSelected() ? list_->indexOfTopLevelItem(current) : -1;
    const std::optional<int> next = rule_(selection, down);
    if (!next) return false;
    QTreeWidgetItem* item = list_->topLevelItem(*next);
    if (item == nullptr) return true;
    list_->setCurrentItem(item);
    item->setSelected(true);
    if (bringIntoView) list_->scrollToItem(item);
    moved_();
    return true;
  }

  QTreeWidget* list_;
  PageControls::LineStepRule rule_;
  std::function<void()> moved_;
};

std::map<int, PageFormFactory>& Forms() {
  static std::map<int, PageFormFactory> forms;
  return forms;
}

}  // namespace

void RegisterPageForm(int templateId, PageFormFactory factory) {
  Forms()[templateId] = std::move(factory);
}

std::vector<int> RegisteredPageFormIds() {
  std::vector<int> ids;
  ids.reserve(Forms().size());
  for (const auto& form : Forms()) ids.push_back(form.first);
  return ids;
}

std::unique_ptr<QWidget> MakePageForm(int templateId) {
  const auto factory = Forms().find(templateId);
  return factory == Forms().end() ? std::make_unique<QWidget>() : factory->second();
}

int QtPageControls::IdOfName(const QString& name) {
  const qsizetype cut = name.lastIndexOf('_');
  if (cut < 0) return 0;
  bool ok = false;
  const int id = name.mid(cut + 1).toInt(&ok);
  return ok ? id : 0;
}

QtPageControls::QtPageControls(QWidget* form, TCPropertySheet& sheet) : sheet_(sheet) {
  for (QWidget* child : form->findChildren<QWidget*>()) {
    const int id = IdOfName(child->objectName());
    if (id == 0) continue;
    controls_[id] = child;
    if (auto* button = qobject_cast<QAbstractButton*>(child)) {
      QObject::connect(button, &QAbstractButton::clicked, form, [&sheet, id, form] {
        sheet.Command(id);
        // A page button may close the sheet ("Place Symbol" presses OK).
        if (!sheet.IsEnded()) return;
        if (auto* dialog = qobject_cast<QDialog*>(form->window())) {
          dialog->done(sheet.GetResult() == kIdOk ? QDialog::Accepted : QDialog::Rejected);
        }
      });
    } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
      QObject::connect(edit, &QLineEdit::editingFinished, form,
                       [&sheet, id] { sheet.KillFocus(id); });
      new ReadOnlyTypingNotice(edit);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(child)) {
      // A text box tells its page when the user leaves it, as a line edit
      // does: a model's text typed there is taken before another is shown.
      new FocusOutNotice(text, [&sheet, id] { sheet.KillFocus(id); },
                         FocusOutNotice::Leaving::kOnlyWithinTheWindow);
    } else if (auto* list = qobject_cast<QTreeWidget*>(child)) {
      QObject::connect(list, &QTreeWidget::itemClicked, form, [&sheet, id] { sheet.Command(id); });
      QObject::connect(list, &QTreeWidget::itemDoubleClicked, form, [&sheet, id, form] {
        sheet.DoubleClick(id);
        if (!sheet.IsEnded()) return;
        if (auto* dialog = qobject_cast<QDialog*>(form->window())) {
          dialog->done(sheet.GetResult() == kIdOk ? QDialog::Accepted : QDialog::Rejected);
        }
      });
      // A colour list tells its page when the user leaves it.
      if (dynamic_cast<ColourSwatchDelegate*>(list->itemDelegate()) != nullptr) {
        new FocusOutNotice(list, [&sheet, id] { sheet.KillFocus(id); });
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
      QObject::connect(combo, &QComboBox::activated, form, [&sheet, id] { sheet.Command(id); });
      // Typing into an editable list is told as it happens: picking another
      // entry replaces the typed text before the pick reaches the page.
      if (QLineEdit* typed = combo->lineEdit()) {
        QObject::connect(typed, &QLineEdit::textEdited, form, [&sheet, id] { sheet.EditChange(id); });
      }
    }
  }
}

QWidget* QtPageControls::Find(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

std::string QtPageControls::GetText(int id) const {
  QWidget* control = Find(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) return text->toPlainText().toStdString();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text().toStdString();
  return {};
}

void QtPageControls::SetText(int id, std::string_view text) {
  QWidget* control = Find(id);
  const QString value = QString::fromUtf8(text.data(), qsizetype(text.size()));
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(value);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
    // The box keeps lines apart by LF alone.
    QString lines = value;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QChar('\r'), QChar('\n'));
    box->setPlainText(lines);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(value);
  }
}

bool QtPageControls::GetCheck(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(Find(id));
  return button != nullptr && button->isChecked();
}

void QtPageControls::SetCheck(int id, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(Find(id));
  if (button == nullptr) return;
  // A group may be shown with none of its radio buttons chosen.
  const bool exclusive = button->autoExclusive();
  if (!checked && exclusive) button->setAutoExclusive(false);
  button->setChecked(checked);
  if (!checked && exclusive) button->setAutoExclusive(true);
}

void QtPageControls::SetEnabled(int id, bool enabled) {
  if (QWidget* control = Find(id)) control->setEnabled(enabled);
}

void QtPageControls::SetReadOnly(int id, bool readOnly) {
  if (auto* edit = qobject_cast<QLineEdit*>(Find(id))) edit->setReadOnly(readOnly);
  if (auto* box = qobject_cast<QPlainTextEdit*>(Find(id))) box->setReadOnly(readOnly);
}

void QtPageControls::SetListColumns(int id, const std::vector<std::string>& titles) {
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  if (list == nullptr) return;
  QStringList labels;
  for (const std::string& title : titles) labels << QString::fromStdString(title);
  list->setColumnCount(int(labels.size()));
  list->setHeaderLabels(labels);
}

void QtPageControls::SetListRows(int id, const std::vector<ListRow>& rows) {
  if (auto* combo = qobject_cast<QComboBox*>(Find(id))) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const ListRow& row : rows) combo->addItem(row.empty() ? QString() : QString::fromStdString(row[0]));
    return;
  }
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  if (list == nullptr) return;
  const QSignalBlocker block(list);
  list->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  for (const ListRow& row : rows) {
    auto* item = new QTreeWidgetItem();
    for (size_t column = 0; column < row.size(); ++column) {
      item->setText(int(column), QString::fromStdString(row[column]));
    }
    items.append(item);
  }
  // The list owns the items from here on.
  list->addTopLevelItems(items);
}

void QtPageControls::SetListCell(int id, size_t row, size_t column, std::string_view text) {
  if (auto* combo = qobject_cast<QComboBox*>(Find(id))) {
    if (column == 0 && row < size_t(combo->count())) {
      combo->setItemText(int(row), QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    return;
  }
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  if (list == nullptr || row >= size_t(list->topLevelItemCount())) return;
  list->topLevelItem(int(row))->setText(int(column), QString::fromUtf8(text.data(), qsizetype(text.size())));
}

size_t QtPageControls::GetListRowCount(int id) const {
  if (auto* combo = qobject_cast<QComboBox*>(Find(id))) return size_t(combo->count());
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  return list == nullptr ? 0 : size_t(list->topLevelItemCount());
}

std::string QtPageControls::GetListCell(int id, size_t row, size_t column) const {
  if (auto* combo = qobject_cast<QComboBox*>(Find(id))) {
    return column == 0 && row < size_t(combo->count()) ? combo->itemText(int(row)).toStdString() : std::string();
  }
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  if (list == nullptr || row >= size_t(list->topLevelItemCount())) return {};
  return list->topLevelItem(int(row))->text(int(column)).toStdString();
}

int QtPageControls::GetListSelection(int id) const {
  if (auto* combo = qobject_cast<QComboBox*>(Find(id))) return combo->currentIndex();
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  if (list == nullptr) return -1;
  QTreeWidgetItem* current = list->currentItem();
  if (current == nullptr || !current->isSelected()) return -1;
  return list->indexOfTopLevelItem(current);
}

void QtPageControls::SetListSelection(int id, int row) {
  if (auto* combo = qobject_cast<QComboBox*>(Find(id))) {
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(row >= 0 && row < combo->count() ? row : -1);
    return;
  }
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  if (list == nullptr) return;
  const QSignalBlocker block(list);
  if (row < 0 || row >= list->topLevelItemCount()) {
    list->clearSelection();
    return;
  }
  QTreeWidgetItem* item = list->topLevelItem(row);
  list->setCurrentItem(item);
  item->setSelected(true);
  list->scrollToItem(item);
}

void QtPageControls::SetListTopRow(int id, int row) {
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  if (list == nullptr || list->topLevelItemCount() == 0) return;
  const int top = row < 0 ? 0 : row < list->topLevelItemCount() ? row : list->topLevelItemCount() - 1;
  list->scrollToItem(list->topLevelItem(top), QAbstractItemView::PositionAtTop);
}

void QtPageControls::SetListLineStepRule(int id, LineStepRule rule) {
  auto* list = qobject_cast<QTreeWidget*>(Find(id));
  if (list == nullptr) return;
  // A later rule replaces the one before it (perhaps from inside a step
  // it allowed, so the watcher stays).
  for (QObject* child : list->children()) {
    if (auto* steps = dynamic_cast<ListLineSteps*>(child)) {
      steps->SetRule(std::move(rule));
      return;
    }
  }
  TCPropertySheet* sheet = &sheet_;
  new ListLineSteps(list, std::move(rule), [sheet, id] { sheet->Command(id); });
}

void QtPageControls::SetFocus(int id) {
  if (QWidget* control = Find(id)) control->setFocus();
}

QtPropertySheetDialog::QtPropertySheetDialog(TCPropertySheet& sheet, QWidget* parent)
    : QDialog(parent), sheet_(sheet) {
  setWindowTitle(QString::fromStdString(sheet.GetCaption()));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  // A one-page sheet shows its page without a lone tab above it.
  tabs_->setTabBarAutoHide(true);
  layout->addWidget(tabs_);
  for (size_t i = 0; i < sheet.GetPageCount(); ++i) {
    const TCPropertyPage& page = sheet.GetPage(i);
    std::unique_ptr<QWidget> form = MakePageForm(page.GetTemplateId());
    controls_.push_back(std::make_unique<QtPageControls>(form.get(), sheet));
    // A page taller than the screen scrolls inside its tab. The tab widget
    // owns the page from here on.
    tabs_->addTab(ScrollingPage(std::move(form)).release(), QString::fromStdString(page.GetCaption()));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  for (const auto& controls : controls_) {
    controls->AddOuterControl(kIdOk, buttons->button(QDialogButtonBox::Ok));
  }
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { PressOk(); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
  // F1 asks the page for the help of the control that has the focus.
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [this] {
    if (sheet_.IsEnded()) return;
    const QWidget* focus = QApplication::focusWidget();
    sheet_.HelpRequest(focus != nullptr ? QtPageControls::IdOfName(focus->objectName()) : 0);
    AfterSheetCall();
  });
  // A control's context help (Shift+F1, What's This) shows its prompt.
  InstallControlPrompts(*this);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index < 0 || sheet_.IsEnded()) return;
    if (!sheet_.SetActivePage(size_t(index))) {
      const QSignalBlocker block(tabs_);
      tabs_->setCurrentIndex(int(sheet_.GetActiveIndex()));
    }
    AfterSheetCall();
  });
}

QtPropertySheetDialog::~QtPropertySheetDialog() {
  // A dialog still shown hides in QDialog's destructor, after the page
  // controls are gone: the box that has the focus then loses it and its
  // page would read controls already freed. Hidden here, it reads live ones.
  hide();
}

bool QtPropertySheetDialog::Start() {
  if (!sheet_.Open(*this)) return false;
  const QSignalBlocker block(tabs_);
  tabs_->setCurrentIndex(int(sheet_.GetActiveIndex()));
  // Sized once the pages show their values, and never past the screen.
  FitDialogToScreen(*this);
  // The user starts typing in the first box they can change.
  if (QWidget* page = tabs_->currentWidget()) {
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
      if (edit->isEnabled() && !edit->isReadOnly()) {
        edit->setFocus();
        edit->selectAll();
        break;
      }
    }
  }
  return true;
}

void QtPropertySheetDialog::PressOk() {
  if (sheet_.PressOk()) {
    QDialog::done(Accepted);
    return;
  }
  AfterSheetCall();
}

void QtPropertySheetDialog::AfterSheetCall() {
  if (sheet_.IsEnded() && sheet_.GetResult() != kIdOk) QDialog::done(Rejected);
}

void QtPropertySheetDialog::done(int result) {
  // Esc, the close box and Cancel end the sheet without calling a page.
  if (result != Accepted) sheet_.PressCancel();
  QDialog::done(result);
}

int RunPropertySheetInQt(TCPropertySheet& sheet, QWidget* parent) {
  QtPropertySheetDialog dialog(sheet, parent);
  if (!dialog.Start()) return kIdCancel;
  const int answer = dialog.exec();
  return answer == QDialog::Accepted && sheet.GetResult() == kIdOk ? kIdOk : kIdCancel;
}

}  // namespace vel
