#include "platform/qt/qt_ui_services.h"

#include <QApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <cstdio>
#include <string>

namespace vel {
namespace {

QMessageBox::StandardButtons ToQt(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

MessageAnswer FromQt(int button) {
  switch (button) {
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    default: return MessageAnswer::Ok;
  }
}

}  // namespace

MessageAnswer QtUiServices::ShowMessage(std::string_view text, MessageButtons buttons,
                                        MessageIcon icon) {
  QMessageBox box(ToQt(icon), QApplication::applicationDisplayName(),
                  QString::fromUtf8(text.data(), qsizetype(text.size())), ToQt(buttons),
                  mainWindow_.data());
  return FromQt(box.exec());
}

void QtUiServices::SetStatusText(std::string_view text) {
  if (auto* window = qobject_cast<QMainWindow*>(mainWindow_.data())) {
    window->statusBar()->showMessage(QString::fromUtf8(text.data(), qsizetype(text.size())));
  }
}

void QtUiServices::AddLogLine(std::string_view title, std::string_view text) {
  std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(text.size()),
               text.data());
  SetStatusText(std::string(title) + ": " + std::string(text));
}

void QtUiServices::SetWaitCursor(bool waiting) {
  if (waiting == waiting_) return;
  waiting_ = waiting;
  if (waiting) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtUiServices::Beep() { QApplication::beep(); }

bool QtUiServices::AskText(std::string_view caption, std::string& text) {
  bool accepted = false;
  const QString title = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
  const QString entered = QInputDialog::getMultiLineText(
      mainWindow_.data(), title, title, QString::fromStdString(text), &accepted);
  if (!accepted) return false;
  text = entered.toStdString();
  return true;
}

}  // namespace vel
