#pragma once
// Find and Replace in a plain-text box, shared by every box that offers
// them: the next place of a text after the cursor, from the start again
// when there is none below it, and every place of a text replaced as one
// step of Undo.

#include <QString>

class QPlainTextEdit;

namespace vel {

// Selects the next place of `wanted` after the cursor, from the top again
// when there is none below it. False when the text is nowhere; the cursor
// then stays where it was.
bool FindWrapping(QPlainTextEdit& edit, const QString& wanted);

// Replaces every place of `wanted` by `with`, undone as one step; how many
// it replaced (none in a read-only box).
int ReplaceEvery(QPlainTextEdit& edit, const QString& wanted, const QString& with);

}  // namespace vel
