// The setup sheet's pages in the program's Qt sheet host offscreen: every
// group box shows its caption, and the controls sit in the box whose
// caption names them.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "tests/simulation_setup_ui/setup_dialog_run.h"

namespace {

using vel::testing::SetupControl;
using vel::testing::SetupDialogRun;

// Each page's group captions, top to bottom as the page is laid out.
struct PageCaptions {
  // Index in tab order. Pages 10 and 12 have no row, so their boxes are not compared.
  int tab;
  // Compared as a whole list, so order, number and repeats count. An empty list means the page
  // must have no group box.
  QStringList captions;
};

// Captions must match to the blank: " Swept Device" starts with one. The temperature page really
// has two boxes titled "Sweep Type".
const std::vector<PageCaptions> kPageCaptions = {
    {0, {"Sweep1 Type"}},
    {1, {"Sweep Type", "Sweep Mode", " Swept Device"}},
    {2, {}},
    {3, {"Frequency Calculator"}},
    {4, {"Type"}},
    {5, {"DC Sensitivity", "AC Sensitivity"}},
    {6, {"Source Nodes", "Output Nodes", "Types"}},
    {7, {"Temperature Sweep Values", "Sweep Type", "Notes", "Sweep Type"}},
    {8, {"NPN/D", "PNP", "NFET/NMOS", "PFET/PMOS", "R/C-QWC", "Res/Cap/Ind", "V/I-PSWC", ".Subckt",
         "Temperature", "Tolerance", "# of runs", "XSpice", "MC Distribution"}},
    {9, {"Component", "Parameter", "Sweep Type", "Collated Parameter Plot"}},
    {11, {"Created Outputs", "Output File Type", "Outputs Selected From Availables"}},
};

// A control and the caption of the box it belongs in.
struct ControlInGroup {
  int tab;
  // Looked up only among the widgets of its own tab.
  int id;
  const char* caption;
};

// Only the title is compared, so for the temperature page's decades radio either of the two "Sweep
// Type" boxes satisfies the row.
const ControlInGroup kControlsInGroups[] = {
    {0, TCDCSetup::kDecades, "Sweep1 Type"},
    {0, TCDCSetup::kLinear, "Sweep1 Type"},
    {1, TCACSetup::kOctaves, "Sweep Type"},
    {1, TCACSetup::kModeDevice, "Sweep Mode"},
    {1, TCACSetup::kModeFrequency, "Sweep Mode"},
    {1, TCACSetup::kRefDes, " Swept Device"},
    {1, TCACSetup::kDeviceFrequency, " Swept Device"},
    {3, TCTransientSetup::kAverageFrequency, "Frequency Calculator"},
    {3, TCTransientSetup::kNegativeEdge, "Frequency Calculator"},
    {3, TCTransientSetup::kCrossing, "Frequency Calculator"},
    {3, TCTransientSetup::kLastCycle, "Frequency Calculator"},
    {3, TCTransientSetup::kOutputNode, "Frequency Calculator"},
    {3, TCTransientSetup::kCalculate, "Frequency Calculator"},
    {4, TCDistortionSetup::kIntermodulation, "Type"},
    {5, TCSensitivitiesSetup::kEnableDC, "DC Sensitivity"},
    {5, TCSensitivitiesSetup::kDCOutput, "DC Sensitivity"},
    {5, TCSensitivitiesSetup::kEnableAC, "AC Sensitivity"},
    {5, TCSensitivitiesSetup::kACOutput, "AC Sensitivity"},
    {6, TCPoleZeroSetup::kInputPositive, "Source Nodes"},
    {6, TCPoleZeroSetup::kInputNegative, "Source Nodes"},
    {6, TCPoleZeroSetup::kOutputPositive, "Output Nodes"},
    {6, TCPoleZeroSetup::kOutputNegative, "Output Nodes"},
    {6, TCPoleZeroSetup::kBoth, "Types"},
    {7, TCTemperatureSetup::kStart, "Temperature Sweep Values"},
    {7, TCTemperatureSetup::kStep, "Temperature Sweep Values"},
    {7, TCTemperatureSetup::kDecades, "Sweep Type"},
    {8, TCReRunSetup::kResistorTolerance, "Tolerance"},
    {8, TCReRunSetup::kHighTemperature, "Temperature"},
    {8, TCReRunSetup::kQwcValue2, "R/C-QWC"},
    {8, TCReRunSetup::kRuns, "# of runs"},
    {8, TCReRunSetup::kRunOnce, "XSpice"},
    {8, TCReRunSetup::kUniform, "MC Distribution"},
    {8, TCReRunSetup::kGaussian, "MC Distribution"},
    {9, TCParameterSetup::kComponent, "Component"},
    {9, TCParameterSetup::kParameter, "Parameter"},
    {9, TCParameterSetup::kListKind, "Sweep Type"},
    {9, TCParameterSetup::kCollatedSignal, "Collated Parameter Plot"},
    {9, TCParameterSetup::kCollatedEnable, "Collated Parameter Plot"},
    {11, TCOutputSelectSetup::kAllCurrents, "Created Outputs"},
    {11, TCOutputSelectSetup::kAllVoltages, "Created Outputs"},
    {11, TCOutputSelectSetup::kText, "Output File Type"},
    {11, TCOutputSelectSetup::kSelected, "Outputs Selected From Availables"},
};

// findChildren searches the whole tree below the page, so a box nested in another widget is listed
// too. A null page gives an empty list rather than a crash.
QStringList GroupCaptionsOn(QWidget* page) {
  QStringList captions;
  if (page == nullptr) return captions;
  for (QGroupBox* box : page->findChildren<QGroupBox*>()) captions << box->title();
  return captions;
}

QString CaptionOfBoxAround(QWidget* control) {
  // Goes from the control up through its parents and stops at the nearest box, so with nested
  // boxes the innermost title wins. A control outside any box yields a text that no row expects.
  for (QWidget* up = control; up != nullptr; up = up->parentWidget()) {
    if (auto* box = qobject_cast<QGroupBox*>(up)) return box->title();
  }
  return QStringLiteral("(no box)");
}

TEST(SetupGroupCaptions, EveryPageShowsItsGroupsCaptionsAroundTheirControls) {
  // The sheet opens on page 0 only, yet the checks read every listed tab, so they rely on the host
  // having built the widgets of pages nobody has visited.
  SetupDialogRun run;
  run.Run(0, [](vel::QtPropertySheetDialog& dialog) {
    for (const PageCaptions& page : kPageCaptions) {
      // Boxes are made in table order; the page lays them out in that order.
      EXPECT_EQ(GroupCaptionsOn(dialog.Tabs()->widget(page.tab)), page.captions) << "tab " << page.tab;
    }
    for (const ControlInGroup& row : kControlsInGroups) {
      QWidget* control = SetupControl(dialog, row.tab, row.id);
      // A fatal failure leaves only this callback and skips the reject below. The dialog is then
      // not accepted either, so Run still closes the sheet as cancelled.
      ASSERT_NE(control, nullptr) << "tab " << row.tab << " control " << row.id;
      EXPECT_EQ(CaptionOfBoxAround(control), QString::fromUtf8(row.caption))
          << "tab " << row.tab << " control " << row.id;
    }
    // Nothing was edited and the answer of Run is not used; this only ends the dialog.
    dialog.reject();
  });
}

}  // namespace
