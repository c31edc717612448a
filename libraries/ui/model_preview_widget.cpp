#include "libraries/ui/model_preview_widget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

#include "libraries/panes/model_preview.h"

ModelPreviewWidget::ModelPreviewWidget(TCModelPreview& preview, QWidget* parent)
    : QPlainTextEdit(parent), preview_(preview) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

void ModelPreviewWidget::ShowPreviewText() {
  // The box keeps lines apart by its own paragraphs: CR LF become them.
  QString text = QString::fromStdString(preview_.Text());
  text.replace("\r\n", "\n");
  setPlainText(text);
  document()->setModified(false);
}

void ModelPreviewWidget::SaveChanges() {
  QString text = toPlainText();
  text.replace('\n', "\r\n");
  preview_.SetEditedText(text.toStdString());
  if (preview_.SaveChanges()) ShowPreviewText();
}

void ModelPreviewWidget::RefreshFromLibrary() {
  preview_.Refresh();
  ShowPreviewText();
}

void ModelPreviewWidget::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  menu->addSeparator();
  connect(menu->addAction("Save Changes"), &QAction::triggered, this, [this] { SaveChanges(); });
  connect(menu->addAction("Refresh"), &QAction::triggered, this, [this] { RefreshFromLibrary(); });
  menu->exec(event->globalPos());
}

bool ModelPreviewWidget::event(QEvent* event) {
  // Every key is the box's own while it has the focus.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QPlainTextEdit::event(event);
}
