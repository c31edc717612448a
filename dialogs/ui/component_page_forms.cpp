/*
 * Gives the page host a form for each template id of the component sheets and the small schematic
 * dialogs. FormOf wraps a form class generated by Qt in a factory, and RegisterComponentPageForms
 * hands one such factory to RegisterPageForm for each id. Pages described as tables follow in the
 * same call, through RegisterPageFormTable. A new page is added either as a row here or as a table
 * in ComponentPageFormTables.
 */
#include "dialogs/ui/component_page_forms.h"

#include <QWidget>
#include <memory>

#include "dialogs/ui/component_page_form_tables.h"
#include "platform/qt/page_form_builder.h"
#include "platform/qt/qt_property_sheet.h"
#include "ui_add_text_dialog.h"
#include "ui_capacitor_labels_page.h"
#include "ui_component_spice_name_dialog.h"
#include "ui_component_text_dialog.h"
#include "ui_component_type_name_dialog.h"
#include "ui_component_value_dialog.h"
#include "ui_connector_dialog.h"
#include "ui_designator_dialog.h"
#include "ui_inductor_labels_page.h"
#include "ui_open_schematic_page_dialog.h"
#include "ui_pcb_component_page.h"
#include "ui_pin_info_dialog.h"
#include "ui_resistor_labels_page.h"
#include "ui_search_on_schematic_dialog.h"
#include "ui_single_pin_label_dialog.h"
#include "ui_subcircuit_connector_dialog.h"
#include "ui_symbol_property_page.h"
#include "ui_test_point_dialog.h"
#include "ui_title_block_dialog.h"
#include "ui_two_pins_page.h"
#include "ui_urc_labels_page.h"
#include "ui_value_labels_page.h"
#include "ui_variable_resistor_labels_page.h"
#include "ui_wire_label_dialog.h"
#include "ui_wire_properties_dialog.h"

namespace vel {

namespace {

// Form can be any class with a default constructor and a setupUi that takes a QWidget pointer.
// Calling FormOf builds no widget; that waits until the factory runs, and each run makes a new one
// whose ownership passes to the caller.
template <class Form>
PageFormFactory FormOf() {
  return [] {
    auto widget = std::make_unique<QWidget>();
    // Form only holds pointers to the controls, which setupUi creates under the widget. It can
    // therefore end with this call, but later code has to find the controls through the widget, by
    // object name.
    Form form;
    form.setupUi(widget.get());
    return widget;
  };
}

}  // namespace

void RegisterComponentPageForms() {
  // Template id, form: one row per page.
  RegisterPageForm(191, FormOf<Ui::ResistorLabelsPage>());
  RegisterPageForm(206, FormOf<Ui::CapacitorLabelsPage>());
  RegisterPageForm(207, FormOf<Ui::InductorLabelsPage>());
  RegisterPageForm(255, FormOf<Ui::VariableResistorLabelsPage>());
  RegisterPageForm(213, FormOf<Ui::ValueLabelsPage>());
  RegisterPageForm(316, FormOf<Ui::UrcLabelsPage>());
  RegisterPageForm(208, FormOf<Ui::TwoPinsPage>());
  RegisterPageForm(256, FormOf<Ui::PcbComponentPage>());
  RegisterPageForm(222, FormOf<Ui::SymbolPropertyPage>());
  RegisterPageForm(205, FormOf<Ui::ConnectorDialog>());
  RegisterPageForm(223, FormOf<Ui::SubcircuitConnectorDialog>());
  RegisterPageForm(181, FormOf<Ui::PinInfoDialog>());
  // The small editing dialogs of the schematic.
  RegisterPageForm(164, FormOf<Ui::ComponentValueDialog>());
  RegisterPageForm(165, FormOf<Ui::ComponentTextDialog>());
  RegisterPageForm(182, FormOf<Ui::ComponentSpiceNameDialog>());
  RegisterPageForm(183, FormOf<Ui::ComponentTypeNameDialog>());
  RegisterPageForm(184, FormOf<Ui::SinglePinLabelDialog>());
  RegisterPageForm(175, FormOf<Ui::AddTextDialog>());
  RegisterPageForm(180, FormOf<Ui::DesignatorDialog>());
  RegisterPageForm(185, FormOf<Ui::WireLabelDialog>());
  RegisterPageForm(179, FormOf<Ui::WirePropertiesDialog>());
  RegisterPageForm(210, FormOf<Ui::TestPointDialog>());
  RegisterPageForm(300, FormOf<Ui::TitleBlockDialog>());
  RegisterPageForm(306, FormOf<Ui::SearchOnSchematicDialog>());
  RegisterPageForm(135, FormOf<Ui::OpenSchematicPageDialog>());
  for (const PageFormTable& table : ComponentPageFormTables()) RegisterPageFormTable(table);
}

}  // namespace vel
