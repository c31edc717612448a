// Stick-font characters: the symbol-editor clipboard saved to a file and
// loaded back hangs at the first view's last mouse point; Cancel changes
// nothing; a file that cannot be read is reported and changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include <fstream>
#include "schematic/schematic_clipboard.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_editor_input.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

namespace cmd = symbol_command;

// Drives a headless editor view with mouse events and commands, cuts a drawn character to the
// symbol editor's clipboard, then runs the document's save and load with file choices queued in
// advance. Page() is the drawing and Held() the clipboard's page, and KindsOf() reduces either to
// a list that can be compared. DrawCharacter() comes first in both tests and leaves the page empty
// and the clipboard filled, so objects found on the page after a load come from that load.
class SymbolStickFontTest : public SymbolEditorTest {
 protected:
  // Must stay declared before view_: members are initialised in declaration order, and view_ is
  // obtained from doc_.
  TCSymbolEditorDoc& doc_ = NewEditor();
  HeadlessSymbolEditorView& view_ = ViewOf(doc_);
  TCSchematicManager& Page() { return *view_.GetManager(); }
  // Asks the clipboard afresh at each call, so a test sees the page held now, not one bound before
  // a cut or a load.
  TCSchematicManager& Held() { return *GetSymbolEditorClipboard().GetPage(); }

  void Event(SymbolEditorEvent event, Point at, uint32_t flags = 0) {
    DispatchSymbolEditorEvent(view_, event, flags, at);
  }
  // A character: one line and one pin, copied to the editor's clipboard
  // and taken off the page again.
  void DrawCharacter() {
    Event(SymbolEditorEvent::kMouseMove, {40, 40});
    RunSymbolEditorCommand(view_, cmd::kWireKey);
    // Both clicks have x = 40, so the wire is a single vertical line of length 120 - 40 = 80.
    Event(SymbolEditorEvent::kButtonDown, {40, 40}, 1);
    Event(SymbolEditorEvent::kMouseMove, {40, 120});
    Event(SymbolEditorEvent::kButtonDown, {40, 120}, 1);
    Event(SymbolEditorEvent::kDoubleClick, {40, 120}, 1);
    RunSymbolEditorCommand(view_, cmd::kEscape);
    Event(SymbolEditorEvent::kMouseMove, {120, 40});
    RunSymbolEditorCommand(view_, cmd::kLeftPin);
    Event(SymbolEditorEvent::kButtonDown, {120, 40}, 1);
    RunSymbolEditorCommand(view_, cmd::kEscape);
    RunSymbolEditorCommand(view_, cmd::kSelectAll);
    // The cut does both halves of the job: it fills the clipboard from the selection and empties
    // the page.
    RunSymbolEditorCommand(view_, cmd::kCut);
    RunSymbolEditorCommand(view_, cmd::kEscape);
  }
  // Kinds are listed in page order, so equal lists mean the same count and order of objects.
  // Positions are left out, because a loaded character hangs at the mouse and not where it was
  // drawn.
  static std::vector<int> KindsOf(const TCSchematicManager& page) {
    std::vector<int> kinds;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) kinds.push_back(page.GetObjectAt(i).GetKind());
    return kinds;
  }
};

TEST_F(SymbolStickFontTest, ACharacterSavedAndLoadedBackHangsAtTheCursor) {
  DrawCharacter();
  const std::vector<int> drawn = KindsOf(Held());
  // One entry for each object drawn, the wire and the left pin. ASSERT stops here, since the rest
  // of the test compares against this list.
  ASSERT_EQ(drawn, (std::vector<int>{13, 10}));
  ASSERT_EQ(Page().GetObjectCount(), 0u);
  const std::string file = GetSystemFolder() + "StickFont/A.jcl";

  // The answer is queued before the call because the file is asked for while the command runs.
  ui_.QueueFileChoice(file);
  doc_.OnSaveClipboardAsStickFont();
  ASSERT_TRUE(std::filesystem::exists(file)) << "the folder is made with the first character";
  ASSERT_EQ(ui_.fileChoosers.size(), 1u);
  EXPECT_EQ(ui_.fileChoosers[0].filter, "Velmoranth Stick Font Files (*.jcl)| *.jcl||");
  EXPECT_EQ(ui_.fileChoosers[0].initialPath, GetSystemFolder() + "StickFont/*.jcl");
  EXPECT_EQ(ui_.fileChoosers[0].defaultExtension, "jcl");
  EXPECT_EQ(doc_.GetStickFontPath(), file);

  // Something else on the clipboard, then the character back.
  Event(SymbolEditorEvent::kMouseMove, {300, 300});
  // A lone down pin replaces the two-object character. Without this the comparison after the load
  // would hold even if the load had done nothing.
  RunSymbolEditorCommand(view_, cmd::kDownPin);
  Event(SymbolEditorEvent::kButtonDown, {300, 300}, 1);
  RunSymbolEditorCommand(view_, cmd::kEscape);
  RunSymbolEditorCommand(view_, cmd::kSelectAll);
  RunSymbolEditorCommand(view_, cmd::kCut);
  ASSERT_EQ(KindsOf(Held()), std::vector<int>{9});

  Event(SymbolEditorEvent::kMouseMove, {200, 200});
  ui_.QueueFileChoice(file);
  doc_.OnLoadStickFontToClipboard();
  EXPECT_EQ(KindsOf(Held()), drawn);
  EXPECT_TRUE(Held().IsSymbolEditorPage());
  EXPECT_EQ(view_.GetEditMode(), 5);
  // The hanging copy already counts among the page's objects, before any click has dropped it.
  EXPECT_EQ(KindsOf(Page()), drawn) << "the character hangs at the cursor";
  Event(SymbolEditorEvent::kButtonDown, {240, 200}, 1);
  // The click leaves the two objects it dropped and hangs two more: 2 + 2 = 4.
  EXPECT_EQ(Page().GetObjectCount(), 4u) << "one dropped, one more hanging";
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SymbolStickFontTest, CancelAndADamagedFileChangeNothing) {
  DrawCharacter();
  const std::vector<int> held = KindsOf(Held());
  const std::string before = doc_.GetStickFontPath();
  const std::string damaged = temp_.File("damaged.jcl");
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // the load opens the file.
  std::ofstream(damaged) << "not a clipboard page at all";
  const std::string missing = temp_.File("missing.jcl");
  struct Case {
    std::optional<std::string> chosen;
    bool reported;
  };
  // No value stands for Cancel and expects silence; the unreadable and the absent file each expect
  // one message naming the chosen path.
  for (const Case& c : {Case{std::nullopt, false}, Case{damaged, true}, Case{missing, true}}) {
    SCOPED_TRACE(c.chosen.value_or("Cancel"));
    ui_.messages.clear();
    // Mode and messages are reset for each case, so one case's outcome cannot pass for the next
    // one's.
    view_.SetEditMode(0);
    ui_.QueueFileChoice(c.chosen);
    doc_.OnLoadStickFontToClipboard();
    EXPECT_EQ(view_.GetEditMode(), 0);
    EXPECT_EQ(Page().GetObjectCount(), 0u);
    EXPECT_EQ(KindsOf(Held()), held) << "the clipboard keeps what it held";
    ASSERT_EQ(ui_.messages.size(), c.reported ? 1u : 0u);
    if (c.reported) EXPECT_NE(ui_.messages[0].text.find(*c.chosen), std::string::npos);
  }
  // A character that cannot be written is reported too.
  ui_.messages.clear();
  ui_.QueueFileChoice(temp_.File("no-such-folder/B.jcl"));
  doc_.OnSaveClipboardAsStickFont();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("could not be written"), std::string::npos);
  ui_.QueueFileChoice(std::nullopt);
  doc_.OnSaveClipboardAsStickFont();
  // The messages were not cleared after the failed write, so a count still at 1 shows that Cancel
  // added none.
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(before, "");
}

}  // namespace
}  // namespace vel::testing
