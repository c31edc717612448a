/*
 * Shows a model's text in an editable box and carries edits back to the preview object that holds
 * it. Text passes through ShowPreviewText on the way in and SaveChanges on the way out, and the
 * two convert line ends in opposite directions. Menu rows and keys lead to the same actions, and
 * searching goes through a set of callbacks built for each request, so it follows the box's
 * current read-only state.
 */
#include "libraries/ui/model_preview_widget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

#include "libraries/panes/model_preview.h"
#include "platform/qt/plain_text_search.h"

ModelPreviewWidget::ModelPreviewWidget(TCModelPreview& preview, QWidget* parent)
    : QPlainTextEdit(parent), preview_(preview) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

// Setting the text also clears the undo history, so Undo cannot reach back past a load, a refresh
// or a successful save.
void ModelPreviewWidget::ShowPreviewText() {
  // The box keeps lines apart by its own paragraphs: CR LF become them.
  QString text = QString::fromStdString(preview_.Text());
  text.replace("\r\n", "\n");
  setPlainText(text);
  document()->setModified(false);
}

// The reverse of ShowPreviewText: "a\nb" in the box goes to the preview as "a\r\nb". The edited
// text must be handed over before the preview saves.
void ModelPreviewWidget::SaveChanges() {
  QString text = toPlainText();
  text.replace('\n', "\r\n");
  preview_.SetEditedText(text.toStdString());
  // After a save the box shows the text the preview now holds; a failed save leaves the typed text
  // and its undo history in place.
  if (preview_.SaveChanges()) ShowPreviewText();
}

// Replaces whatever the box holds, including typing that was not saved.
void ModelPreviewWidget::RefreshFromLibrary() {
  preview_.Refresh();
  ShowPreviewText();
}

// The callbacks capture this widget, so a box must not be used after the widget is gone. A
// read-only box leaves replaceAll unset.
TCTextSearch::Box ModelPreviewWidget::SearchBox() {
  TCTextSearch::Box box;
  box.findNext = [this](const std::string& text) { return FindInBox(text); };
  if (!isReadOnly()) {
    box.replaceAll = [this](const std::string& text, const std::string& with) { return ReplaceInBox(text, with); };
  }
  return box;
}

bool ModelPreviewWidget::FindInBox(const std::string& text) {
  return vel::FindWrapping(*this, QString::fromStdString(text));
}

int ModelPreviewWidget::ReplaceInBox(const std::string& text, const std::string& with) {
  return vel::ReplaceEvery(*this, QString::fromStdString(text), QString::fromStdString(with));
}

// Enabled states are taken once, while the menu is built, so a menu kept for later does not follow
// changes in selection or undo state.
std::unique_ptr<QMenu> ModelPreviewWidget::MakeContextMenu() {
  auto menu = std::make_unique<QMenu>();
  const bool editable = !isReadOnly();
  const bool selected = textCursor().hasSelection();
  // The part of a label after the tab is only shown as the key hint; no shortcut is set on the
  // action, so the keys work through keyPressEvent.
  const auto add = [&](const char* text, bool enabled, std::function<void()> run) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, std::move(run));
  };
  add("&Undo\tCtrl+Z", editable && document()->isUndoAvailable(), [this] { undo(); });
  add("&Redo\tCtrl+Y", editable && document()->isRedoAvailable(), [this] { redo(); });
  menu->addSeparator();
  add("Cu&t\tCtrl+X", editable && selected, [this] { cut(); });
  add("&Copy\tCtrl+C", selected, [this] { copy(); });
  add("&Paste\tCtrl+V", editable && canPaste(), [this] { paste(); });
  add("&Delete\tDelete", editable && selected, [this] { textCursor().removeSelectedText(); });
  add("Select A&ll\tCtrl+A", !document()->isEmpty(), [this] { selectAll(); });
  menu->addSeparator();
  add("&Find...\tCtrl+F", true, [this] { Find(); });
  add("F&ind Next\tF3", true, [this] { FindNext(); });
  add("R&eplace\tCtrl+H", editable, [this] { Replace(); });
  menu->addSeparator();
  add("Save Changes", true, [this] { SaveChanges(); });
  add("Refresh", true, [this] { RefreshFromLibrary(); });
  return menu;
}

void ModelPreviewWidget::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = MakeContextMenu();
  menu->exec(event->globalPos());
}

bool ModelPreviewWidget::event(QEvent* event) {
  // Every key is the box's own while it has the focus.
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of matching
    // it against shortcuts.
    event->accept();
    return true;
  }
  return QPlainTextEdit::event(event);
}

void ModelPreviewWidget::keyPressEvent(QKeyEvent* event) {
  // Other modifier bits, such as the keypad's, are masked off before the exact comparisons.
  // Ctrl+Shift+F therefore does not count as Ctrl+F and goes to the base class.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const bool control = modifiers == Qt::ControlModifier;
  if (control && event->key() == Qt::Key_F) return Find();
  if (modifiers == Qt::NoModifier && event->key() == Qt::Key_F3) return FindNext();
  if (control && event->key() == Qt::Key_H) {
    // A read-only box still swallows Ctrl+H, so the base class does not see it.
    if (!isReadOnly()) Replace();
    return;
  }
  if (control && event->key() == Qt::Key_Y) return redo();
  QPlainTextEdit::keyPressEvent(event);
}
