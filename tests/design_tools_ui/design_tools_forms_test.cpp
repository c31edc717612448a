// The design tools' forms built offscreen: the formulas page's groups,
// captions, units and disabled radios on the page's own logic, and the
// device designer's caption and buttons.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "design_tools/designer_dlg.h"
#include "design_tools/glorvanic_filter_property_page2.h"
#include "design_tools/ui/design_tools_forms.h"
#include "platform/qt/page_form_builder.h"
#include "platform/qt/qt_property_sheet.h"
#include "tests/support/scripted_ui_services.h"

namespace {


TEST(DesignToolsFormsTest, TheFormulasPageShowsEveryGroupWithItsLabelsUnitsAndDisabledRadios) {
  vel::RegisterDesignToolsForms();
  vel::testing::ScriptedUiServices ui;
  vel::TCPropertySheet sheet("Glorvanic Filter");
  TCGlorvanicFilterPropertyPage2 page;
  sheet.AddPage(page);
  vel::QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  QWidget* form = dialog.Tabs()->widget(0);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "Electronic Formulas - Passive ");

  QStringList titles;
  for (const QGroupBox* box : form->findChildren<QGroupBox*>()) titles << box->title();
  for (const char* title : {"Capacitor", "Cap?", "Inductor", "Ind ?", "Capacitor Slewing", "Capacitor Slew ?",
                            "Inductor Slewing", "Inductor Slew?", "Series LRC", "Parallel LRC", "?"}) {
    EXPECT_TRUE(titles.contains(title)) << title;
  }
  QStringList labels;
  for (const QLabel* label : form->findChildren<QLabel*>()) labels << label->text();
  for (const char* text : {"Capacitance", "Impedance", "Fo", "Q", "Bandwidth", "HZ", "Ohms", "Sec", "F", "H", "V", "A",
                           "Z=1/(2.PI.F.C)", "Z=2.PI.F.L", "dv/dt=i/c=wv, t=1/(2pi.f)", "di/dt=e/l=wi, t=1/(2pi.f)",
                           "Z=R +j(2.PI.F.L - 1/2.PI.F.C)", "Z=Big sum, Fo as phase=0", "? = Dependant variable"}) {
    EXPECT_TRUE(labels.contains(text)) << text;
  }
  EXPECT_EQ(form->findChildren<QLineEdit*>().size(), 32);
  auto* update = form->findChild<QPushButton*>("button_1405");
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->text(), "&Update");
  for (int id : {1463, 1464, 1466, 1467}) {
    auto* radio = form->findChild<QRadioButton*>(QString("radio_%1").arg(id));
    ASSERT_NE(radio, nullptr) << id;
    EXPECT_FALSE(radio->isEnabled()) << id;
  }
  auto* impedance = form->findChild<QLineEdit*>("edit_1406");
  ASSERT_NE(impedance, nullptr);
  EXPECT_EQ(impedance->text(), "159.155K");
  EXPECT_TRUE(impedance->isReadOnly());
}

TEST(DesignToolsFormsTest, TheDesignerShowsItsCaptionAndItsFourModes) {
  vel::RegisterDesignToolsForms();
  vel::testing::ScriptedUiServices ui;
  TCDesignerDlg designer;
  designer.SetMode(1);
  vel::QtPropertySheetDialog dialog(designer, nullptr);
  ASSERT_TRUE(dialog.Start());
  EXPECT_EQ(dialog.windowTitle(), "QV Device Designer");
  QWidget* form = dialog.Tabs()->widget(0);
  const struct {
    int id;
    const char* text;
  } radios[] = {{1556, "No design values enabled"},
                {1557, "Design only selected resistor values"},
                {1558, "Design only selected mosfet values"},
                {1559, "Design selected resistor and mosfet values"}};
  for (const auto& r : radios) {
    auto* radio = form->findChild<QRadioButton*>(QString("radio_%1").arg(r.id));
    ASSERT_NE(radio, nullptr) << r.id;
    EXPECT_EQ(radio->text(), r.text);
    EXPECT_EQ(radio->isChecked(), r.id == 1557);
  }
  auto* help = form->findChild<QPushButton*>("button_9");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->text(), "&Help");
}

}  // namespace
