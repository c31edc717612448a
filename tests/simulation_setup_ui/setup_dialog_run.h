#pragma once
// The setup sheet shown by the program's Qt sheet host offscreen, a test
// acting as the user on its widgets.

#include <QDialog>
#include <QTabWidget>
#include <QWidget>

#include <functional>

#include "platform/qt/qt_property_sheet.h"
#include "simulation/setup/simulation_setup.h"
#include "simulation/setup/ui/setup_page_forms.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {

struct SetupDialogRun {
  SetupDialogRun() {
    RegisterSimulationSetupForms();
    sheet.Setup.SpiceOptions.BuildDefaultOptions();
  }
  // Opens the sheet on page `page`; `drive` works the dialog and ends it.
  int Run(int32_t page, const std::function<void(QtPropertySheetDialog&)>& drive) {
    lastPage = page;
    ui.QueueSheet([&drive](TCPropertySheet& shown) {
      QtPropertySheetDialog dialog(shown, nullptr);
      if (!dialog.Start()) return kIdCancel;
      drive(dialog);
      return dialog.result() == QDialog::Accepted && shown.GetResult() == kIdOk ? kIdOk : kIdCancel;
    });
    return sheet.DoModal();
  }
  ScriptedUiServices ui;
  int32_t lastPage = 0;
  TCSimulationSetup sheet{lastPage};
};

// The widget of control `id` inside `root`, found as the sheet host finds
// it, by the id its name ends with; null when there is none.
template <class Widget = QWidget>
Widget* ControlIn(QWidget* root, int id) {
  if (root == nullptr) return nullptr;
  for (Widget* widget : root->findChildren<Widget*>()) {
    if (QtPageControls::IdOfName(widget->objectName()) == id) return widget;
  }
  return nullptr;
}

// The widget of control `id` on tab `tab`; null when there is none.
template <class Widget = QWidget>
Widget* SetupControl(QtPropertySheetDialog& dialog, int tab, int id) {
  return ControlIn<Widget>(dialog.Tabs()->widget(tab), id);
}

// OK pressed: whether the dialog closed accepting.
inline bool PressOkOn(QtPropertySheetDialog& dialog) {
  dialog.PressOk();
  return dialog.result() == QDialog::Accepted;
}

}  // namespace vel::testing
