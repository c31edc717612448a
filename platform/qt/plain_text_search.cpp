/*
 * Searches through Qt's find with its default flags, so case is ignored in both functions.
 */
#include "platform/qt/plain_text_search.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace vel {

bool FindWrapping(QPlainTextEdit& edit, const QString& wanted) {
  if (wanted.isEmpty()) return false;
  if (edit.find(wanted)) return true;
  const QTextCursor was = edit.textCursor();
  edit.moveCursor(QTextCursor::Start);
  if (edit.find(wanted)) return true;
  edit.setTextCursor(was);
  return false;
}

int ReplaceEvery(QPlainTextEdit& edit, const QString& wanted, const QString& with) {
  if (wanted.isEmpty() || edit.isReadOnly()) return 0;
  QTextDocument& document = *edit.document();
  QTextCursor step(&document);
  // The edit block belongs to the document, so insertions made through `found` join it.
  step.beginEditBlock();
  int count = 0;
  for (QTextCursor found = document.find(wanted); !found.isNull(); found = document.find(wanted, found)) {
    // Leaves `found` behind the new text, where the next search starts; replacing "a" by "aa"
    // therefore ends.
    found.insertText(with);
    ++count;
  }
  step.endEditBlock();
  return count;
}

}  // namespace vel
