#pragma once
// Help inside the program's dialogs. F1 opens the dialog's help page, as
// it does in a sheet; a control's context help shows its prompt, the text
// that tells what the control is for. The prompt is the control's own
// "What's This" text, status tip or tool tip when it has one, else the
// text that names it on the dialog (a button's caption, the label beside
// or above it, its group's title, at the last its page's or window's
// title). Each control is given its prompt as
// its "What's This" text, so Qt's What's This mode shows it on a click,
// and Shift+F1 shows the prompt of the control that has the focus.

#include <QString>

class QDialog;
class QWidget;

namespace vel {

// The prompt of `control`; empty when nothing names it.
QString ControlPrompt(const QWidget& control);

// Every control under `root` that has no "What's This" text of its own
// gets its prompt as one (again at every showing, since a dialog may name
// its controls anew when it opens).
void GiveControlsTheirPrompts(QWidget& root);

// Shows the prompt of `control` as its context help; false when it has
// none.
bool ShowControlPrompt(QWidget& control);

// The context help of the controls of `dialog` (prompts, Shift+F1).
void InstallControlPrompts(QDialog& dialog);

// InstallControlPrompts, and F1 opens the page of the dialog's template
// `templateId` (the general page for 0, a dialog with no template).
void InstallDialogHelp(QDialog& dialog, int templateId);

}  // namespace vel
