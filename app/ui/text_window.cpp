/*
 * Shows a text document in a plain-text editor and translates between the two. Text goes to the
 * editor through ToQString and comes back through FromEditor when the document asks for it by a
 * hook, so the document may lag behind the editor in between. The constructor hands the document
 * its hooks; after that, commands such as undo, find or print arrive from the document, while
 * closing starts at the window and asks the document first.
 */
#include "app/ui/text_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include "app/core/command_ids.h"
#include "app/core/text_context_menu.h"
#include "app/core/windows_1252.h"
#include "document/ui/frame_placement.h"
#include "platform/qt/plain_text_search.h"

namespace {

// The editor breaks a line at a carriage return of its own; a lone CR of
// the file is shown as its control picture instead, which no Windows-1252
// byte decodes to, and becomes the CR again when the text is saved.
constexpr char16_t kLoneCrPicture = u'\u240D';

// Every carriage return is replaced, not just a lone one, so the text is expected to come with
// bare line feeds as line ends: "a\rb" shows as a, the picture and b on one line.
QString ToQString(const std::string& bytes) {
  std::u16string text = DecodeWindows1252(bytes);
  for (char16_t& c : text)
    if (c == u'\r') c = kLoneCrPicture;
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// The editor's own text, not its plain-text form (which turns no-break
// spaces into spaces): lines are separated by paragraph separators.
std::string FromEditor(const QPlainTextEdit& editor) {
  const QString raw = editor.document()->toRawText();
  std::u16string text(reinterpret_cast<const char16_t*>(raw.utf16()), size_t(raw.size()));
  for (char16_t& c : text) {
    if (c == char16_t(QChar::ParagraphSeparator) || c == char16_t(QChar::LineSeparator)) c = u'\n';
    else if (c == kLoneCrPicture) c = u'\r';
  }
  return EncodeWindows1252(text);
}

// The static inside the function is built at the first call and shared by all text windows; it
// starts out empty.
std::function<void(QPoint)>& ContextMenuHandler() {
  static std::function<void(QPoint)> handler;
  return handler;
}

}  // namespace

void TCVelmoranthTextWindow::SetContextMenuHandler(std::function<void(QPoint)> handler) {
  ContextMenuHandler() = std::move(handler);
}

TCVelmoranthTextWindow::TCVelmoranthTextWindow(QWidget* parent)
    : QMdiSubWindow(parent), document_(std::make_unique<TCVelmoranthTextDoc>()) {
  // An accepted close therefore deletes the window and with it the document it owns, so pointers
  // to either must not be kept past it.
  setAttribute(Qt::WA_DeleteOnClose);
  editor_ = new QPlainTextEdit(this);
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  editor_->setFont(font);
  setWidget(editor_);
  // Right clicks arrive at the viewport and the keyboard's menu request at the editor itself, so
  // both are watched.
  editor_->installEventFilter(this);
  editor_->viewport()->installEventFilter(this);
  TCVelmoranthTextDoc::WindowHooks hooks;
  hooks.close = [this] { close(); };
  hooks.setTitle = [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); };
  hooks.currentText = [this] { return FromEditor(*editor_); };
  hooks.print = [this](bool preview) { PrintWithDialog(preview); };
  hooks.reloaded = [this] { ShowDocumentText(); };
  hooks.edit = [this](int32_t id) { Edit(id); };
  hooks.findNext = [this](const std::string& text) { return FindNext(text); };
  hooks.replaceAll = [this](const std::string& text, const std::string& with) { return ReplaceAll(text, with); };
  hooks.placement = [this] { return vel::FramePlacement(*this); };
  hooks.setPlacement = [this](const vel::WindowPlacement& placement) { vel::ApplyFramePlacement(*this, placement); };
  document_->SetWindowHooks(std::move(hooks));
  // The text is taken from the editor when it is needed, not at each key.
  QObject::connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
    // Once the document counts as modified, further typing has nothing to tell it, and text loaded
    // by ShowDocumentText is no edit.
    if (showing_ || document_->IsModified()) return;
    document_->TextChanged();
  });
}

TCVelmoranthTextWindow::~TCVelmoranthTextWindow() {
  // The editor is a child widget and is deleted by the base destructor, after document_ is gone; a
  // signal or event from it must not reach this class then.
  QObject::disconnect(editor_, nullptr, this, nullptr);
  editor_->removeEventFilter(this);
  editor_->viewport()->removeEventFilter(this);
}

bool TCVelmoranthTextWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu || !ContextMenuHandler()) return QMdiSubWindow::eventFilter(watched, event);
  auto* request = static_cast<QContextMenuEvent*>(event);
  // From the keyboard the menu opens just inside the text's top left.
  const QPoint at = request->reason() == QContextMenuEvent::Keyboard ? editor_->viewport()->mapToGlobal(QPoint(5, 5))
                                                                     : request->globalPos();
  ContextMenuHandler()(at);
  return true;
}

void TCVelmoranthTextWindow::Edit(int32_t id) {
  switch (id) {
    case vel::kTextUndo: editor_->undo(); break;
    case vel::kTextRedo: editor_->redo(); break;
    case vel::cmd::kCut: editor_->cut(); break;
    case vel::cmd::kCopy: editor_->copy(); break;
    case vel::cmd::kPaste: editor_->paste(); break;
    case vel::cmd::kSelectAll: editor_->selectAll(); break;
    case vel::cmd::kDelete: {
      QTextCursor cursor = editor_->textCursor();
      // With nothing selected the character after the cursor is taken, as the Delete key does; at
      // the end of the text the move fails and nothing is removed.
      if (!cursor.hasSelection()) cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
      editor_->setTextCursor(cursor);
      break;
    }
    default: break;
  }
}

bool TCVelmoranthTextWindow::FindNext(const std::string& text) { return vel::FindWrapping(*editor_, ToQString(text)); }

int TCVelmoranthTextWindow::ReplaceAll(const std::string& text, const std::string& with) {
  return vel::ReplaceEvery(*editor_, ToQString(text), ToQString(with));
}

TCVelmoranthTextWindow* TCVelmoranthTextWindow::Create(QMdiArea& area) {
  auto* window = new TCVelmoranthTextWindow(&area);
  area.addSubWindow(window);
  vel::KeepFramePlacement(*window);
  return window;
}

void TCVelmoranthTextWindow::ShowDocumentText() {
  // setPlainText emits textChanged at once, and the flag keeps that from marking a freshly loaded
  // document as modified.
  showing_ = true;
  editor_->setPlainText(ToQString(document_->Text()));
  editor_->setReadOnly(document_->IsReadOnly());
  showing_ = false;
  document_->RefreshTitle();
}

// Unlike FromEditor this turns no-break spaces into spaces and leaves the carriage return pictures
// in, so text to be saved must not come from here.
QString TCVelmoranthTextWindow::EditorText() const { return editor_->toPlainText(); }

void TCVelmoranthTextWindow::Print(QPrinter& printer) {
  // The margins are the text's own: a shared printer keeps the layout the
  // schematic pages print with.
  const QPageLayout shared = printer.pageLayout();
  printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
  editor_->print(&printer);
  printer.setPageLayout(shared);
}

TCVelmoranthTextWindow* TCVelmoranthTextWindow::OfFrame(QMdiSubWindow* frame) {
  return dynamic_cast<TCVelmoranthTextWindow*>(frame);
}

void TCVelmoranthTextWindow::PrintWithDialog(bool preview) {
  std::unique_ptr<QPrinter> own;
  // Declared before the dialogs so that it outlives them; it stays null when there is a shared
  // printer.
  if (!printer_) own = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& printer = printer_ ? printer_() : *own;
  if (preview) {
    QPrintPreviewDialog dialog(&printer, this);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                     [this](QPrinter* target) { Print(*target); });
    dialog.exec();
    return;
  }
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) Print(printer);
}

void TCVelmoranthTextWindow::closeEvent(QCloseEvent* event) {
  // The document can refuse, and the ignored event then leaves the window open; OnCloseDocument
  // runs before the base class handles the close.
  if (!document_->CanClose()) {
    event->ignore();
    return;
  }
  document_->OnCloseDocument();
  QMdiSubWindow::closeEvent(event);
}
