#include "foundation/ui/font_dialog.h"

#include <algorithm>
#include <cmath>

#include "foundation/font_settings.h"
#include "platform/qt/dialog_context_help.h"
#include "platform/qt/qt_draw_context.h"

namespace {

// The dialog offers point sizes; stored fonts are in pixels at 96 dots per
// inch, the resolution the stored heights were made for.
QFont InPoints(const vel::LogFont& font) {
  QFont qfont = vel::ToQFont(font);
  qfont.setPointSizeF(qfont.pixelSize() * 72.0 / 96.0);
  return qfont;
}

}  // namespace

TCFontDialog::TCFontDialog(vel::LogFont& font, QFontDialog::FontDialogOptions options,
                           QWidget* parent)
    : QFontDialog(InPoints(font), parent), font_(font) {
  setOptions(options);
  // The font chooser has no page of its own: F1 opens the general one.
  vel::InstallDialogHelp(*this, 0);
}

bool TCFontDialog::DoModal() {
  if (exec() != QDialog::Accepted) return false;
  Apply();
  return true;
}

// Held to the size a settings file loads back, so a choice lasts past a restart.
void TCFontDialog::Apply() { font_ = vel::WithinOfferedSize(vel::FromQFont(currentFont(), font_)); }

bool ChooseFontInDialog(vel::LogFont& font, int32_t& tenths, QWidget* parent) {
  vel::LogFont shown = font;
  const int32_t startTenths = std::clamp(tenths, int32_t(1), vel::kLargestOfferedTenthsOfPoint);
  shown.height = vel::PointFont(startTenths, shown.FaceName()).height;
  shown.width = 0;
  TCFontDialog dialog(shown, {}, parent);
  if (!dialog.DoModal()) return false;
  font = shown;
  const double points = dialog.currentFont().pointSizeF();
  tenths = points > 0 ? std::clamp(int32_t(std::lround(points * 10)), int32_t(1), vel::kLargestOfferedTenthsOfPoint)
                      : startTenths;
  return true;
}
