// The six PCB netlist commands in the running program: each writes the
// schematic's .net file and shows it in a text window; a schematic never
// saved only asks to be saved.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/velmoranth_app.h"
#include "app/core/windows_1252.h"
#include "app/reports/general_reports_tab.h"
#include "app/ui/text_window.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/ui/qt_schematic_template.h"
#include "document/run_commands.h"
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

class PcbNetlistCommandsTest : public ProgramTestSession {
 protected:
  // The example divider copied into the test's folder and opened in a
  // running program; its document.
  TCVelmoranthDoc* OpenDividerCopy() {
    const std::string schematic = temp_.File("Divider.qvs");
    std::filesystem::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/Divider.qvs", schematic);
    StartProgram();
    TCVelmoranthDoc* doc = program->App().OpenDocumentFile(schematic);
    QCoreApplication::processEvents();
    return doc;
  }
  TCVelmoranthTextWindow* PcbWindowOf(const std::string& path) {
    for (QMdiSubWindow* frame : program->Frame().DocumentArea()->subWindowList()) {
      TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::OfFrame(frame);
      if (window != nullptr && window->Document().GetPathName() == path) return window;
    }
    return nullptr;
  }
  int PcbWindowCount() {
    int count = 0;
    for (QMdiSubWindow* frame : program->Frame().DocumentArea()->subWindowList())
      if (TCVelmoranthTextWindow::OfFrame(frame) != nullptr) ++count;
    return count;
  }
  static QString ShownText(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
      if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text.push_back(bytes[i]);
    const std::u16string wide = DecodeWindows1252(text);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
  }
  void ActivateSchematicWindow() {
    QMdiArea& area = *program->Frame().DocumentArea();
    for (QMdiSubWindow* frame : area.subWindowList())
      if (TCVelmoranthTextWindow::OfFrame(frame) == nullptr) area.setActiveSubWindow(frame);
  }

};

TEST_F(PcbNetlistCommandsTest, EachFormatIsWrittenBesideTheSchematicAndShown) {
  OpenDividerCopy();
  const std::string net = temp_.File("Divider.net");
  GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist = 0;
  struct Case {
    int32_t command;
    const char* begins;  // what the format's text begins with
  };
  // Generic: the divider's first component line, V1 from "in" (R1's first
  // pin) to ground.
  const Case cases[] = {{33226, "V1\tV\tV1 1, R1 1\tV1 2, GND\t\r\n"},
                        {33229, "( {OrCAD PCB II Netlist Format}\r\n ( 00000001  "},
                        {33234, "EAGLE Version 3.55\r\n\r\nNetlist "},
                        {33230, "[\r\n"},
                        {33231, "[\r\n"},
                        {33232, "[\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ActivateSchematicWindow();
    ASSERT_TRUE(program->Frame().Router().Execute(c.command));
    const std::string bytes = ReadFileBytes(net);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.rfind(c.begins, 0), 0u) << bytes;
    TCVelmoranthTextWindow* window = PcbWindowOf(net);
    ASSERT_NE(window, nullptr) << "the .net opens in a text window";
    EXPECT_EQ(window->EditorText(), ShownText(bytes)) << "the window shows the merged file";
    EXPECT_EQ(PcbWindowCount(), 1) << "one window, reopened on the new file";
    EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist, 0) << "the user's option is back";
  }
  // Nothing of the export is left in the data folder.
  for (const auto& entry : std::filesystem::directory_iterator(temp_.File("data/Default"))) {
    EXPECT_NE(entry.path().extension(), ".net") << entry.path();
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PcbNetlistCommandsTest, AFailedExportShowsNothingNewAndPutsTheOptionAndCursorBack) {
  OpenDividerCopy();
  // A folder where the .net file should be: it cannot be written.
  std::filesystem::create_directory(temp_.File("Divider.net"));
  GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist = 0;
  ActivateSchematicWindow();
  ASSERT_TRUE(program->Frame().Router().Execute(33230));
  EXPECT_EQ(PcbWindowCount(), 0) << "nothing is shown as new";
  EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist, 0);
  EXPECT_FALSE(ui.waitCursor);
  for (const auto& entry : std::filesystem::directory_iterator(temp_.File("data/Default"))) {
    EXPECT_NE(entry.path().extension(), ".net") << entry.path();
  }
  // The log pane names the file that could not be written.
  const std::string why = "Error: Unable to write the PCB netlist " + temp_.File("Divider.net");
  EXPECT_NE(GeneralReportsTab().DisplayText().find(why), std::string::npos) << GeneralReportsTab().DisplayText();
}

// The window on the .net holds edits not saved when another export comes:
// the user is asked, No keeps the edits and writes nothing, Yes lets them
// go for the new file without a second question.
TEST_F(PcbNetlistCommandsTest, EditsNotSavedInTheNetWindowGoOnlyWhenTheUserSaysSo) {
  OpenDividerCopy();
  const std::string net = temp_.File("Divider.net");
  ActivateSchematicWindow();
  ASSERT_TRUE(program->Frame().Router().Execute(33230));
  const std::string protel = ReadFileBytes(net);
  ASSERT_EQ(protel.rfind("[\r\n", 0), 0u) << protel;
  TCVelmoranthTextWindow* window = PcbWindowOf(net);
  ASSERT_NE(window, nullptr);
  auto* editor = window->findChild<QPlainTextEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setPlainText("R1 moved by hand");
  ASSERT_TRUE(window->Document().IsModified());
  ui.messages.clear();

  ui.QueueAnswer(MessageAnswer::No);
  ActivateSchematicWindow();
  ASSERT_TRUE(program->Frame().Router().Execute(33229));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_NE(ui.messages[0].text.find(net + " has changes that are not saved"), std::string::npos)
      << ui.messages[0].text;
  EXPECT_EQ(ReadFileBytes(net), protel) << "nothing is written";
  ASSERT_EQ(PcbWindowOf(net), window);
  EXPECT_EQ(window->EditorText(), "R1 moved by hand");
  EXPECT_TRUE(window->Document().IsModified());
  for (const auto& entry : std::filesystem::directory_iterator(temp_.File("data/Default"))) {
    EXPECT_NE(entry.path().extension(), ".net") << entry.path();
  }
  // The log says why nothing happened.
  EXPECT_NE(GeneralReportsTab().DisplayText().find("Status: PCB netlist not created"), std::string::npos)
      << GeneralReportsTab().DisplayText();

  ui.messages.clear();
  ui.QueueAnswer(MessageAnswer::Yes);
  ActivateSchematicWindow();
  ASSERT_TRUE(program->Frame().Router().Execute(33229));
  EXPECT_EQ(ui.messages.size(), 1u) << "no question about saving the edits over the new file";
  const std::string orcad = ReadFileBytes(net);
  EXPECT_EQ(orcad.rfind("( {OrCAD PCB II Netlist Format}\r\n", 0), 0u) << orcad;
  TCVelmoranthTextWindow* shown = PcbWindowOf(net);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->EditorText(), ShownText(orcad));
  EXPECT_FALSE(shown->Document().IsModified());
  EXPECT_EQ(PcbWindowCount(), 1);
}

// A PCB command given in a sub-schematic's document exports the root: the
// root's .net is written and shown, nothing beside the sub-schematic.
TEST_F(PcbNetlistCommandsTest, ACommandOfASubSchematicExportsTheRoot) {
  TCVelmoranthDoc* root = OpenDividerCopy();
  ASSERT_NE(root, nullptr);
  GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist = 0;
  TCVelmoranthDoc child;
  child.SetupWorkingFiles(temp_.File("Stage.qvs"));
  child.SetParent(root);
  TCDocumentRunner* runner = child.GetRunner();
  ASSERT_NE(runner, nullptr);
  RunRunCommand(*runner, nullptr, 33230);
  const std::string net = temp_.File("Divider.net");
  const std::string bytes = ReadFileBytes(net);
  // The divider's Protel text: its first component block is V1's.
  EXPECT_EQ(bytes.rfind("[\r\nV1\r\n", 0), 0u) << bytes;
  EXPECT_FALSE(std::filesystem::exists(temp_.File("Stage.net")));
  TCVelmoranthTextWindow* window = PcbWindowOf(net);
  ASSERT_NE(window, nullptr) << "the root's .net opens in a text window";
  EXPECT_EQ(window->EditorText(), ShownText(bytes));
  EXPECT_EQ(PcbWindowCount(), 1);
  EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist, 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PcbNetlistCommandsTest, ANeverSavedSchematicOnlyAsksToBeSaved) {
  StartProgram();
  for (int32_t command : {33226, 33229, 33234, 33230, 33231, 33232}) {
    SCOPED_TRACE(command);
    ui.messages.clear();
    ASSERT_TRUE(program->Frame().Router().Execute(command));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "You must save the schematic at least once to netlist");
    EXPECT_EQ(PcbWindowCount(), 0);
  }
}

}  // namespace
}  // namespace vel::testing
