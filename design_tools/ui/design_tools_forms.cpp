#include "design_tools/ui/design_tools_forms.h"

#include "design_tools/designer_dlg.h"
#include "design_tools/glorvanic_filter_property_page2.h"
#include "platform/qt/page_form_builder.h"

namespace vel {
namespace {

// Per calculator: its boxes with their units and formula, then its "?"
// group, each radio named after the box it makes the unknown.
PageFormTable MakeFormulasPageForm() {
  using Page = TCGlorvanicFilterPropertyPage2;
  PageFormTable table{Page::kTemplate, {}, true};
  for (const TCFormulaGroup& group : Page::Groups()) {
    FormGroup values{group.title, {}};
    for (const TCFormulaBox& box : group.boxes) {
      values.rows.push_back({.kind = FormRowKind::kField, .caption = box.label, .id = box.id, .unit = box.unit});
    }
    values.rows.push_back({.kind = FormRowKind::kNote, .caption = group.formula});
    table.groups.push_back(std::move(values));
    FormGroup unknown{group.unknownTitle, {}};
    for (size_t i = 0; i < group.radios.size(); ++i) {
      unknown.rows.push_back({.kind = FormRowKind::kRadio, .caption = group.boxes[i].label, .id = group.radios[i]});
    }
    table.groups.push_back(std::move(unknown));
  }
  table.groups.push_back({nullptr,
                          {{.kind = FormRowKind::kButton, .caption = "&Update", .id = Page::kUpdate},
                           {.kind = FormRowKind::kNote, .caption = Page::kDependantNote}}});
  return table;
}

PageFormTable MakeDesignerForm() {
  using Page = TCDesignerPage;
  return {Page::kTemplate,
          {{nullptr,
            {{.kind = FormRowKind::kRadio, .caption = "No design values enabled", .id = Page::kNoDesign},
             {.kind = FormRowKind::kRadio, .caption = "Design only selected resistor values", .id = Page::kResistors},
             {.kind = FormRowKind::kRadio, .caption = "Design only selected mosfet values", .id = Page::kMosfets},
             {.kind = FormRowKind::kRadio,
              .caption = "Design selected resistor and mosfet values",
              .id = Page::kResistorsAndMosfets},
             {.kind = FormRowKind::kButton, .caption = "&Help", .id = Page::kHelp}}}}};
}

}  // namespace

const PageFormTable& FormulasPageForm() {
  static const PageFormTable table = MakeFormulasPageForm();
  return table;
}

const PageFormTable& DesignerForm() {
  static const PageFormTable table = MakeDesignerForm();
  return table;
}

void RegisterDesignToolsForms() {
  RegisterPageFormTable(FormulasPageForm());
  RegisterPageFormTable(DesignerForm());
}

}  // namespace vel
