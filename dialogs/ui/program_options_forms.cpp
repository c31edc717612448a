/*
 * Describes two option pages as tables, template ids 131 and 127, and registers them with the page
 * host. MakeTables builds the nested lists of groups and rows, and RegisterProgramOptionsForms
 * keeps the result and passes on each table. The tables hold only kinds, captions and ids, not
 * widgets.
 */
#include "dialogs/ui/program_options_forms.h"

#include <vector>

#include "platform/qt/page_form_builder.h"

namespace vel {
namespace {

using K = FormRowKind;

// Sets only the first three fields, so the row has no "Visible" box or unit. BuildPageForm names
// the control from the id: 1149 becomes "check_1149".
FormRow Check(const char* caption, int id) { return {K::kCheck, caption, id}; }

// The braces nest as template id, groups, then rows, and row order is the order down the page.
// Rows of one group share a parent widget, so the radio buttons 1479 and 1480 in "Graphs" exclude
// each other. A null title gives a group without a box, as around "&Save Now".
std::vector<PageFormTable> MakeTables() {
  std::vector<PageFormTable> tables;
  // "General"
  tables.push_back(
      {131,
       {{"Workspace",
         {Check("Save workspace changes on exit", 1149), Check("Load last workspace on start", 1150),
          Check("Load last output data on schematic load", 1358)}},
        {"Libraries",
         {Check("Prompt for save models", 1151), Check("Prompt for save symbols", 1153),
          Check("Prompt for save circuits", 1157), Check("Save models on exit", 1154),
          Check("Save symbols on exit", 1155), Check("Save circuits on exit", 1156)}},
        {"Auto connect pins",
         {Check("Connect floating analog input pins to ground via a 1/GMIN resistor", 1355),
          Check("Connect floating analog output pins to ground via a 1/GMIN resistor", 1356),
          Check("Connect floating digital intput pins to a logic 0 or 1", 1357)}},
        {"Netlist",
         {Check("Check for V/I sources", 1510),
          Check("Flat Netlist.enables probing of \nsub-circuit currents", 1371),
          Check("Add subckt current save voltage sources", 1474), Check("Flatten nested .subckts", 1469)}},
        {"Graphs",
         {Check("Automatically display graphs\nafter simulation ends", 1280),
          Check("Always use graph default setups", 1475), Check("Auto graph update calculation math data", 1468),
          Check("Interpolated graph points", 1467), Check("Lock graph size to window size", 1470),
          {K::kRadio, "X2 Cursor displays phase", 1479}, {K::kRadio, "X2 Cursor displays X2", 1480}}},
        {nullptr, {{K::kButton, "&Save Now", 1152}}}}});
  // "Spice Engine\Program Folders"
  tables.push_back({127,
                    {{"Engine Select",
                      {{K::kField, "Spice Engine", 1261}, {K::kButton, "Browse", 1260},
                       {K::kField, "Command", 1262}, Check("Use default command line", 1264),
                       Check("Run engine with minimised window", 1340), Check("Spice3 compatible", 1341),
                       Check("Beep when finished", 1342),
                       Check("Display loading status meter when loading data", 1343),
                       Check("Display XSpice engine staus window on run", 1344)}},
                     {"File Directories",
                      {{K::kReadOnly, "Program exe:", 1581}, {K::kReadOnly, "Program Data:", 1582}}}}});
  return tables;
}

}  // namespace

void RegisterProgramOptionsForms() {
  // Built on the first call and kept until the program ends, so the tables outlive this call.
  // Their captions are bare pointers, which works because they point to string literals.
  static const std::vector<PageFormTable> tables = MakeTables();
  for (const PageFormTable& table : tables) RegisterPageFormTable(table);
}

}  // namespace vel
