#include "app/ui/program_dialogs.h"

#include <memory>

#include "design_tools/ui/design_tools_forms.h"
#include "dialogs/ui/component_page_forms.h"
#include "dialogs/ui/program_options_forms.h"
#include "foundation/ui/font_dialog.h"
#include "libraries/ui/find_model_dialog_widget.h"
#include "libraries/ui/library_sheet_forms.h"
#include "platform/log_font.h"
#include "platform/qt/dialog_catalogue.h"
#include "simulation/setup/ui/set_temperature_form.h"
#include "simulation/setup/ui/setup_page_forms.h"
#include "symbol_editor/ui/create_symbol_forms.h"
#include "symbol_editor/ui/symbol_pin_forms.h"

namespace {

// The font chooser on a font of its own, as a check opens it. The font
// is a base, so that it is made before the dialog reads it.
struct SampleFont {
  SampleFont() {
    sample.height = -16;
    sample.weight = vel::LogFont::kWeightNormal;
    sample.SetFaceName("DejaVu Sans");
  }
  vel::LogFont sample;
};

class SampleFontDialog final : private SampleFont, public TCFontDialog {
 public:
  SampleFontDialog() : TCFontDialog(SampleFont::sample) {}
};

}  // namespace

void RegisterProgramDialogs() {
  vel::RegisterComponentPageForms();
  vel::RegisterProgramOptionsForms();
  RegisterSetTemperatureForm();
  vel::RegisterDesignToolsForms();
  RegisterSimulationSetupForms();
  RegisterLibrarySheetForms();
  vel::RegisterSymbolPinForms();
  vel::RegisterCreateSymbolForms();
  vel::RegisterDialog("FindModelDialogWidget", [] { return std::make_unique<FindModelDialogWidget>(nullptr); });
  vel::RegisterDialog("TCFontDialog", [] { return std::make_unique<SampleFontDialog>(); });
}
