/*
 * Exchanges the search text and two radio groups, storing each chosen button's place in its list.
 */
#include "dialogs/sheets/search_on_schematic_dialog.h"

namespace vel {

void TCSearchOnSchematicPage::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kText, m_text);
  DDX_Radio(dx, {kSymbolName, kSpiceName, kValue, kDesignator, kNetName}, m_type);
  DDX_Radio(dx, {kExactText, kContainsText}, m_mode);
}

}  // namespace vel
