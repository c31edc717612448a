// The schematic's small editing dialogs on controls kept in memory: what
// each shows for its flag, index or mode, what OK hands back and what
// Cancel keeps, their help, and the record dialogs' loading and storing.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/sheets/test_point_dialog.h"
#include "dialogs/sheets/text_dialogs.h"
#include "dialogs/sheets/title_block_dialog.h"
#include "dialogs/sheets/wire_properties_dialog.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace small_edit_dialogs {

class SmallEditDialogsTest : public ::testing::Test {
 protected:
  testing::ScriptedUiServices ui;
};

// One one-text dialog as a caller sets it up.
struct OneTextCase {
  const char* why;
  // A factory and not a dialog, because every case runs twice, once ended by OK and once by
  // Cancel, each on a new dialog.
  std::function<std::unique_ptr<TCOneTextDialog>()> make;
  int templateId;
  const char* caption;
  int promptId;  // 0: the prompt is the form's fixed text
  const char* prompt;
  int editId;
  bool readOnly;
};

// Gives a factory for one dialog type. The flag is set first and `set` runs after it; an empty
// `set` is skipped, since calling an empty std::function throws. Both are captured by value
// because the factory is called after Make has returned.
template <class Dialog>
std::function<std::unique_ptr<TCOneTextDialog>()> Make(uint8_t flag,
                                                       std::function<void(Dialog&)> set = {}) {
  return [flag, set] {
    auto dialog = std::make_unique<Dialog>();
    dialog->SetReadOnly(flag);
    if (set) set(*dialog);
    return std::unique_ptr<TCOneTextDialog>(std::move(dialog));
  };
}

std::function<void(TCSinglePinLable&)> PinLabel(int index) {
  return [index](TCSinglePinLable& d) { d.SetLabelIndex(index); };
}
std::function<void(TCWireLableDlg&)> WireMode(int mode) {
  return [mode](TCWireLableDlg& d) { d.SetMode(mode); };
}

TEST_F(SmallEditDialogsTest, OneTextDialogsShowTheirPromptAndReadOnlyRuleAndHandBackOnlyOk) {
  // What decides read-only differs by dialog. The flag rules for label and value; the SPICE name
  // stays editable with flag 1 and the symbol name stays locked with flag 0; a pin label goes by
  // index, where 2 and 3 are locked, and a wire label by mode, where 2 is locked and 3 open.
  const OneTextCase cases[] = {
      {"a label, editable", Make<TCComponentText>(0), 165, "Label", 1030, "Enter text:", 1031, false},
      {"a label flagged read-only", Make<TCComponentText>(1), 165, "Label", 1030, "Enter text:", 1031,
       true},
      {"a value, editable", Make<TCComponentValue>(0), 164, "Component Value", 1029,
       "Enter component value:", 1028, false},
      {"a value flagged read-only", Make<TCComponentValue>(1), 164, "Component Value", 1029,
       "Enter component value:", 1028, true},
      {"the SPICE name ignores the flag", Make<TCComponentSpiceName>(1), 182,
       "Component Spice Name", 1029, "Enter component spice name:", 1060, false},
      {"the symbol name is never editable", Make<TCComponentTypeName>(0), 183,
       "Component Symbol Name", 1029, "Enter component symbol name:", 1088, true},
      {"a pin's net name", Make<TCSinglePinLable>(0, PinLabel(4)), 184, "Pin Label", 1089,
       "Pin Net Name", 1088, false},
      {"a pin's name", Make<TCSinglePinLable>(0, PinLabel(0)), 184, "Pin Label", 1089, "Pin Name",
       1088, false},
      {"a pin's voltage is shown, not typed", Make<TCSinglePinLable>(0, PinLabel(2)), 184,
       "Pin Label", 1089, "Pin Voltage", 1088, true},
      {"a pin's current too", Make<TCSinglePinLable>(0, PinLabel(3)), 184, "Pin Label", 1089,
       "Pin Current", 1088, true},
      {"an index past the pin labels", Make<TCSinglePinLable>(0, PinLabel(7)), 184, "Pin Label",
       1089, "Label", 1088, false},
      {"a free text", Make<TCAddText1>(0), 175, "Add Text", 0, "", 1046, false},
      {"a designator", Make<TCReferanceDesignator>(1), 180, "Referance Designator", 0, "", 1083,
       false},
      {"a wire's voltage", Make<TCWireLableDlg>(0, WireMode(2)), 185, "Wire Label", 1090,
       "Node Voltage:", 1091, true},
      {"a wire's net name", Make<TCWireLableDlg>(0, WireMode(3)), 185, "Wire Label", 1090,
       "Node Name:", 1091, false},
  };
  for (const OneTextCase& c : cases) {
    SCOPED_TRACE(c.why);
    for (const bool ok : {true, false}) {
      std::unique_ptr<TCOneTextDialog> dialog = c.make();
      dialog->SetText("before");
      EXPECT_EQ(dialog->GetCaption(), c.caption);
      ASSERT_EQ(dialog->GetPageCount(), 1u);
      EXPECT_EQ(dialog->GetPage(0).GetTemplateId(), c.templateId);
      InMemorySheetRun run(*dialog);
      ASSERT_TRUE(run.Open());
      InMemoryControls& controls = run.Controls(0);
      if (c.promptId != 0) EXPECT_EQ(controls.GetText(c.promptId), c.prompt);
      EXPECT_EQ(controls.GetText(c.editId), "before");
      EXPECT_EQ(controls.IsReadOnly(c.editId), c.readOnly);
      // A read-only box cannot be typed into; what it shows comes back.
      if (!c.readOnly) controls.SetText(c.editId, "after");
      // "after" is expected for one combination only, OK on an editable box. OK on a locked box
      // and Cancel on either both give "before".
      const std::string expected = ok && !c.readOnly ? "after" : "before";
      if (ok) {
        ASSERT_TRUE(dialog->PressOk());
        EXPECT_EQ(dialog->GetResult(), kIdOk);
      } else {
        dialog->PressCancel();
        EXPECT_EQ(dialog->GetResult(), kIdCancel);
      }
      EXPECT_EQ(dialog->GetText(), expected) << (ok ? "OK" : "Cancel");
    }
  }
}

// A value the part writes as a number must read as one: the dialog stays
// open naming the field, and takes the value once mended.
TEST_F(SmallEditDialogsTest, AComponentValueThatIsNoNumberIsRefusedNamingTheField) {
  // `mustBeNumber` decides whether RequireNumber is called; without that call the typed words are
  // taken as they are.
  struct Case {
    const char* typed;
    bool mustBeNumber;
    bool taken;
  };
  // A scale letter in place of the decimal point, a suffix and a braced expression pass as
  // numbers; a decimal comma, a word, nothing at all and two numbers in a row do not. "two" is
  // listed twice, refused when a number is required and taken when not.
  const Case cases[] = {
      {"2k2", true, true},        {"1Meg", true, true},      {"{Rtop*2}", true, true},
      {"1,5", true, false},       {"two", true, false},      {"", true, false},
      {"1 2", true, false},       {"two", false, true},      {"LM741 model", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    TCComponentValue dialog;
    dialog.SetText("1k");
    if (c.mustBeNumber) dialog.RequireNumber("Component Value");
    InMemorySheetRun run(dialog);
    ASSERT_TRUE(run.Open());
    run.Controls(0).SetText(1028, c.typed);
    ui.messages.clear();
    EXPECT_EQ(dialog.PressOk(), c.taken);
    if (c.taken) {
      EXPECT_EQ(dialog.GetText(), c.typed);
      EXPECT_TRUE(ui.messages.empty());
      continue;
    }
    EXPECT_FALSE(dialog.IsEnded());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back().text,
              std::string("Invalid value in \"Component Value\": ") + UnreadableValueText(c.typed));
    run.Controls(0).SetText(1028, "2k2");
    ASSERT_TRUE(dialog.PressOk());
    EXPECT_EQ(dialog.GetText(), "2k2");
  }
}

TEST_F(SmallEditDialogsTest, HelpButtonsOpenTheDialogsTopicAndF1TheControls) {
  TCSchematicObjectData wire;
  // SetData throws on a record with too few labels, and the dialog shows an entry of
  // extension.Values, so both are given a size first.
  wire.SetLabelCount(5);
  wire.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  TCWirePropertiesDlg properties;
  properties.SetData(wire);
  InMemorySheetRun propertiesRun(properties);
  ASSERT_TRUE(propertiesRun.Open());
  properties.Command(TCWirePropertiesPage::kHelp);

  TCTestPointDlg marker;
  // Record() hands out the dialog's own record, and Open fills the controls from it, so changes
  // belong before Open.
  marker.Record().SetLabelCount(0);
  InMemorySheetRun markerRun(marker);
  ASSERT_TRUE(markerRun.Open());
  marker.Command(TCTestPointPage::kHelp);

  TCSinglePinLable pinLabel;
  InMemorySheetRun pinRun(pinLabel);
  ASSERT_TRUE(pinRun.Open());
  pinLabel.HelpRequest(1088);
  TCWireLableDlg wireLabel;
  InMemorySheetRun wireRun(wireLabel);
  ASSERT_TRUE(wireRun.Open());
  wireLabel.HelpRequest(1091);
  TCReferanceDesignator designator;
  InMemorySheetRun designatorRun(designator);
  ASSERT_TRUE(designatorRun.Open());
  designator.HelpRequest(1083);
  // Topics are listed in the order of the calls. The two help buttons give a topic of their
  // dialog, 131251 and 131282; HelpRequest passes on the id of the control, 1088, 1091 and 1083.
  EXPECT_EQ(ui.helpTopics, (std::vector<int>{131251, 131282, 1088, 1091, 1083}));
  EXPECT_FALSE(properties.IsEnded());
  EXPECT_FALSE(marker.IsEnded()) << "help leaves the dialogs open";
}

TCSchematicObjectData WireRecord() {
  // Label 2 is the voltage and label 3 the net name. Only label 2 is made visible, so the two
  // check boxes open in different states and a mix-up is seen.
  TCSchematicObjectData wire;
  wire.objectKind = TCSchematicObjectData::kWireObject;
  wire.SetLabelCount(5);
  wire.LabelAt(2).text = "1.25V";
  wire.LabelAt(2).visible = 1;
  wire.LabelAt(3).text = "in";
  wire.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  // 2.5 has an exact single precision form, so the test can compare the number read back from the
  // box without a tolerance.
  wire.extension.Values[5] = 2.5f;
  return wire;
}

TEST_F(SmallEditDialogsTest, WirePropertiesTakeTheDesignerVoltageOnlyWhenItReads) {
  struct Case {
    const char* typed;
    bool taken;
    float stored;
  };
  // Suffix m scales by a thousandth, so "1.5m" is stored as 0.0015. Single precision ends near
  // 3.4e38, which puts 1e40 and -1e39 out of reach although both read as numbers.
  const Case cases[] = {
      {"1.5m", true, 1.5e-3f},
      {"-3.3", true, -3.3f},
      {"abc", false, 0},
      {"1e40", false, 0},  // beyond single precision: would be stored as infinity
      {"-1e39", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TCWirePropertiesDlg dialog;
    dialog.SetData(WireRecord());
    InMemorySheetRun run(dialog);
    ASSERT_TRUE(run.Open());
    InMemoryControls& controls = run.Controls(0);
    EXPECT_EQ(controls.GetText(1048), "in");
    EXPECT_EQ(controls.GetText(1049), "1.25V");
    EXPECT_TRUE(controls.IsReadOnly(1049));
    EXPECT_FALSE(controls.GetCheck(1083));
    EXPECT_TRUE(controls.GetCheck(1084));
    EXPECT_EQ(ParseSpiceValue(controls.GetText(1050)), 2.5);
    // The name and both boxes are changed along with the voltage. When the voltage is refused,
    // label 3 must still read "in", so valid edits are not stored ahead of the check.
    controls.SetText(1048, "vout");
    controls.SetCheck(1083, true);
    controls.SetCheck(1084, false);
    controls.SetText(1050, c.typed);
    ui.messages.clear();
    ASSERT_EQ(dialog.PressOk(), c.taken);
    if (!c.taken) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages.back().text, "Invalid value");
      EXPECT_EQ(dialog.GetRecord().LabelAt(3).text, "in") << "nothing reaches the record";
      continue;
    }
    const TCSchematicObjectData& record = dialog.GetRecord();
    EXPECT_EQ(record.LabelAt(3).text, "vout");
    EXPECT_EQ(record.LabelAt(3).visible, 1);
    EXPECT_EQ(record.LabelAt(2).visible, 0);
    EXPECT_EQ(record.LabelAt(2).text, "1.25V");
    EXPECT_FLOAT_EQ(record.extension.Values[5], c.stored);
  }
  // A record without the wire's labels is not a wire.
  TCWirePropertiesDlg dialog;
  TCSchematicObjectData bare;
  bare.SetLabelCount(3);
  EXPECT_THROW(dialog.SetData(bare), std::invalid_argument);
}

// Swaps the format names in the global data base for a known list and puts the old ones back
// afterwards, so other tests are not affected. The position in the list is the format number a
// marker keeps in valueC: 5 stands for "DbDegs".
class TestPointDialogTest : public SmallEditDialogsTest {
 protected:
  void SetUp() override {
    saved = GetVelmoranthDataBase().acDisplayFormats;
    GetVelmoranthDataBase().acDisplayFormats = {"MAG",    "DB",     "DEGS",   "RADS",
                                                "MagDegs", "DbDegs", "MagRads", "DbRads"};
  }
  void TearDown() override { GetVelmoranthDataBase().acDisplayFormats = saved; }
  // Builds a marker as the dialog reads it: label 0 names the format, label 3 the marker, and part
  // 4 of the one pin carries the net name. The parts are sized before part 4 is written. The net
  // and label 3 are made visible, while label 0 is left at its default.
  static TCSchematicObjectData Marker(int16_t format) {
    TCSchematicObjectData record;
    record.objectKind = 16;
    record.SetLabelCount(4);
    record.LabelAt(0).text = "MAG";
    record.LabelAt(3).text = "TP1";
    record.LabelAt(3).visible = 1;
    TCSchematicPinData pin;
    pin.parts.resize(TCSchematicPinData::kComponentPartCount);
    pin.parts[4].text = "out";
    pin.parts[4].visible = 1;
    record.pins.push_back(pin);
    record.valueC = format;
    return record;
  }
  std::vector<std::string> saved;
};

TEST_F(TestPointDialogTest, EachButtonSetsTheFormatAndNamesItOnTheMarker) {
  // The format is the button's distance from 1213: button 1217 gives 4, and entry 4 of the list
  // from SetUp is "MagDegs".
  const struct {
    int button;
    int16_t format;
    const char* name;
  } cases[] = {{1213, 0, "MAG"},     {1214, 1, "DB"},     {1215, 2, "DEGS"},    {1216, 3, "RADS"},
               {1217, 4, "MagDegs"}, {1218, 5, "DbDegs"}, {1219, 6, "MagRads"}, {1220, 7, "DbRads"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TCTestPointDlg dialog;
    dialog.Record() = Marker(0);
    InMemorySheetRun run(dialog);
    ASSERT_TRUE(run.Open());
    InMemoryControls& controls = run.Controls(0);
    EXPECT_TRUE(controls.GetCheck(1213));
    EXPECT_EQ(controls.GetText(1062), "TP1");
    EXPECT_EQ(controls.GetText(1063), "out");
    EXPECT_TRUE(controls.IsReadOnly(1063));
    EXPECT_TRUE(controls.GetCheck(1066));
    EXPECT_TRUE(controls.GetCheck(1068));
    // Sets all eight buttons so that exactly one is on, as in a radio group; the 1213 that was
    // checked on opening has to go off unless it is the one wanted.
    for (int b = 1213; b <= 1220; ++b) controls.SetCheck(b, b == c.button);
    controls.SetText(1062, "TP9");
    // Box 1067 goes to the visible flag of label 0 and box 1068 to that of the net on the pin.
    controls.SetCheck(1067, true);
    controls.SetCheck(1068, false);
    ASSERT_TRUE(dialog.PressOk());
    const TCSchematicObjectData& record = dialog.Record();
    EXPECT_EQ(record.valueC, c.format);
    EXPECT_EQ(record.LabelAt(0).text, c.name);
    EXPECT_EQ(record.LabelAt(0).visible, 1);
    EXPECT_EQ(record.LabelAt(3).text, "TP9");
    EXPECT_EQ(record.PinAt(0).PartAt(4).visible, 0);
    EXPECT_EQ(record.PinAt(0).PartAt(4).text, "out") << "the net is shown, not edited";
  }
}

TEST_F(TestPointDialogTest, ARecordWithoutLabelsAndAMarkerWithoutFormat) {
  // A new marker's default: no labels, "(NULL)" twice, OK changes only
  // the format.
  TCTestPointDlg fresh;
  fresh.Record().SetLabelCount(0);
  fresh.Record().valueC = 1;
  InMemorySheetRun freshRun(fresh);
  ASSERT_TRUE(freshRun.Open());
  EXPECT_EQ(freshRun.Controls(0).GetText(1062), "(NULL)");
  EXPECT_EQ(freshRun.Controls(0).GetText(1063), "(NULL)");
  EXPECT_FALSE(freshRun.Controls(0).GetCheck(1067));
  EXPECT_TRUE(freshRun.Controls(0).GetCheck(1214));
  freshRun.Controls(0).SetCheck(1214, false);
  freshRun.Controls(0).SetCheck(1218, true);
  ASSERT_TRUE(fresh.PressOk());
  EXPECT_EQ(fresh.Record().valueC, 5);
  // OK must not create labels to hold what the boxes show, or "(NULL)" would end up in the record.
  EXPECT_EQ(fresh.Record().LabelCount(), 0u);

  // Placement leaves -1 where the subtype has no format: OK keeps the
  // format and its name and stores the rest.
  TCTestPointDlg none;
  none.Record() = Marker(-1);
  InMemorySheetRun noneRun(none);
  ASSERT_TRUE(noneRun.Open());
  // -1 belongs to no button, so none is on and OK has no choice to write.
  for (int b = 1213; b <= 1220; ++b) EXPECT_FALSE(noneRun.Controls(0).GetCheck(b)) << b;
  noneRun.Controls(0).SetText(1062, "TP2");
  ASSERT_TRUE(none.PressOk());
  EXPECT_EQ(none.Record().valueC, -1);
  EXPECT_EQ(none.Record().LabelAt(0).text, "MAG");
  EXPECT_EQ(none.Record().LabelAt(3).text, "TP2");
}

TCSchematicObjectData TitleBlock(size_t labels) {
  TCSchematicObjectData record;
  record.objectKind = TCSchematicObjectData::kTitleBlockObject;
  record.SetLabelCount(labels);
  // Each label carries its own index as text, so a control bound to the wrong label gives itself
  // away.
  for (size_t i = 0; i < labels; ++i) record.LabelAt(i).text = "L" + std::to_string(i);
  return record;
}

TEST_F(SmallEditDialogsTest, TitleBlockFieldsRoundTripAndNoLabelIsLeftEmpty) {
  TCTitleBlockDlg dialog;
  // 26 labels is the count whose texts the dialog loads into its fields; with 27, in the next
  // test, they stay empty.
  dialog.Record() = TitleBlock(26);
  dialog.Record().LabelAt(2).text = "";  // a caption left empty
  InMemorySheetRun run(dialog);
  ASSERT_TRUE(run.Open());
  InMemoryControls& controls = run.Controls(0);
  // Goes by the dialog's own table of controls and labels. The new text keeps the label's number,
  // so a pair crossed on loading or on storing is noticed: the control for label 1 shows "L1" and
  // must store "new 1".
  for (const TCTitleBlockPage::Field& field : TCTitleBlockPage::kFields) {
    EXPECT_EQ(controls.GetText(field.control), "L" + std::to_string(field.label)) << field.control;
    controls.SetText(field.control, "new " + std::to_string(field.label));
  }
  EXPECT_FALSE(controls.GetCheck(1540));
  // This overwrites the "new 19" that the loop typed; a cleared field is stored as one space,
  // which is why label 19 is left out of the loop below.
  controls.SetText(1497, "");  // "Rev.:" cleared
  controls.SetCheck(1540, true);
  ASSERT_TRUE(dialog.PressOk());
  const TCSchematicObjectData& record = dialog.Record();
  for (const TCTitleBlockPage::Field& field : TCTitleBlockPage::kFields) {
    if (field.label == 19) continue;
    EXPECT_EQ(record.LabelAt(field.label).text, "new " + std::to_string(field.label));
  }
  EXPECT_EQ(record.LabelAt(19).text, " ");
  // Label 2 has no control, so this space does not come from a box: OK also fills labels that were
  // empty in the record.
  EXPECT_EQ(record.LabelAt(2).text, " ");
  EXPECT_EQ(record.LabelAt(0).text, "L0") << "captions are not edited";
  EXPECT_EQ(record.valueC, 1);

  // Opened again, the check shows what was stored.
  TCTitleBlockDlg again;
  again.Record() = record;
  InMemorySheetRun againRun(again);
  ASSERT_TRUE(againRun.Open());
  EXPECT_TRUE(againRun.Controls(0).GetCheck(1540));
  EXPECT_EQ(againRun.Controls(0).GetText(1489), "new 1");
}

TEST_F(SmallEditDialogsTest, TitleBlockOfAnotherShapeIsLeftAlone) {
  TCTitleBlockDlg dialog;
  dialog.Record() = TitleBlock(27);
  dialog.Record().LabelAt(5).text = "";
  InMemorySheetRun run(dialog);
  ASSERT_TRUE(run.Open());
  EXPECT_EQ(run.Controls(0).GetText(1489), "") << "27 labels leave the fields empty";
  run.Controls(0).SetText(1489, "typed");
  ASSERT_TRUE(dialog.PressOk());
  EXPECT_EQ(dialog.Record().LabelAt(1).text, "L1");
  EXPECT_EQ(dialog.Record().LabelAt(5).text, " ") << "only empty labels change";

  // Too few labels is not a title block: the dialog ends as Cancel with a
  // logged fault, never a crash.
  TCTitleBlockDlg shortBlock;
  shortBlock.Record() = TitleBlock(20);
  InMemorySheetRun shortRun(shortBlock);
  EXPECT_FALSE(shortRun.Open());
  EXPECT_EQ(shortBlock.GetResult(), kIdCancel);
}

}  // namespace small_edit_dialogs
}  // namespace vel
