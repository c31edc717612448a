#include "app/ui/text_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include "app/core/windows_1252.h"

namespace {

// The editor breaks a line at a carriage return of its own; a lone CR of
// the file is shown as its control picture instead, which no Windows-1252
// byte decodes to, and becomes the CR again when the text is saved.
constexpr char16_t kLoneCrPicture = u'\u240D';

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

}  // namespace

TCVelmoranthTextWindow::TCVelmoranthTextWindow(QWidget* parent)
    : QMdiSubWindow(parent), document_(std::make_unique<TCVelmoranthTextDoc>()) {
  setAttribute(Qt::WA_DeleteOnClose);
  editor_ = new QPlainTextEdit(this);
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  editor_->setFont(font);
  setWidget(editor_);
  TCVelmoranthTextDoc::WindowHooks hooks;
  hooks.close = [this] { close(); };
  hooks.setTitle = [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); };
  hooks.currentText = [this] { return FromEditor(*editor_); };
  hooks.print = [this](bool preview) { PrintWithDialog(preview); };
  hooks.reloaded = [this] { ShowDocumentText(); };
  document_->SetWindowHooks(std::move(hooks));
  // The text is taken from the editor when it is needed, not at each key.
  QObject::connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
    if (showing_ || document_->IsModified()) return;
    document_->TextChanged();
  });
}

TCVelmoranthTextWindow::~TCVelmoranthTextWindow() {
  QObject::disconnect(editor_, nullptr, this, nullptr);
}

TCVelmoranthTextWindow* TCVelmoranthTextWindow::Create(QMdiArea& area) {
  auto* window = new TCVelmoranthTextWindow(&area);
  area.addSubWindow(window);
  return window;
}

void TCVelmoranthTextWindow::ShowDocumentText() {
  showing_ = true;
  editor_->setPlainText(ToQString(document_->Text()));
  editor_->setReadOnly(document_->IsReadOnly());
  showing_ = false;
  document_->RefreshTitle();
}

QString TCVelmoranthTextWindow::EditorText() const { return editor_->toPlainText(); }

void TCVelmoranthTextWindow::Print(QPrinter& printer) {
  printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
  editor_->print(&printer);
}

TCVelmoranthTextWindow* TCVelmoranthTextWindow::OfFrame(QMdiSubWindow* frame) {
  return dynamic_cast<TCVelmoranthTextWindow*>(frame);
}

void TCVelmoranthTextWindow::PrintWithDialog(bool preview) {
  QPrinter printer(QPrinter::HighResolution);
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
  if (!document_->CanClose()) {
    event->ignore();
    return;
  }
  document_->OnCloseDocument();
  QMdiSubWindow::closeEvent(event);
}
