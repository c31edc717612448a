/*
 * Finds a text for each control of a dialog and hands it to Qt's What's This help. ControlPrompt
 * tries its sources in order, from the control's own texts down to the window title.
 * GiveControlsTheirPrompts stores the result on the control and marks it with a property, which
 * ControlPrompt reads in turn to pass over texts given earlier. InstallControlPrompts repeats that
 * pass at every show event and adds a shortcut for the focused control; InstallDialogHelp adds a
 * second one that opens a help topic.
 */
#include "platform/qt/dialog_context_help.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWhatsThis>

#include "platform/property_sheet.h"
#include "platform/ui_services.h"

namespace vel {

namespace {

// Marks a "What's This" text this file gave, so that a later showing may
// give it anew while a text the dialog set itself stays.
constexpr const char* kGivenPrompt = "velGivenPrompt";

// Decides which widgets get a prompt; labels, group boxes and plain containers do not. The parent
// test has to come first: the line edit inside an editable combo box would otherwise pass as a
// control of its own.
bool IsControl(const QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  // The parts Qt builds inside a control belong to that control.
  if (parent != nullptr && (qobject_cast<const QComboBox*>(parent) != nullptr ||
                            qobject_cast<const QAbstractSpinBox*>(parent) != nullptr ||
                            qobject_cast<const QTabBar*>(parent) != nullptr)) {
    return false;
  }
  // A header view is itself a QAbstractItemView and would pass the test below.
  if (qobject_cast<const QHeaderView*>(&widget) != nullptr) return false;
  return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
         qobject_cast<const QLineEdit*>(&widget) != nullptr || qobject_cast<const QComboBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
         qobject_cast<const QTextEdit*>(&widget) != nullptr || qobject_cast<const QSlider*>(&widget) != nullptr;
}

// A caption as read: the mnemonic marks gone ("&&" stands for "&").
QString PlainCaption(const QString& text) {
  // "R&&D &List" becomes "R&D List"; a single "&" at the very end is dropped.
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A mark gives way to the character after it, itself a "&" in "&&".
    if (text[i] == '&' && ++i == text.size()) break;
    plain += text[i];
  }
  return plain.trimmed();
}

// Empty for a null item or one that holds no label, so callers can pass the look-up of an empty
// cell straight in.
QString LabelText(const QLayoutItem* item) {
  const auto* label = item != nullptr ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
  return label != nullptr ? PlainCaption(label->text()) : QString();
}

// Searches depth first, because indexOf sees only a layout's direct items. Layouts inside child
// widgets are not entered, since a widget's item has no layout() of its own.
QLayout* LayoutHolding(QLayout& layout, QWidget& control) {
  if (layout.indexOf(&control) >= 0) return &layout;
  for (int i = 0; i < layout.count(); ++i) {
    QLayout* inner = layout.itemAt(i)->layout();
    if (inner == nullptr) continue;
    if (QLayout* found = LayoutHolding(*inner, control)) return found;
  }
  return nullptr;
}

// The label set beside the control, or else above it, in its layout. Qt's
// layout look-ups take a widget they do not change.
QString NeighbourLabel(const QWidget& constControl) {
  QWidget& control = const_cast<QWidget&>(constControl);
  QWidget* parent = control.parentWidget();
  if (parent == nullptr || parent->layout() == nullptr) return {};
  QLayout* layout = LayoutHolding(*parent->layout(), control);
  if (layout == nullptr) return {};
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    // A form layout pairs labels with fields itself, so a field without a label ends the search
    // here.
    if (QWidget* label = form->labelForField(&control)) {
      if (auto* text = qobject_cast<QLabel*>(label)) return PlainCaption(text->text());
    }
    return {};
  }
  const int index = layout->indexOf(&control);
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    // The cell to the left wins over the one above: a control at row 2, column 1 tries (2, 0),
    // then (1, 1).
    QString text = column > 0 ? LabelText(grid->itemAtPosition(row, column - 1)) : QString();
    if (text.isEmpty() && row > 0) text = LabelText(grid->itemAtPosition(row - 1, column));
    return text;
  }
  // The item just before the control counts only if it is a label; a spacer there gives an empty
  // text.
  if (qobject_cast<QBoxLayout*>(layout) != nullptr && index > 0) return LabelText(layout->itemAt(index - 1));
  return {};
}

// Searches the whole window, as a buddy label need not share a layout or parent with its control.
QString BuddyLabel(const QWidget& control) {
  for (const QLabel* label : control.window()->findChildren<QLabel*>()) {
    if (label->buddy() == &control && !label->text().isEmpty()) return PlainCaption(label->text());
  }
  return {};
}

// The nearest titled group box wins; untitled ones are passed over on the way up.
QString GroupTitle(const QWidget& control) {
  for (const QWidget* up = control.parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
    if (const auto* group = qobject_cast<const QGroupBox*>(up); group != nullptr && !group->title().isEmpty()) {
      return PlainCaption(group->title());
    }
  }
  return {};
}

// What the control serves when nothing on the page names it: the page it
// is on, else its window.
QString PageOrWindowTitle(const QWidget& control) {
  for (const QWidget* up = control.parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (const auto* tabs = qobject_cast<const QTabWidget*>(up)) {
      for (int i = 0; i < tabs->count(); ++i) {
        // QTabWidget keeps its pages in an inner stack, so the page is found by ancestry rather
        // than as a direct parent. With nested tab widgets the innermost captioned page wins.
        if (!tabs->widget(i)->isAncestorOf(&control)) continue;
        const QString caption = PlainCaption(tabs->tabText(i));
        if (!caption.isEmpty()) return caption;
      }
    }
    if (up->isWindow()) return up->windowTitle().trimmed();
  }
  return {};
}

// The nearest control at or above `widget`.
QWidget* ControlAt(QWidget* widget) {
  // The focus may sit on an inner part, such as a spin box's line edit, which IsControl rejects;
  // the climb then reaches the spin box.
  for (QWidget* up = widget; up != nullptr && !up->isWindow(); up = up->parentWidget()) {
    if (IsControl(*up)) return up;
  }
  return nullptr;
}

// Gives the controls their prompts whenever the dialog shows.
class ControlPromptsOnShow final : public QObject {
 public:
  // Parented to the dialog, which deletes it.
  explicit ControlPromptsOnShow(QDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      GiveControlsTheirPrompts(*static_cast<QWidget*>(watched));
    }
    // False lets the event go on to the dialog.
    return false;
  }
};

}  // namespace

QString ControlPrompt(const QWidget& control) {
  // A given text is skipped so that the prompt is worked out anew: a button renamed from "Add" to
  // "Update" would otherwise keep "Add".
  if (!control.property(kGivenPrompt).toBool() && !control.whatsThis().isEmpty()) return control.whatsThis();
  if (!control.statusTip().isEmpty()) return control.statusTip();
  if (!control.toolTip().isEmpty()) return control.toolTip();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    const QString caption = PlainCaption(button->text());
    if (!caption.isEmpty()) return caption;
  }
  // From the most specific source to the widest, each tried only while the text is still empty.
  // Buttons without a caption come this way too.
  QString text = BuddyLabel(control);
  if (text.isEmpty()) text = NeighbourLabel(control);
  if (text.isEmpty()) text = GroupTitle(control);
  if (text.isEmpty()) text = PageOrWindowTitle(control);
  return text;
}

void GiveControlsTheirPrompts(QWidget& root) {
  for (QWidget* widget : root.findChildren<QWidget*>()) {
    // Pop-ups a control owns (a combo's list) are windows of their own.
    if (widget->window() != root.window() || !IsControl(*widget)) continue;
    if (!widget->whatsThis().isEmpty() && !widget->property(kGivenPrompt).toBool()) continue;
    widget->setWhatsThis(ControlPrompt(*widget));
    // Without the mark the next pass would take this text for the dialog's own and never renew it.
    widget->setProperty(kGivenPrompt, true);
  }
}

bool ShowControlPrompt(QWidget& control) {
  const QString prompt = ControlPrompt(control);
  if (prompt.isEmpty()) return false;
  // Placed at the middle of the bottom edge: (50, 24) in a control of 100 by 24, turned into
  // screen coordinates.
  QWhatsThis::showText(control.mapToGlobal(QPoint(control.width() / 2, control.height())), prompt, &control);
  return true;
}

void InstallControlPrompts(QDialog& dialog) {
  new ControlPromptsOnShow(dialog);
  auto* prompt = new QShortcut(QKeySequence::WhatsThis, &dialog);
  QObject::connect(prompt, &QShortcut::activated, &dialog, [&dialog] {
    QWidget* focus = QApplication::focusWidget();
    // The focus widget is the application's, so it may be null or belong to another window.
    if (focus == nullptr || !dialog.isAncestorOf(focus)) return;
    if (QWidget* control = ControlAt(focus)) ShowControlPrompt(*control);
  });
}

void InstallDialogHelp(QDialog& dialog, int templateId) {
  InstallControlPrompts(dialog);
  auto* help = new QShortcut(QKeySequence::HelpContents, &dialog);
  // The id is captured by value because the shortcut fires long after this call returns. Template
  // 100 opens topic 0x20000 + 100 = 131172, while 0 is passed on without the base.
  QObject::connect(help, &QShortcut::activated, &dialog,
                   [templateId] { Ui().OpenHelpTopic(templateId != 0 ? kHelpContextBase + templateId : 0); });
}

}  // namespace vel
