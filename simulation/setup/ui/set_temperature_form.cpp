/*
 * Registers a form with a single field under the page's template id; the table is a function
 * static, so it outlives the call.
 */
#include "simulation/setup/ui/set_temperature_form.h"

#include "platform/qt/page_form_builder.h"
#include "simulation/setup/set_temperature_dlg.h"

void RegisterSetTemperatureForm() {
  static const vel::PageFormTable form{
      TCSetTemperaturePage::kTemplate,
      {{"Set Circuit Temperature",
        {{.kind = vel::FormRowKind::kField,
          .caption = "Temperature",
          .id = TCSetTemperaturePage::kTemperature,
          .unit = "Degs."}}}}};
  vel::RegisterPageFormTable(form);
}
