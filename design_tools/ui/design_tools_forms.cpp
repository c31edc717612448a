/*
 * Describes three dialog pages as data: titled or untitled groups of rows, where a row has a kind
 * and, as needed, a caption, a control id, a unit and a width text. The formulas table is
 * generated from the page's own list of calculators; the other two are written out by hand. Each
 * table is built when its accessor is first called and then kept, and the registration function
 * hands all three to the form host. The ids come from the page classes, so a new control needs its
 * id declared there first.
 */
#include "design_tools/ui/design_tools_forms.h"

#include "design_tools/designer_dlg.h"
#include "design_tools/filter_designer_sheet.h"
#include "design_tools/glorvanic_filter_property_page2.h"
#include "platform/qt/page_form_builder.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace vel {
namespace {

// The widest value a box shows at the program's six significant digits:
// sign, digits, point and the three letters of mega. Every value box is
// wide enough for it, so no value is shown cut.
constexpr const char* kValueWidth = "-888.888Meg";

// Per calculator: its boxes with their units and formula, then its "?"
// group, each radio named after the box it makes the unknown.
PageFormTable MakeFormulasPageForm() {
  using Page = TCGlorvanicFilterPropertyPage2;
  // The last value is true here and false in the filter design form, which has to be visible
  // without scrolling.
  PageFormTable table{Page::kTemplate, {}, true};
  // Each calculator adds two groups, its values and its unknowns, and one button group closes the
  // table: three calculators give 2 * 3 + 1 = 7 groups.
  for (const TCFormulaGroup& group : Page::Groups()) {
    FormGroup values{group.title, {}};
    for (const TCFormulaBox& box : group.boxes) {
      // Designated initialisers must follow the order in which FormRow declares its members, so a
      // new one cannot be put just anywhere in the list.
      values.rows.push_back(
          {.kind = FormRowKind::kField, .caption = box.label, .id = box.id, .unit = box.unit, .widthText = kValueWidth});
    }
    values.rows.push_back({.kind = FormRowKind::kNote, .caption = group.formula});
    table.groups.push_back(std::move(values));
    FormGroup unknown{group.unknownTitle, {}};
    // Radio i takes its caption from box i, so both lists must keep the same order and a group may
    // not have more radios than boxes. Fewer radios are fine: the boxes left over just get no
    // radio.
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

// The three choices as radio groups, the two result lists, the value
// boxes, the passive ripple list and the buttons.
PageFormTable MakeFilterDesignForm() {
  using Page = TCGlorvanicFilterPropertyPage1;
  const auto radios = [](std::initializer_list<std::pair<const char*, int>> rows) {
    std::vector<FormRow> made;
    for (const auto& [caption, id] : rows) made.push_back({.kind = FormRowKind::kRadio, .caption = caption, .id = id});
    return made;
  };
  // The unit is null unless given; of the fields below only the active ripple passes one.
  const auto field = [](const char* caption, int id, const char* unit = nullptr) {
    return FormRow{.kind = FormRowKind::kField, .caption = caption, .id = id, .unit = unit, .widthText = kValueWidth};
  };
  // Laid out whole: the boxes and buttons must be in sight without
  // scrolling, the sheet grows to hold them.
  PageFormTable table{Page::kTemplate, {}, false};
  // The list box and combo rows carry an id but no entries, so their contents are not part of this
  // table and have to be filled through the control.
  table.groups = {
      {"Filter Type Name",
       radios({{"Butterworth", Page::kButterworth},
               {"Chebyshev", Page::kChebyshev},
               {"Bessel", Page::kBessel},
               {"Elliptic", Page::kElliptic},
               {"Gaussian", Page::kGaussian},
               {"Inverse Chebyshev", Page::kInverseChebyshev}})},
      {"Frequency Type",
       radios({{"Low Pass", Page::kLowPass},
               {"Band Pass", Page::kBandPass},
               {"Band Reject", Page::kBandReject},
               {"High Pass", Page::kHighPass},
               {"Notch", Page::kNotch}})},
      {"Filter Method",
       radios({{"2 Pole Op-Amp", Page::kTwoPoleOpAmp},
               {"Equal RC Op-Amp", Page::kEqualRCOpAmp},
               {"RLC Ladder CLC", Page::kLadderCLC},
               {"RLC Ladder LCL", Page::kLadderLCL},
               {"State Variable", Page::kStateVariable},
               {"Leap Frog", Page::kLeapFrog},
               {"Gyrator", Page::kGyrator},
               {"Neg. Resistor", Page::kNegativeResistor}})},
      {"Pole-Zeros", {{.kind = FormRowKind::kListBox, .id = Page::kPoleZeros}}},
      {"Component Values", {{.kind = FormRowKind::kListBox, .id = Page::kComponentValues}}},
      {nullptr,
       {field("Center/Cutoff Frequency", Page::kFrequency),
        field("Bandwidth", Page::kBandwidth),
        field("Filter Order", Page::kOrder),
        field("Filter Ripple (Active)", Page::kActiveRipple, "db"),
        field("Scaling Capacitance", Page::kScalingCapacitance),
        field("Scaling Resistance", Page::kScalingResistance)}},
      {"Filter Ripple (Passive)",
       {{.kind = FormRowKind::kCombo, .id = Page::kPassiveRipple}, {.kind = FormRowKind::kNote, .caption = "db"}}},
      {nullptr,
       {{.kind = FormRowKind::kButton, .caption = "&Create Filter", .id = Page::kCreateFilter},
        {.kind = FormRowKind::kButton, .caption = "&Place Filter", .id = Page::kPlaceFilter},
        {.kind = FormRowKind::kButton, .caption = "&Edit/Place Filter", .id = Page::kEditPlaceFilter},
        {.kind = FormRowKind::kNote, .caption = "Not all features"},
        {.kind = FormRowKind::kNote, .caption = "Available yet"}}},
  };
  return table;
}

PageFormTable MakeDesignerForm() {
  using Page = TCDesignerPage;
  // One untitled group holds the four radios and the help button. The third value, which the other
  // two forms set, is left out here and takes its default.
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
  // Built once, on the first call, from the calculators as Page::Groups() gives them then; later
  // changes to that list would not show. The reference stays good until the program ends.
  static const PageFormTable table = MakeFormulasPageForm();
  return table;
}

const PageFormTable& FilterDesignForm() {
  static const PageFormTable table = MakeFilterDesignForm();
  return table;
}

const PageFormTable& DesignerForm() {
  static const PageFormTable table = MakeDesignerForm();
  return table;
}

void RegisterDesignToolsForms() {
  // Calling the accessors here also builds the tables that nothing has asked for yet.
  RegisterPageFormTable(FormulasPageForm());
  RegisterPageFormTable(FilterDesignForm());
  RegisterPageFormTable(DesignerForm());
}

}  // namespace vel
