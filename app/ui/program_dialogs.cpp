#include "app/ui/program_dialogs.h"

#include <memory>

#include "app/ui/customize_dialog.h"
#include "app/ui/about_box.h"
#include "design_tools/ui/design_tools_forms.h"
#include "dialogs/ui/component_page_forms.h"
#include "dialogs/ui/program_options_forms.h"
#include "dialogs/ui/schematic_options_forms.h"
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

// The bars' customisation on a record of its own and no bars.
struct SampleCustomization {
  vel::ToolBarCustomization record;
};

class SampleCustomizeDialog final : private SampleCustomization, public CustomizeDialog {
 public:
  SampleCustomizeDialog() : CustomizeDialog(nullptr, {}, SampleCustomization::record, [](int32_t) {}) {}
};

}  // namespace

void RegisterProgramDialogs() {
  vel::RegisterComponentPageForms();
  vel::RegisterProgramOptionsForms();
  vel::RegisterSchematicOptionsForms();
  RegisterSetTemperatureForm();
  vel::RegisterDesignToolsForms();
  RegisterSimulationSetupForms();
  RegisterLibrarySheetForms();
  vel::RegisterSymbolPinForms();
  vel::RegisterCreateSymbolForms();
  vel::RegisterDialog("FindModelDialogWidget", [] { return std::make_unique<FindModelDialogWidget>(nullptr); });
  vel::RegisterDialog("TCFontDialog", [] { return std::make_unique<SampleFontDialog>(); });
  vel::RegisterDialog("CustomizeDialog", [] { return std::make_unique<SampleCustomizeDialog>(); });
  vel::RegisterDialog("CAboutDlg", [] { return std::make_unique<CAboutDlg>(); });
}
