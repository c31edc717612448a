#pragma once
// The tables of the component sheets' pages built from tables, each
// registered with the Qt sheet host under its template id.

#include <vector>

#include "platform/page_form_table.h"

namespace vel {

const std::vector<PageFormTable>& ComponentPageFormTables();

}  // namespace vel
