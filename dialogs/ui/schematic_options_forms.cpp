/*
 * Describes four pages of drawing options as tables, template ids 106 to 109, and registers them
 * with the page host. Short helpers build the common rows, MakeOptionsTables assembles them into
 * groups, and RegisterSchematicOptionsForms passes each finished table on. A spin is made of three
 * rows, an edit followed by an up and a down button, and the button's id tells which spin was
 * pressed and in which direction.
 */
#include "dialogs/ui/schematic_options_forms.h"

#include <vector>

#include "platform/qt/page_form_builder.h"

namespace vel {
namespace {

using K = FormRowKind;

// The arrows of a spin: the up arrow carries the spin's id, the down arrow
// that id plus the offset the pages decode.
constexpr int kDownArrow = 100000;

FormRow Tick(const char* caption, int id) { return {K::kCheck, caption, id}; }
FormRow Edit(const char* caption, int id) { return {K::kField, caption, id}; }
// BuildPageForm reads captions with QString::fromUtf8, so the arrow needs UTF-8 as the execution
// character set. The id is the spin's, not that of its edit: the page number is edit 1008 with
// spin 1007.
FormRow Up(int spin) { return {K::kButton, "\u25B2", spin}; }
// Down(1007) gives button 101007. The spin ids used here stay far below 100000, so an up and a
// down id cannot coincide, and taking the offset away gives the spin again.
FormRow Down(int spin) { return {K::kButton, "\u25BC", spin + kDownArrow}; }
// The caption can be null because a colour list does not show one; a Label row before it serves as
// its heading.
FormRow Swatches(int id) { return {K::kColourList, nullptr, id}; }
// Leaves the id at 0, so the label gets no object name and cannot be looked up by one.
FormRow Label(const char* text) { return {K::kNote, text}; }
FormRow Disabled(const char* caption, int id) { return {K::kField, caption, id}; }

// The same id can occur on several pages: 1047 is a colour list in table 108 and a button in table
// 109, so an id means something only together with its template id. Each row takes a grid line of
// its own in the order written, so the arrows of a spin sit below its edit.
std::vector<PageFormTable> MakeOptionsTables() {
  std::vector<PageFormTable> tables;
  // "Page Properties"
  tables.push_back({106,
                    {{nullptr,
                      {{K::kReadOnly, "File Name:", 1466}, Edit("Page Number:", 1008), Up(1007), Down(1007),
                       Edit("Page Title:", 1010), Label("Page Info:"), {K::kText, nullptr, 1011}}}}});
  // "Draw Options"
  tables.push_back(
      {107,
       {{"Schematic",
         {Edit("Grid size", 1027), Up(1035), Down(1035), Tick("Display the grid on the page", 1036),
          Tick("Place components on the grid", 1037), Tick("Rubberband", 1040),
          Tick("Draw only orthogonal wires", 1039), Tick("Move components in grid steps", 1038),
          Edit("Wire grabbing distance", 1028), Up(1041), Down(1041),
          Tick("Selection box encloses all of\nthe component to select it.", 1152),
          Tick("Hide labels on component move", 1153), Tick("Use fastest drawing mode", 1154),
          Tick("Draw schematic page border", 1155), Tick("Draw waveform page border", 1459),
          Tick("Display connection dots", 1472), Edit("Connection dot size", 1473), Tick("Repeat pasting", 1156)}},
        {"Symbol Editor",
         {Edit("Symbol Editor Grid size", 1029), Up(1042), Down(1042), Edit("Sym. Ed. grab distance", 1030),
          Up(1043), Down(1043)}},
        {"Floating Labels",
         {Label("Enable"), Tick("Schematic", 1501), Edit("X-Pos", 1503), Edit("Y-Pos", 1504), Tick("Graphs", 1502),
          Edit("X-Pos", 1505), Edit("Y-Pos", 1506)}},
        {nullptr, {Label("Note:\nDraw only orthogonal wires is\nignored for the symbol editor window")}}}});
  // "Colors": each group's lists by column.
  tables.push_back({108,
                    {{"Schematic Page", {Label("Background:"), Swatches(1043), Label("Grid:"), Swatches(1045)}},
                     {"Component Symbol",
                      {Label("Normal"), Swatches(1046), Label("Selected"), Swatches(1047), Label("Highlighted"),
                       Swatches(1048)}},
                     {"Component Pin",
                      {Label("Normal"), Swatches(1052), Label("Selected"), Swatches(1053), Label("Highlighted"),
                       Swatches(1054)}},
                     {"Component Text",
                      {Label("Normal"), Swatches(1049), Label("Selected"), Swatches(1050), Label("Highlighted"),
                       Swatches(1051)}},
                     {"Pin Text",
                      {Label("Normal"), Swatches(1061), Label("Selected"), Swatches(1062), Label("Highlighted"),
                       Swatches(1063)}},
                     {"UserText",
                      {Label("Normal"), Swatches(1055), Label("Selected"), Swatches(1056), Label("Highlighted"),
                       Swatches(1057)}},
                     {"Wire",
                      {Label("Normal"), Swatches(1058), Label("Selected"), Swatches(1059), Label("Highlighted"),
                       Swatches(1060)}},
                     {"Printing", {Tick("Black/White", 1543)}}}});
  // "Select Fonts": the face and size boxes are shown, never typed into.
  tables.push_back({109,
                    {{"Component Labels:",
                      {Disabled("Font", 1053), Disabled("Size", 1050), {K::kButton, "Select Font", 1047}}},
                     {"Component Pin Labels:",
                      {Disabled("Font", 1054), Disabled("Size", 1052), {K::kButton, "Select Font", 1049}}},
                     {"Added text", {Disabled("Font", 1055), Disabled("Size", 1051), {K::kButton, "Select Font", 1048}}},
                     {"Graph Titles:",
                      {Disabled("Font", 1056), Disabled("Size", 1058), {K::kButton, "Select Font", 1057}}}}});
  return tables;
}

}  // namespace

void RegisterSchematicOptionsForms() {
  // Static, so the tables stay in place after this call and are built once even if the forms are
  // registered again.
  static const std::vector<PageFormTable> tables = MakeOptionsTables();
  for (const PageFormTable& table : tables) RegisterPageFormTable(table);
}

}  // namespace vel
