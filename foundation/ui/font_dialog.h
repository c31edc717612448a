#pragma once
// The font chooser of the font settings pages: the system's font dialog,
// opened on a stored font description and writing the choice back into it
// only when the user confirms.

#include <QFontDialog>

#include "platform/log_font.h"

class TCFontDialog : public QFontDialog {
 public:
  TCFontDialog(vel::LogFont& font, QFontDialog::FontDialogOptions options = {},
               QWidget* parent = nullptr);

  // Runs the dialog; true (and the description updated) on OK.
  bool DoModal();
  // Takes the dialog's current font into the description, as OK does.
  void Apply();

 private:
  vel::LogFont& font_;
};
