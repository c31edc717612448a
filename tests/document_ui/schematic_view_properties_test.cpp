// Property editing from a real view: the double click the window system
// delivers reaches the editor through the view's own routine, and the Q key
// gives the command that edits the hovered object; both write the sheet's
// value into the part.

#include <string>
#include <vector>

#include "document/ui/view_keys.h"
#include "document/velmoranth_view.h"
#include "platform/property_sheet.h"
#include "tests/document_ui/schematic_view_fixture.h"

namespace vel::testing {
namespace {

constexpr int32_t kPlaceResistorCommand = 32845;
constexpr int kResistanceControl = 1061;

class SchematicViewPropertiesTest : public SchematicViewTest {
 protected:
  void SetUp() override {
    SchematicViewTest::SetUp();
    resistor = Count(a);
    Place(a, kPlaceResistorCommand, {240, 160});
    ASSERT_EQ(Count(a), resistor + 1);
    doc->SetModifiedFlag(false);
  }
  // The resistor sheet answered with `value` as the resistance and OK.
  void QueueResistance(const std::string& value) {
    ui.QueueSheet([value](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      if (sheet.GetActiveIndex() != 0 && !sheet.SetActivePage(0)) return kIdCancel;
      run.Controls(0).SetText(kResistanceControl, value);
      sheet.PressOk();
      return sheet.GetResult();
    });
  }
  std::string Value() const { return a->GetManager()->GetObjectAt(resistor).GetLabelText(2); }

  size_t resistor = 0;
};

TEST_F(SchematicViewPropertiesTest, QIsTheEditPropertiesKey) {
  EXPECT_EQ(ViewCommandForKey(QKeyCombination(Qt::NoModifier, Qt::Key_Q)), view_command::kEditProperties);
  EXPECT_EQ(view_command::kEditProperties, 32970);
}

TEST_F(SchematicViewPropertiesTest, ADoubleClickOnThePartOpensItsSheetThroughTheView) {
  QueueResistance("4k7");
  DoubleClick(a, CentreOf(a, resistor));
  Settle();
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Resistor Properties"}));
  EXPECT_EQ(Value(), "4k7");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(TitleMarked(a));
  EXPECT_FALSE(a->GetManager()->IsHoverMarkShown()) << "the views are redrawn without the hover mark";
}

TEST_F(SchematicViewPropertiesTest, QOverThePartEditsIt) {
  Move(a, CentreOf(a, resistor));
  Settle();
  ASSERT_TRUE(a->GetManager()->IsHoverMarkShown()) << "the part under the pointer is marked";
  QueueResistance("68");
  Key(a, Qt::Key_Q);
  Settle();
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Resistor Properties"}));
  EXPECT_EQ(Value(), "68");
  EXPECT_FALSE(a->GetManager()->IsHoverMarkShown());
}

}  // namespace
}  // namespace vel::testing
