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

// The font chooser of the options sheet's "Select Font": opened on `font`
// shown at `tenths` of a point; on OK `font` takes the choice and `tenths`
// its size. False, nothing changed, on Cancel.
bool ChooseFontInDialog(vel::LogFont& font, int32_t& tenths, QWidget* parent);
