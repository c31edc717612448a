// The clipboard, net-name, display and page commands through a real view:
// their keys, their states and check marks, the page deletion question and
// where the right-button menu opens from the keys.

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "document/schematic_clipboard_instance.h"
#include "document/schematic_keys.h"
#include "document/ui/view_keys.h"
#include "schematic/schematic_clipboard.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document_ui/schematic_view_fixture.h"

namespace vel::testing {
namespace {

namespace cmd = view_command;

class SchematicViewClipboardKeysTest : public SchematicViewTest {
 protected:
  CommandState StateOfCommand(int32_t id) {
    CommandState state;
    EXPECT_TRUE(a->OnUpdateCommand(id, state)) << id;
    return state;
  }
};

TEST_F(SchematicViewClipboardKeysTest, KeysSendTheirCommands) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int32_t command;
  };
  const Case cases[] = {
      {Qt::Key_C, Qt::ControlModifier, cmd::kCopy},
      {Qt::Key_Insert, Qt::ControlModifier, cmd::kCopy},
      {Qt::Key_C, Qt::NoModifier, cmd::kCopyWithPaste},
      {Qt::Key_Delete, Qt::ShiftModifier, cmd::kCut},
      {Qt::Key_X, Qt::ControlModifier, cmd::kCut},
      {Qt::Key_V, Qt::ControlModifier, cmd::kPaste},
      {Qt::Key_Insert, Qt::ShiftModifier, cmd::kPaste},
      {Qt::Key_U, Qt::NoModifier, cmd::kUpdateNetNames},
      {Qt::Key_G, Qt::NoModifier, 0},
      {Qt::Key_D, Qt::NoModifier, cmd::kDescend},
      {Qt::Key_F, Qt::ControlModifier, cmd::kFindOnSchematic},
      {Qt::Key_Q, Qt::NoModifier, cmd::kEditProperties},
      // The window's keys whose commands the frame takes come through too;
      // the view passes them on.
      {Qt::Key_N, Qt::ControlModifier, window_command::kNewSchematic},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewCommandForKey(QKeyCombination(c.modifiers, c.key)), c.command) << c.key;
  }
}

// Every key of the window's table is one key that gives its own command
// back, so none is dropped while the table is read.
TEST_F(SchematicViewClipboardKeysTest, EveryKeyOfTheWindowsTableGivesItsCommand) {
  for (const Accelerator& accelerator : Accelerators()) {
    const QKeySequence sequence(QString::fromUtf8(accelerator.key), QKeySequence::PortableText);
    ASSERT_EQ(sequence.count(), 1) << accelerator.key;
    EXPECT_EQ(ViewCommandForKey(sequence[0]), accelerator.command) << accelerator.key;
  }
}

// A key whose command the view does not take (a file command) goes on as
// an ordinary key; one the view takes is used up.
TEST_F(SchematicViewClipboardKeysTest, KeysOfCommandsTheViewDoesNotTakeGoOn) {
  QKeyEvent newSchematic(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
  QCoreApplication::sendEvent(a, &newSchematic);
  EXPECT_FALSE(newSchematic.isAccepted());
  QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QCoreApplication::sendEvent(a, &selectAll);
  EXPECT_TRUE(selectAll.isAccepted());
}

// "Decend Into Schematic" is enabled only while the pointer is over a
// block (a part with a schematic of its own); there the command and its
// key D descend: a block without a file says so.
TEST_F(SchematicViewClipboardKeysTest, DescendActsOnlyOverABlock) {
  constexpr int32_t kResistorCommand = 32845;
  Place(a, kResistorCommand, {200, 160});
  const size_t part = Count(a) - 1;
  const QPoint on = CentreOf(a, part);
  const QPoint away{520, 420};
  struct Case {
    const char* name;
    bool block;
    QPoint at;
    bool descends;
  };
  const Case cases[] = {{"a plain part", false, on, false},
                        {"a block", true, on, true},
                        {"away from the block", true, away, false}};
  const std::string refusal = "Unable to decend into symbol, the file name is null";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a->GetManager()->GetObjectAt(part).record.modelKind =
        c.block ? TCSchematicObjectData::kSchematicModel : TCSchematicObjectData::kSpiceModel;
    Move(a, away);
    Move(a, c.at);
    EXPECT_EQ(StateOfCommand(cmd::kDescend).enabled, c.descends);
    ui.messages.clear();
    EXPECT_TRUE(a->OnCommand(cmd::kDescend));
    Key(a, Qt::Key_D);
    ASSERT_EQ(ui.messages.size(), c.descends ? 2u : 0u);
    // Ctrl with a double click on a part descends whatever the part: one
    // without an attached file says so.
    if (c.at == on) {
      QWidget* target = a->viewport();
      const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(on), target->mapToGlobal(QPointF(on)), Qt::LeftButton, held,
                          Qt::ControlModifier);
        QCoreApplication::sendEvent(target, &event);
      };
      send(QEvent::MouseButtonPress, Qt::LeftButton);
      send(QEvent::MouseButtonRelease, Qt::NoButton);
      send(QEvent::MouseButtonDblClick, Qt::LeftButton);
      send(QEvent::MouseButtonRelease, Qt::NoButton);
      Key(a, Qt::Key_Escape);
      ASSERT_EQ(ui.messages.size(), c.descends ? 3u : 1u);
    }
    for (const auto& message : ui.messages) EXPECT_EQ(message.text, refusal);
  }
}

TEST_F(SchematicViewClipboardKeysTest, StatesAndCheckMarksFollowTheSwitches) {
  for (int32_t id : {cmd::kAscend, cmd::kDescend, cmd::kSymbolEditor}) {
    EXPECT_FALSE(StateOfCommand(id).enabled) << id;
    EXPECT_TRUE(a->OnCommand(id)) << "taken, and nothing done: " << id;
  }
  for (int32_t id : {cmd::kDisplayOnWireClick, cmd::kNonlinearSource, cmd::kMultiWireBus,
                     cmd::kCopy, cmd::kCut, cmd::kPaste, cmd::kUpdateNetNames, cmd::kFilterDesigner,
                     cmd::kFindOnSchematic, cmd::kPcbNetlist, cmd::kSchematicOptions, cmd::kSchematicOptionsKey}) {
    EXPECT_TRUE(StateOfCommand(id).enabled) << id;
  }
  // Both options commands open the page's sheet (cancelled here).
  ui.sheetCaptions.clear();
  EXPECT_TRUE(a->OnCommand(cmd::kSchematicOptions));
  EXPECT_TRUE(a->OnCommand(cmd::kSchematicOptionsKey));
  EXPECT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Velmoranth Properties", "Velmoranth Properties"}));
  TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  const TCVelmoranthDrawData savedDraw = settings.Draw;
  const TCRememberedSettings savedRemembered = settings.Remembered;
  for (int32_t id : {cmd::kRubberband, cmd::kDisplayGrid, cmd::kPageBorder, cmd::kPinNetNames,
                     cmd::kPinVoltages, cmd::kPinCurrents}) {
    const bool before = StateOfCommand(id).checked;
    EXPECT_TRUE(a->OnCommand(id));
    EXPECT_NE(StateOfCommand(id).checked, before) << id;
    EXPECT_TRUE(a->OnCommand(id));
    EXPECT_EQ(StateOfCommand(id).checked, before) << id;
  }
  settings.Draw = savedDraw;
  settings.Remembered = savedRemembered;
}

TEST_F(SchematicViewClipboardKeysTest, DeletingAPageAsksWithItsNumber) {
  ui.QueueAnswer(MessageAnswer::Cancel);
  EXPECT_TRUE(a->OnCommand(cmd::kDeletePage));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Are you sure you want to delete page " + std::to_string(a->GetPageId()));
  EXPECT_EQ(ui.messages[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.messages[0].caption, "Velmoranth Delete page warning ");
}

TEST_F(SchematicViewClipboardKeysTest, TheMenuOpensAtThePointerOrInsideTheCornerForKeys) {
  std::vector<QPoint> shown;
  QtSchematicView::SetContextMenuHandler([&shown](QPoint at) { shown.push_back(at); });
  const QPoint corner = a->viewport()->mapToGlobal(QPoint(5, 5));
  EXPECT_EQ(a->ContextMenuPoint(true, {}), corner);
  EXPECT_EQ(a->ContextMenuPoint(false, QPoint(300, 200)), QPoint(300, 200));
  QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, QPoint(20, 30), QPoint(320, 230));
  QCoreApplication::sendEvent(a->viewport(), &fromMouse);
  QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
  QCoreApplication::sendEvent(a, &shiftF10);
  QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
  QCoreApplication::sendEvent(a, &fromKey);
  QtSchematicView::SetContextMenuHandler({});
  EXPECT_EQ(shown, (std::vector<QPoint>{QPoint(320, 230), corner, corner}));
}

}  // namespace
}  // namespace vel::testing
