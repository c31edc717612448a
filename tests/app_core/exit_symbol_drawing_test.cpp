// The program's end with an unsaved symbol drawing: the drawing is offered
// for saving like a schematic, whether its editor came from a schematic or
// stands alone, and Cancel keeps everything open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbol_editor/headless_symbol_editor_view.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "tests/app_core/app_fixture.h"

namespace vel::testing {
namespace {

using Answer = MessageAnswer;

class ExitSymbolDrawingTest : public AppTest {
 protected:
  // A new editor whose drawing has edits not yet saved.
  TCSymbolEditorDoc& DrawnEditor() {
    TCSymbolEditorDoc* editor = editors.OpenNewDocument();
    EXPECT_NE(editor, nullptr);
    editor->SetModifiedFlag(true);
    return *editor;
  }

  HeadlessSymbolEditorTemplate editors;
};

TEST_F(ExitSymbolDrawingTest, AnUnsavedDrawingIsOfferedAtExitAndCancelKeepsItOpen) {
  struct Case {
    const char* why;
    bool schematicOpen;
    Answer answer;
    bool exits;
  };
  const Case cases[] = {
      {"a drawing beside an unmodified schematic, kept by Cancel", true, Answer::Cancel, false},
      {"a drawing beside an unmodified schematic, let go by No", true, Answer::No, true},
      {"a drawing with no schematic open, kept by Cancel", false, Answer::Cancel, false},
      {"a drawing with no schematic open, let go by No", false, Answer::No, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ui.messages.clear();
    if (c.schematicOpen) {
      ASSERT_NE(app.NewSchematic(), nullptr);
    }
    TCSymbolEditorDoc& editor = DrawnEditor();
    ui.QueueAnswer(c.answer);
    EXPECT_EQ(app.CloseAllSchematicsOnExit(), c.exits);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save changes to Symbol Editor?"});
    // Cancel leaves the drawing and its edits; No lets them go.
    EXPECT_EQ(editor.IsModified(), !c.exits);
    EXPECT_EQ(host.Documents().size(), c.schematicOpen && !c.exits ? 1u : 0u);
    // What the case left open goes before the next.
    editor.SetModifiedFlag(false);
    editor.OnCloseDocument();
    for (TCVelmoranthDoc* doc : host.Documents()) doc->OnCloseDocument();
  }
}

// A block schematic open below a schematic closes with it, and so do the
// block's symbol editors: their drawings are offered before the close.
TEST_F(ExitSymbolDrawingTest, ClosingASchematicAsksAboutTheDrawingsOfItsOpenBlocks) {
  TCVelmoranthDoc* top = app.OpenDocumentFile(SavedSchematic("top.qvs"));
  ASSERT_NE(top, nullptr);
  TCVelmoranthDoc* block = top->OpenSubSchematic(SavedSchematic("block.qvs"), "X1");
  ASSERT_NE(block, nullptr);
  ASSERT_NE(block, top);
  TCSymbolEditorDoc& editor = DrawnEditor();
  const std::string drawing = folder.File("drawing.sym");
  ASSERT_TRUE(block->AttachSymbolDocument(drawing, &editor));
  ASSERT_EQ(top->WindowsList().FindDocument(drawing), nullptr) << "the block's own, not the schematic's";

  ui.messages.clear();
  ui.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(app.Close(*top));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save changes to " + drawing + "?"});
  // Still open (a close that did not ask has let it go) and still drawn.
  ASSERT_EQ(editors.Documents().size(), 1u);
  EXPECT_TRUE(editor.IsModified());

  ui.messages.clear();
  ui.QueueAnswer(Answer::No);
  EXPECT_TRUE(app.Close(*top));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save changes to " + drawing + "?"});
  EXPECT_TRUE(editors.Documents().empty());
  EXPECT_TRUE(host.Documents().empty());
}

}  // namespace
}  // namespace vel::testing
