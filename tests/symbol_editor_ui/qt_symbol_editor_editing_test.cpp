// Drawing on the symbol editor window with the mouse and keys: W and two
// clicks and a double click draw a line, a pin tool places a pin, a double
// click on the pin opens "Pin Properties"; the pointer follows the mode;
// the pin dialogs' forms carry their controls and texts.

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/property_sheet.h"
#include "platform/qt/page_form_builder.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_pin_dialogs.h"
#include "symbol_editor/ui/qt_symbol_editor_template.h"
#include "symbol_editor/ui/qt_symbol_editor_view.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

// Drives the symbol editor's window with synthesized mouse, key and menu events and checks the
// objects, edit mode, cursor and title that result; the pin forms are built straight from their
// tables, without a window. The fixture holds the MDI area and the document template, and a test
// works on the view that OpenEmpty returns. Opening and teardown both pass through SettleEditing,
// which runs the waiting events, then the deferred deletions that processEvents leaves queued,
// then whatever those deletions posted.
void SettleEditing() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class QtSymbolEditorEditingTest : public SymbolEditorTest {
 protected:
  QtSymbolEditorEditingTest() {
    // Larger than the 600 by 400 frame that OpenEmpty sets, so the frame fits inside the area.
    area_.resize(900, 700);
    area_.show();
  }
  ~QtSymbolEditorEditingTest() override {
    // The documents close and their deferred deletions run in this body, while the area and the
    // template still exist; the members go only afterwards.
    for (TCSymbolEditorDoc* doc : editors_.Documents()) doc->OnCloseDocument();
    SettleEditing();
  }
  QtSymbolEditorView& OpenEmpty() {
    TCSymbolEditorDoc* doc = editors_.OpenNewDocument();
    EXPECT_NE(doc, nullptr);
    auto* view = dynamic_cast<QtSymbolEditorView*>(doc->GetFirstView());
    view->ShowView();
    view->GetFrame()->resize(600, 400);
    SettleEditing();
    // Focus is asked for last, once showing and resizing the frame have been worked through.
    view->setFocus();
    return *view;
  }
  static void MoveTo(QtSymbolEditorView& view, QPoint at) { QTest::mouseMove(view.viewport(), at); }
  static size_t CountKind(QtSymbolEditorView& view, int kind) {
    size_t count = 0;
    for (size_t i = 0; i < view.GetManager()->GetObjectCount(); ++i) {
      // The comparison counts as 1 for a match and 0 otherwise.
      count += view.GetManager()->GetObjectAt(i).GetKind() == kind;
    }
    return count;
  }

  QMdiArea area_;
  // Declared after the area because it takes the area's address; it is therefore also destroyed
  // first.
  QtSymbolEditorTemplate editors_{&area_};
};

TEST_F(QtSymbolEditorEditingTest, TheMouseAndKeysDrawALineAndAPinWhoseNameIsEdited) {
  QtSymbolEditorView& view = OpenEmpty();
  QWidget* page = view.viewport();
  MoveTo(view, {40, 40});
  // Keys are sent to the view itself, mouse events to its viewport, whose coordinates the points
  // are in.
  QTest::keyClick(&view, Qt::Key_W);
  EXPECT_EQ(view.GetEditMode(), 7);
  EXPECT_EQ(view.GetCurrentCursor(), ViewCursor::kPencil);
  EXPECT_NE(page->cursor().shape(), Qt::ArrowCursor) << "the pencil, a picture of the program's";
  QTest::mouseClick(page, Qt::LeftButton, {}, {40, 40});
  MoveTo(view, {160, 40});
  QTest::mouseClick(page, Qt::LeftButton, {}, {160, 40});
  QTest::mouseDClick(page, Qt::LeftButton, {}, {160, 40});
  // The first click starts the line at (40, 40), the second fixes its end at (160, 40), and the
  // double click there finishes it. Exactly one object of kind 13 shows that finishing leaves no
  // extra line of zero length.
  EXPECT_EQ(CountKind(view, 13), 1u);
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(view.GetEditMode(), 0);
  EXPECT_EQ(view.GetCurrentCursor(), ViewCursor::kArrow);
  EXPECT_EQ(page->cursor().shape(), Qt::ArrowCursor);

  MoveTo(view, {200, 200});
  ASSERT_TRUE(view.OnCommand(symbol_command::kLeftPin));
  EXPECT_EQ(view.GetEditMode(), 4);
  QTest::mouseClick(page, Qt::LeftButton, {}, {200, 200});
  // Escape leaves the pin tool before the objects are counted, so the later double click meets the
  // pin and does not place another.
  QTest::keyClick(&view, Qt::Key_Escape);
  ASSERT_EQ(CountKind(view, 10), 1u);
  TCSymbolEditorDoc& doc = *view.GetDocument();
  EXPECT_TRUE(doc.IsModified());

  // A double click on the pin: its "Pin Properties", a new name typed.
  size_t pin = 0;
  while (view.GetManager()->GetObjectAt(pin).GetKind() != 10) ++pin;
  // The pin is asked where it is rather than taken to be at the click, (200, 200). The search
  // above has no bound of its own: it relies on the assertion that one object of kind 10 exists.
  const Point at = view.GetManager()->GetObjectAt(pin).GetScreenPosition();
  // Queued before the double click, because the sheet is answered while that event is still being
  // handled. Cancel is returned if the sheet does not open or refuses OK, and the name check then
  // fails.
  ui_.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    run.ActiveControls().SetText(pin_dialog::kPinName, "clk");
    return sheet.PressOk() ? kIdOk : kIdCancel;
  });
  QTest::mouseDClick(page, Qt::LeftButton, {}, {at.x, at.y});
  ASSERT_EQ(ui_.sheetCaptions, std::vector<std::string>{"Pin Properties"});
  EXPECT_EQ(TCSymbolEditorDoc::GetPinName(&view.GetManager()->GetObjectAt(pin)), "clk");
  EXPECT_TRUE(view.GetFrame()->windowTitle().endsWith('*'));
}

TEST_F(QtSymbolEditorEditingTest, TheRightButtonMenuListsItsEntriesInOrder) {
  QtSymbolEditorView& view = OpenEmpty();
  QStringList entries;
  std::vector<bool> enabled;
  // The timer is set before the event is sent, since the menu can be read only while it is up. The
  // lists are compared right after sendEvent, so the timer has to fire inside that call; closing
  // the menu lets the call return.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Without a popup both lists stay empty and the comparisons below report it.
    if (menu == nullptr) return;
    for (const QAction* action : menu->actions()) {
      entries << action->text();
      enabled.push_back(action->isEnabled());
    }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), view.viewport()->mapToGlobal(QPoint(50, 50)));
  QCoreApplication::sendEvent(view.viewport(), &event);
  EXPECT_EQ(entries, (QStringList{"&Cancel", "Component &Libary...", "&Line", "&Left pointing Pin",
                                  "&Right pointing pin", "&Up pointing pin", "&Down pointing pin", "&Curve",
                                  "Zoom &In", "Zoom Area", "Zoom &Out", "&Zoom Center"}));
  // Matched by position with the entries above: the two disabled ones are 7, "&Curve", and 9,
  // "Zoom Area".
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, true, true, true, false, true, false, true, true}));
}

TEST_F(QtSymbolEditorEditingTest, ThePinFormsCarryTheirControlsAndTexts) {
  struct Case {
    const PageFormTable* table;
    std::vector<const char*> edits;
    std::vector<const char*> texts;
  };
  const Case cases[] = {
      {&SymEdPinForm(),
       {"edit_1086", "edit_1085", "edit_1084"},
       {"Pin ID:", "Pin Name:", "Pin Number:", "The pin id is the .subckt model pin location, starting",
        " from position 0", "Help"}},
      {&SymEdPinStartForm(),
       {"edit_1465"},
       {"Enter the pin id that you wish the ", "automatic pin id'ing to begin with.",
        "New symbols must start with 0"}},
      {&SymbolEditorPinsForm(),
       {"edit_1086", "edit_1084", "edit_1085"},
       {"ID:", "Number:", "Name:", "Help"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table->templateId);
    std::unique_ptr<QWidget> form = BuildPageForm(*c.table);
    for (const char* name : c.edits) EXPECT_NE(form->findChild<QLineEdit*>(name), nullptr) << name;
    // Labels and buttons go into one list, so a text passes whichever of them carries it. The
    // match is on the whole string, including leading and trailing spaces.
    QStringList shown;
    for (const QLabel* label : form->findChildren<QLabel*>()) shown << label->text();
    for (const QPushButton* button : form->findChildren<QPushButton*>()) shown << button->text();
    for (const char* text : c.texts) EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
  }
  std::unique_ptr<QWidget> pins = BuildPageForm(SymbolEditorPinsForm());
  auto* list = pins->findChild<QTreeWidget*>("list_1092");
  ASSERT_NE(list, nullptr);
  QStringList headers;
  for (int i = 0; i < list->columnCount(); ++i) headers << list->headerItem()->text(i);
  EXPECT_EQ(headers, (QStringList{"Pin ID", "Pin Number", "Number Visible", "Name    ", "Name Visible"}));
  const int w = list->fontMetrics().horizontalAdvance(QStringLiteral("Number Visable"));
  // The expected widths are worked out from the list's own font, so the check is tied to no
  // particular font size; one pixel of difference is allowed.
  const std::array<int, 5> widths = PinListColumnWidths(w);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(list->columnWidth(i), widths[size_t(i)], 1) << i;
  for (const char* visible : {"visible_1068", "visible_1069"}) EXPECT_NE(pins->findChild<QWidget*>(visible), nullptr);
}

}  // namespace
}  // namespace vel::testing
