#pragma once
// The forms of the design tools' dialogs, registered with the Qt sheet
// host at start-up: the filter design page, the formulas page and the device designer's chooser.

#include "platform/page_form_table.h"

namespace vel {

// The tables themselves, for tests and the benchmark.
const PageFormTable& FormulasPageForm();
const PageFormTable& FilterDesignForm();
const PageFormTable& DesignerForm();

void RegisterDesignToolsForms();

}  // namespace vel
