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
#include <QTreeWidget>
#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <vector>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionFrame>

#include "design_tools/designer_dlg.h"
#include "design_tools/filter_designer_sheet.h"
#include "design_tools/glorvanic_filter_property_page2.h"
#include "design_tools/ui/design_tools_forms.h"
#include "platform/qt/page_form_builder.h"
#include "platform/qt/qt_property_sheet.h"
#include "tests/support/line_edit_text_room.h"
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
  EXPECT_TRUE(help->isEnabled());
  help->click();
  EXPECT_EQ(ui.helpTopics, std::vector<int>{0x20137}) << "the topic F1 opens in this dialog";
}

// The filter designer: its caption and two tabs, the design page's
// choices with the ones the program cannot design disabled, its units and
// notes, a design made from the buttons, and a box without a value that
// keeps the sheet up even through "&Place Filter".
TEST(DesignToolsFormsTest, TheFilterDesignerShowsItsPagesAndRefusesABoxWithoutAValue) {
  using Page = TCGlorvanicFilterPropertyPage1;
  vel::RegisterDesignToolsForms();
  vel::testing::ScriptedUiServices ui;
  TCMasterGlorvanicFilterPropertySheet sheet;
  vel::QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  EXPECT_EQ(dialog.windowTitle(), "Glorvanic Filter");
  ASSERT_EQ(dialog.Tabs()->count(), 2);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "Design and Place Filter");
  EXPECT_EQ(dialog.Tabs()->tabText(1), "Electronic Formulas - Passive ");
  QWidget* form = dialog.Tabs()->widget(0);
  const struct {
    int id;
    const char* text;
    bool enabled;
  } radios[] = {
      {1371, "Butterworth", true},      {1374, "Chebyshev", true},        {1375, "Bessel", true},
      {1376, "Elliptic", false},        {1377, "Gaussian", true},         {1392, "Inverse Chebyshev", false},
      {1372, "Low Pass", true},         {1378, "Band Pass", false},       {1379, "Band Reject", false},
      {1380, "High Pass", true},        {1393, "Notch", false},           {1384, "2 Pole Op-Amp", true},
      {1385, "Equal RC Op-Amp", true},  {1386, "RLC Ladder CLC", true},   {1387, "RLC Ladder LCL", true},
      {1394, "State Variable", false},  {1395, "Leap Frog", false},       {1396, "Gyrator", false},
      {1397, "Neg. Resistor", false},
  };
  for (const auto& r : radios) {
    auto* radio = form->findChild<QRadioButton*>(QString("radio_%1").arg(r.id));
    ASSERT_NE(radio, nullptr) << r.id;
    EXPECT_EQ(radio->text(), r.text);
    EXPECT_EQ(radio->isEnabled(), r.enabled) << r.text;
  }
  QStringList labels;
  for (const QLabel* label : form->findChildren<QLabel*>()) labels << label->text();
  for (const char* text : {"Center/Cutoff Frequency", "Bandwidth", "Filter Order", "Filter Ripple (Active)",
                           "Scaling Capacitance", "Scaling Resistance", "db", "Not all features", "Available yet"}) {
    EXPECT_TRUE(labels.contains(text)) << text;
  }
  EXPECT_EQ(labels.count("db"), 2) << "both ripples are in db";
  const struct {
    int id;
    const char* text;
  } buttons[] = {{1388, "&Create Filter"}, {1399, "&Place Filter"}, {1400, "&Edit/Place Filter"}};
  for (const auto& b : buttons) {
    auto* button = form->findChild<QPushButton*>(QString("button_%1").arg(b.id));
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_EQ(button->text(), b.text);
  }
  auto* ripple = form->findChild<QComboBox*>("combo_1402");
  ASSERT_NE(ripple, nullptr);
  EXPECT_EQ(ripple->count(), 5);
  EXPECT_EQ(ripple->currentText(), "1.0");
  EXPECT_FALSE(ripple->isEnabled()) << "Butterworth has no ripple";

  auto* frequency = form->findChild<QLineEdit*>("edit_1130");
  auto* order = form->findChild<QLineEdit*>("edit_1132");
  auto* parts = form->findChild<QTreeWidget*>("list_1390");
  ASSERT_NE(frequency, nullptr);
  ASSERT_NE(order, nullptr);
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(frequency->text(), "159.155m");
  order->setText("2");
  form->findChild<QPushButton*>("button_1388")->click();
  EXPECT_EQ(parts->topLevelItemCount(), 4);

  frequency->setText("abc");
  form->findChild<QPushButton*>("button_1399")->click();
  EXPECT_FALSE(sheet.IsEnded());
  EXPECT_EQ(sheet.Page1().GetPlaceRequest(), 0);
  dialog.PressOk();
  EXPECT_FALSE(sheet.IsEnded());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Invalid value");
  frequency->setText("1k");
  form->findChild<QPushButton*>("button_1400")->click();
  EXPECT_TRUE(sheet.IsEnded());
  EXPECT_EQ(sheet.GetResult(), vel::kIdOk);
  EXPECT_EQ(sheet.Page1().GetPlaceRequest(), 2);
  EXPECT_DOUBLE_EQ(sheet.Page1().Filter.Frequency, 1000);
}

// Both pages of the filter designer at the size the sheet has on a
// 1600 x 1000 desktop (800 x 650; the pages scroll within it): every value
// box shows its value whole, the values it opens with and the widest a
// value is written at six digits (sign, three digits, point, three digits
// and the scale letter), and the layout never squeezes a box below that
// (on a wide desktop the formulas page's columns are laid out for more
// room than the sheet has).
TEST(DesignToolsFormsTest, EveryValueBoxShowsItsWholeValueAtTheSheetsSize) {
  vel::RegisterDesignToolsForms();
  vel::testing::ScriptedUiServices ui;
  TCMasterGlorvanicFilterPropertySheet sheet;
  vel::QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  dialog.resize(800, 650);
  dialog.show();
  QApplication::processEvents();
  size_t boxes = 0;
  for (int tab = 0; tab < dialog.Tabs()->count(); ++tab) {
    dialog.Tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
    for (QLineEdit* edit : dialog.Tabs()->widget(tab)->findChildren<QLineEdit*>()) {
      if (qobject_cast<QComboBox*>(edit->parentWidget()) != nullptr) continue;
      ++boxes;
      // However the page is squeezed, the layout makes no box narrower.
      const int frame = edit->width() - vel::testing::LineEditTextRoom(*edit);
      const int narrowest = std::max(edit->minimumWidth(), edit->minimumSizeHint().width()) - frame;
      for (const QString& text : {edit->text(), QString("-888.888m")}) {
        const int needed = edit->fontMetrics().horizontalAdvance(text);
        EXPECT_GE(vel::testing::LineEditTextRoom(*edit), needed)
            << edit->objectName().toStdString() << " \"" << text.toStdString() << "\" in " << edit->width() << " px";
        EXPECT_GE(narrowest, needed) << edit->objectName().toStdString() << " \"" << text.toStdString() << "\"";
      }
    }
  }
  EXPECT_EQ(boxes, 6u + 32u);
}

}  // namespace

namespace {
// A value typed on the design page is kept as typed, or refused with a
// word naming the box: "Scaling Capacitance" is no entry of a low-pass
// design (its box is read-only), and is one of a high-pass op-amp design.
TEST(DesignToolsFormsTest, ATypedValueIsKeptOrRefusedNamingItsBox) {
  vel::RegisterDesignToolsForms();
  vel::testing::ScriptedUiServices ui;
  TCMasterGlorvanicFilterPropertySheet sheet;
  vel::QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  dialog.show();
  QApplication::processEvents();
  QWidget* form = dialog.Tabs()->widget(0);
  auto* capacitance = form->findChild<QLineEdit*>("edit_1133");
  ASSERT_NE(capacitance, nullptr);
  ASSERT_TRUE(capacitance->isReadOnly());
  capacitance->setFocus();
  QTest::keyClicks(capacitance, "10n");
  EXPECT_EQ(capacitance->text(), "1");
  ASSERT_FALSE(ui.messages.empty());
  for (const auto& message : ui.messages) {
    EXPECT_EQ(message.text, "\"Scaling Capacitance\" cannot be typed into with the present choices");
  }
  ui.messages.clear();

  form->findChild<QRadioButton*>("radio_1380")->click();  // High Pass, with "2 Pole Op-Amp"
  ASSERT_FALSE(capacitance->isReadOnly());
  capacitance->selectAll();
  QTest::keyClicks(capacitance, "10n");
  form->findChild<QPushButton*>("button_1388")->click();
  EXPECT_EQ(capacitance->text(), "10n");
  EXPECT_DOUBLE_EQ(sheet.Page1().Filter.ScalingCapacitance, 10e-9);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
