#include "app/ui/text_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>

#include "app/core/windows_1252.h"

namespace {

QString ToQString(const std::string& bytes) {
  const std::u16string text = DecodeWindows1252(bytes);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::string FromQString(const QString& text) {
  return EncodeWindows1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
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
  document_->SetWindowHooks({[this] { close(); }, [this](const std::string& title) {
                               setWindowTitle(QString::fromStdString(title));
                             }});
  QObject::connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
    if (showing_) return;
    document_->SetText(FromQString(editor_->toPlainText()));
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

void TCVelmoranthTextWindow::closeEvent(QCloseEvent* event) {
  document_->OnCloseDocument();
  QMdiSubWindow::closeEvent(event);
}
