#pragma once
// The window of a text document: a plain-text editor in a frame of the
// main window's document area. It shows the document's Windows-1252 text
// and hands every edit back to it; the document does the rest (title,
// save, commands).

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
  // The window of `frame`, or null for any other frame.
  static TCVelmoranthTextWindow* OfFrame(QMdiSubWindow* frame);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  explicit TCVelmoranthTextWindow(QWidget* parent);

  std::unique_ptr<TCVelmoranthTextDoc> document_;
  QPlainTextEdit* editor_ = nullptr;
  bool showing_ = false;
};
