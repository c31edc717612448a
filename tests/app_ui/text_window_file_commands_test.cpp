// A text window in front of a schematic: Save, Close and Print act on the
// text, a modified text is offered for saving before its window closes,
// and what the window saves is byte for byte what it opened.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <memory>
#include <string>

#include "app/core/command_ids.h"
#include "app/core/velmoranth_app.h"
#include "app/ui/text_window.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/ui/qt_schematic_template.h"
#include "document/velmoranth_doc.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_ui/program_test_session.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// The reference points at the widget the window holds, so it is good only while that window lives;
// fetch it again after a close and reopen.
QPlainTextEdit& EditorOfTextWindow(TCVelmoranthTextWindow& window) {
  auto* editor = qobject_cast<QPlainTextEdit*>(window.widget());
  EXPECT_NE(editor, nullptr);
  return *editor;
}

// Types `text` at the end of the window's text.
void TypeAtEnd(TCVelmoranthTextWindow& window, const QString& text) {
  QPlainTextEdit& editor = EditorOfTextWindow(window);
  QTextCursor cursor = editor.textCursor();
  // textCursor() gives a copy, so moving it leaves the caret on screen alone; insertText still
  // edits the shared document.
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
}

// Every test starts with the program already running, because the constructor starts it. `doc`
// stays null until OpenNetlistWindow sets it.
class TextWindowFileCommandsTest : public ProgramTestSession {
 protected:
  TextWindowFileCommandsTest() {
    StartProgram();
  }
  QMdiArea& Area() { return *program->Frame().DocumentArea(); }
  // The saved schematic with its netlist open in a text window in front.
  TCVelmoranthTextWindow* OpenNetlistWindow() {
    doc = program->Template().Documents().at(0);
    // SaveAs asks for a file name while it runs, so the choice has to be queued first.
    ui.QueueFileChoice(temp_.File("amp.qvs"));
    EXPECT_TRUE(program->App().SaveAs(*doc));
    // The netlist must be on disk before the command runs, as the command opens this file and the
    // tests count on its exact bytes.
    WriteFileBytes(temp_.File("amp.cir"), kNetlist);
    EXPECT_TRUE(program->Frame().Router().Execute(32780));  // &Netlist
    TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::OfFrame(Area().activeSubWindow());
    EXPECT_NE(window, nullptr);
    return window;
  }
  // OfFrame gives null for the schematic's frame, so only text windows count. A closed window goes
  // when its deferred delete is delivered, so callers deliver that event before counting.
  int TextWindowCount() {
    int count = 0;
    for (QMdiSubWindow* frame : Area().subWindowList())
      if (TCVelmoranthTextWindow::OfFrame(frame) != nullptr) ++count;
    return count;
  }

  static constexpr const char* kNetlist = "* divider\r\nV1 in 0 DC 10\r\nR1 in out 1k\r\n.op\r\n.end\r\n";
  TCVelmoranthDoc* doc = nullptr;
};

TEST_F(TextWindowFileCommandsTest, SaveWritesTheTextInFrontAndLeavesTheSchematicAlone) {
  TCVelmoranthTextWindow* window = OpenNetlistWindow();
  ASSERT_NE(window, nullptr);
  const std::string schematicBytes = ReadFileBytes(temp_.File("amp.qvs"));
  TypeAtEnd(*window, "* edited\n");
  EXPECT_EQ(window->windowTitle().toStdString(), temp_.File("amp.cir") + "*");
  ASSERT_TRUE(program->Frame().Router().Execute(cmd::kSave));
  // The editor holds a bare line feed, and saving turns it into CR LF: "* edited\n" reaches the
  // file as "* edited\r\n".
  EXPECT_EQ(ReadFileBytes(temp_.File("amp.cir")), std::string(kNetlist) + "* edited\r\n");
  EXPECT_EQ(ReadFileBytes(temp_.File("amp.qvs")), schematicBytes);
  EXPECT_FALSE(window->Document().IsModified());
  EXPECT_EQ(window->windowTitle().toStdString(), temp_.File("amp.cir"));
  // Print is the text's own: enabled, and not the schematic page's.
  EXPECT_TRUE(program->Frame().Router().Update(cmd::kPrint).enabled);
}

TEST_F(TextWindowFileCommandsTest, CloseClosesTheTextWindowNotTheSchematic) {
  ASSERT_NE(OpenNetlistWindow(), nullptr);
  const size_t documents = program->Template().Documents().size();
  ASSERT_TRUE(program->Frame().Router().Execute(cmd::kClose));
  // No event loop runs between close and check, so the pending deletion is delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TextWindowCount(), 0);
  EXPECT_EQ(program->Template().Documents().size(), documents);
}

TEST_F(TextWindowFileCommandsTest, AModifiedWindowAsksBeforeClosing) {
  struct Case {
    MessageAnswer answer;
    int windowsLeft;
    std::string fileAfter;
  };
  // The order matters. Cancel keeps the window and its typed "x"; the No case types a second one
  // into the same window and discards both. Yes then starts in a reopened window, so exactly one
  // "x" is added to the file.
  const Case cases[] = {
      {MessageAnswer::Cancel, 1, kNetlist},
      {MessageAnswer::No, 0, kNetlist},
      {MessageAnswer::Yes, 0, std::string(kNetlist) + "x"},
  };
  TCVelmoranthTextWindow* window = OpenNetlistWindow();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    if (window == nullptr) {
      WriteFileBytes(temp_.File("amp.cir"), kNetlist);
      ASSERT_TRUE(program->Frame().Router().Execute(32780));
      window = TCVelmoranthTextWindow::OfFrame(Area().activeSubWindow());
      ASSERT_NE(window, nullptr);
    }
    TypeAtEnd(*window, "x");
    const size_t asked = ui.messages.size();
    // The question comes up inside close(), so its answer must already be waiting.
    ui.QueueAnswer(c.answer);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ui.messages.size(), asked + 1);
    EXPECT_EQ(ui.messages.back().text, "Save changes to " + temp_.File("amp.cir") + "?");
    EXPECT_EQ(TextWindowCount(), c.windowsLeft);
    EXPECT_EQ(ReadFileBytes(temp_.File("amp.cir")), c.fileAfter);
    // The window has been deleted by now; null makes the next case open a new one instead of using
    // a dangling pointer.
    if (c.windowsLeft == 0) window = nullptr;
  }
}

TEST_F(TextWindowFileCommandsTest, OpeningAFileWrittenAgainShowsItsNewTextUnlessEdited) {
  TCVelmoranthTextWindow* window = OpenNetlistWindow();
  ASSERT_NE(window, nullptr);
  QMdiArea& area = Area();
  const auto schematicFront = [&] {
    for (QMdiSubWindow* frame : area.subWindowList())
      if (TCVelmoranthTextWindow::OfFrame(frame) == nullptr) area.setActiveSubWindow(frame);
  };
  WriteFileBytes(temp_.File("amp.cir"), "* second\r\n.end\r\n");
  schematicFront();
  ASSERT_TRUE(program->Frame().Router().Execute(32780));
  // The command reuses the window already open for that path, which keeps `window` valid for the
  // checks below.
  EXPECT_EQ(TextWindowCount(), 1);
  EXPECT_EQ(window->EditorText(), QString("* second\n.end\n"));
  EXPECT_FALSE(window->Document().IsModified());

  TypeAtEnd(*window, "mine");
  WriteFileBytes(temp_.File("amp.cir"), "* third\r\n");
  schematicFront();
  ASSERT_TRUE(program->Frame().Router().Execute(32780));
  // With "mine" typed in, the window keeps its own text and "* third" is not loaded.
  EXPECT_EQ(window->EditorText(), QString("* second\n.end\nmine"));
}

TEST_F(TextWindowFileCommandsTest, EveryByteButNulIsSavedAsItWasOpened) {
  // Lines of CR LF holding every byte value but NUL and LF: a lone CR, the
  // no-break space, the bytes Windows-1252 leaves undefined.
  std::string bytes;
  // The counter is an int because a char could not reach 256 to end the loop.
  for (int b = 1; b < 256; ++b) {
    if (b == '\n') continue;
    bytes.push_back(char(b));
    // Breaks after 31, 63 and so on up to 255 give eight lines; the CR LF added after the loop
    // leaves an empty ninth. The lone CR, 13, is followed by 14, so it cannot be read as part of a
    // line break.
    if (b % 32 == 31) bytes += "\r\n";
  }
  bytes += "\r\n";
  const std::string path = temp_.File("every.txt");
  WriteFileBytes(path, bytes);
  TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::Create(Area());
  ASSERT_TRUE(window->Document().Open(path));
  window->ShowDocumentText();
  window->show();
  EXPECT_FALSE(window->Document().IsReadOnly());
  // An edit undone: the text the window saves is its own, not the file's.
  TypeAtEnd(*window, "y");
  QTextCursor cursor = EditorOfTextWindow(*window).textCursor();
  cursor.movePosition(QTextCursor::End);
  // Deleting the "y", unlike an undo, leaves the document marked modified although its text is
  // back to what was opened.
  cursor.deletePreviousChar();
  ASSERT_TRUE(window->Document().IsModified());
  const std::string copy = temp_.File("copy.txt");
  // Saving under another name means the comparison reads bytes the window wrote, not the file it
  // opened.
  ASSERT_TRUE(window->Document().Save(copy));
  EXPECT_EQ(ReadFileBytes(copy), bytes);
}

}  // namespace
}  // namespace vel::testing
