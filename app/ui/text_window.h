#pragma once
// The window of a text document: a plain-text editor in a frame of the
// main window's document area. It shows the document's Windows-1252 text
// and hands every edit back to it; the document does the rest (title,
// save, commands).

#include <functional>
#include <memory>
#include <string>

#include <QMdiSubWindow>

#include "app/core/velmoranth_text_doc.h"

class QMdiArea;
class QPlainTextEdit;
class QPrinter;

class TCVelmoranthTextWindow final : public QMdiSubWindow {
 public:
  // A window on a new document in `area`; it deletes itself when closed.
  static TCVelmoranthTextWindow* Create(QMdiArea& area);
  ~TCVelmoranthTextWindow() override;

  TCVelmoranthTextDoc& Document() { return *document_; }
  // The document's text into the editor (after opening a file).
  void ShowDocumentText();
  // What the editor shows.
  QString EditorText() const;
  // Prints the text with half-inch margins.
  void Print(QPrinter& printer);
  // Print (or preview) through the printer dialog.
  void PrintWithDialog(bool preview);
  // The printer that print, preview and page set-up share; without one a
  // printer of the window's own is used.
  void SetPrinter(std::function<QPrinter&()> printer) { printer_ = std::move(printer); }
  // The window of `frame`, or null for any other frame.
  static TCVelmoranthTextWindow* OfFrame(QMdiSubWindow* frame);
  // What shows the right-button menu of every text window, at a screen
  // point (the main window's menu of text windows); without one the
  // editor shows its own.
  static void SetContextMenuHandler(std::function<void(QPoint)> handler);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TCVelmoranthTextWindow(QWidget* parent);
  void Edit(int32_t id);
  bool FindNext(const std::string& text);
  int ReplaceAll(const std::string& text, const std::string& with);

  std::unique_ptr<TCVelmoranthTextDoc> document_;
  QPlainTextEdit* editor_ = nullptr;
  bool showing_ = false;
  std::function<QPrinter&()> printer_;
};
