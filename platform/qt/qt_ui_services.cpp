/*
 * Turns the program's requests to the user into modal Qt dialogs, status bar messages, cursor
 * changes and clipboard writes. Enumerations and strings are converted on the way in and the
 * answers on the way out, so callers see no Qt types. The three file choosers share one dialog
 * routine, which reports a cancel as an empty list that they turn into no value. Dialogs take the
 * main window as parent through a guarded pointer, which reads as null once that window is
 * destroyed.
 */
#include "platform/qt/qt_ui_services.h"

#include "platform/qt/qt_property_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QImage>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <cstdio>
#include <string>

#include "platform/bitmap.h"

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
  // Reached only by a value outside the enumerators; the box then still has a button to close it.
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

// Any button without a case of its own, Ok among them, counts as Ok.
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
                                        MessageIcon icon, std::string_view caption) {
  // An empty caption takes the application's display name as the title.
  const QString title = caption.empty()
                            ? QApplication::applicationDisplayName()
                            : QString::fromUtf8(caption.data(), qsizetype(caption.size()));
  QMessageBox box(ToQt(icon), title,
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
  // A string view need not end in a zero byte, so the lengths are passed as precisions to stop the
  // reading in time.
  std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(text.size()),
               text.data());
  SetStatusText(std::string(title) + ": " + std::string(text));
}

void QtUiServices::SetWaitCursor(bool waiting) {
  // Qt keeps override cursors on a stack, and each one set needs one restore. Ignoring a repeated
  // value keeps the two balanced: after true, true, false one cursor was pushed and one popped.
  // Calls therefore don't nest, and the first false ends the waiting.
  if (waiting == waiting_) return;
  waiting_ = waiting;
  if (waiting) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtUiServices::Beep() { QApplication::beep(); }

namespace {

// Qt reads the patterns of a choice from the parentheses after its text.
QStringList QtFilters(const std::string& filter) {
  QStringList filters;
  for (const FileFilterEntry& entry : ParseFileFilter(filter)) {
    QString description = QString::fromStdString(entry.description);
    const qsizetype open = description.indexOf('(');
    // A list of patterns already in the description is cut off, because the real ones are appended
    // below: "Pictures (*.png)" with the patterns *.png and *.bmp becomes "Pictures (*.png
    // *.bmp)". A description that begins with the parenthesis stays whole, as cutting it would
    // leave nothing.
    if (open > 0) description = description.left(open).trimmed();
    QStringList patterns;
    for (const std::string& pattern : entry.patterns) patterns << QString::fromStdString(pattern);
    // Both arguments are filled in by one call, so a "%2" inside a description is not taken for a
    // placeholder.
    filters << QString("%1 (%2)").arg(description, patterns.join(' '));
  }
  return filters;
}

// The files chosen, in the order the user chose them; empty when none.
std::vector<std::string> RunFileDialog(QWidget* parent, const FileChooserRequest& request,
                                       QFileDialog::AcceptMode mode, bool many = false) {
  QFileDialog dialog(parent, QString::fromStdString(request.title));
  // Set before the other properties, since Qt wants this option settled before the dialog is
  // configured.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  // `many` counts only when opening; a save names one file, which need not exist yet.
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                     : many                            ? QFileDialog::ExistingFiles
                                                       : QFileDialog::ExistingFile);
  const QStringList filters = QtFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.defaultExtension.empty()) {
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  }
  // The start may be a folder, a file, or a folder with a pattern in it.
  const QFileInfo start(QString::fromStdString(request.initialPath));
  if (!request.initialPath.empty()) {
    // This asks the file system, so a folder that does not exist is handled as a file: its parent
    // is opened and its name is preselected.
    if (start.isDir()) {
      dialog.setDirectory(start.filePath());
    } else {
      dialog.setDirectory(start.absolutePath());
      const QString name = start.fileName();
      if (!name.contains('*') && !name.startsWith('.')) dialog.selectFile(name);
    }
  }
  std::vector<std::string> chosen;
  if (dialog.exec() != QDialog::Accepted) return chosen;
  for (const QString& file : dialog.selectedFiles()) chosen.push_back(file.toStdString());
  return chosen;
}

std::optional<std::string> FirstOf(const std::vector<std::string>& files) {
  if (files.empty()) return std::nullopt;
  return files.front();
}

}  // namespace

std::optional<std::string> QtUiServices::ChooseFileToOpen(const FileChooserRequest& request) {
  return FirstOf(RunFileDialog(mainWindow_.data(), request, QFileDialog::AcceptOpen));
}

std::optional<std::vector<std::string>> QtUiServices::ChooseFilesToOpen(const FileChooserRequest& request) {
  std::vector<std::string> files = RunFileDialog(mainWindow_.data(), request, QFileDialog::AcceptOpen, true);
  // A list that is returned holds at least one file; a cancel gives no value instead of an empty
  // list.
  if (files.empty()) return std::nullopt;
  return files;
}

std::optional<std::string> QtUiServices::ChooseFileToSave(const FileChooserRequest& request) {
  return FirstOf(RunFileDialog(mainWindow_.data(), request, QFileDialog::AcceptSave));
}

// `text` is both the starting content and the result, and it is left untouched on a cancel.
// Accepting an emptied box is still true, with `text` empty. The caption serves as window title
// and as label.
bool QtUiServices::AskText(std::string_view caption, std::string& text) {
  bool accepted = false;
  const QString title = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
  const QString entered = QInputDialog::getMultiLineText(
      mainWindow_.data(), title, title, QString::fromStdString(text), &accepted);
  if (!accepted) return false;
  text = entered.toStdString();
  return true;
}

int QtUiServices::RunPropertySheet(TCPropertySheet& sheet) {
  return RunPropertySheetInQt(sheet, mainWindow_.data());
}

bool QtUiServices::PutImageOnClipboard(const Bitmap& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Checked before the view is made, which takes the picture's rows as four bytes a pixel without
  // padding.
  if (clipboard == nullptr || picture.IsNull()) return false;
  // The clipboard keeps its own copy: the picture's buffer is the caller's.
  const QImage view(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(),
                    picture.Height(), picture.Width() * 4, QImage::Format_RGB32);
  clipboard->setImage(view.copy());
  return true;
}

std::optional<Color> QtUiServices::ChooseColour(Color initial) {
  const QColor chosen = QColorDialog::getColor(QColor(initial.Red(), initial.Green(), initial.Blue()),
                                               mainWindow_.data());
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!chosen.isValid()) return std::nullopt;
  return Color::Rgb(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
}

}  // namespace vel
