// The program opens what a schematic writes and links: a report created
// from the loaded runs, the netlist and the engine log appear as text
// windows of the main window that hold exactly the files' text.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <memory>
#include <string>

#include "app/core/velmoranth_app.h"
#include "app/core/windows_1252.h"
#include "app/reports/general_reports_tab.h"
#include "app/ui/text_window.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/ui/qt_schematic_template.h"
#include "document/velmoranth_doc.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class TextWindowsProgramTest : public ::testing::Test {
 protected:
  TextWindowsProgramTest() {
    QCoreApplication::setOrganizationName("Corvane");
    QCoreApplication::setApplicationName("Velmoranth");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(temp_.File("config")));
    saved_ = std::make_unique<TCVelmoranthGlobalData>();
    saved_->Copy(GetVelmoranthGlobalData());
    ResetGeneralReportsTab();
  }
  ~TextWindowsProgramTest() override {
    program.reset();
    GetVelmoranthGlobalData().Copy(*saved_);
    ResetVelmoranthDataBase();
    SetLibrarySetupPath("");
  }
  // The text window showing `path`, or null.
  TCVelmoranthTextWindow* WindowOf(const std::string& path) {
    for (QMdiSubWindow* frame : program->Frame().DocumentArea()->subWindowList()) {
      TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::OfFrame(frame);
      if (window != nullptr && window->Document().GetPathName() == path) return window;
    }
    return nullptr;
  }
  // The file's text as a window shows it: CR LF as one line break.
  static QString Shown(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
      if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text.push_back(bytes[i]);
    const std::u16string wide = DecodeWindows1252(text);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
  }

  TempFolder temp_;
  ScopedDataFolders folders_{temp_.File("data"), {}};
  ScriptedUiServices ui;
  std::unique_ptr<TCVelmoranthGlobalData> saved_;
  std::unique_ptr<VelmoranthProgram> program;
};

TEST_F(TextWindowsProgramTest, AReportTheNetlistAndTheLogOpenHoldingTheirFiles) {
  program = std::make_unique<VelmoranthProgram>(ProgramArguments{}, &ui);
  QCoreApplication::processEvents();
  TCVelmoranthDoc* doc = program->Template().Documents().at(0);
  ui.QueueFileChoice(temp_.File("amp.qvs"));
  ASSERT_TRUE(program->App().SaveAs(*doc));

  // The runs a simulation of the divider left: its operating point.
  TCWaveformDataRuns& runs = doc->Data().m_runs;
  ASSERT_GE(runs.Attach(1, doc), 0);
  TCOutputWaveformData& run = *runs.Runs[0];
  run.LinkRecordsToRuns(&runs);
  run.RebindRecords();
  TCOutputWaveformDataRecord& op = run.Records[13];
  op.Header.PlotType = 13;
  op.Signals.resize(2);
  op.Signals[0].Name = "out";
  op.Signals[0].Values.values = {7.5};
  op.Signals[1].Name = "in";
  op.Signals[1].Values.values = {10};
  WriteFileBytes(temp_.File("amp.cir"), "* divider\r\nV1 in 0 DC 10\r\nR1 in out 1k\r\nR2 out 0 3k\r\n.op\r\n.end\r\n");
  WriteFileBytes(temp_.File("amp.log"), "Circuit: * divider\r\nNo. of Data Rows : 1\r\n\xB5s \x80\r\n");

  ASSERT_TRUE(program->Frame().Router().Execute(33370));  // Create DC Operating Point
  const std::string report = temp_.File("ampOpPointReport.txt");
  ASSERT_NE(WindowOf(report), nullptr);
  EXPECT_EQ(WindowOf(report)->EditorText(), Shown(ReadFileBytes(report)));
  EXPECT_NE(ReadFileBytes(report).find("out\t7.5\t7.5"), std::string::npos);

  // The report is a plain file of the program, linked to nothing: the
  // netlist opens from the schematic's window, the log from the netlist's.
  QMdiArea& area = *program->Frame().DocumentArea();
  for (QMdiSubWindow* frame : area.subWindowList())
    if (TCVelmoranthTextWindow::OfFrame(frame) == nullptr) area.setActiveSubWindow(frame);
  ASSERT_TRUE(program->Frame().Router().Execute(32780));  // &Netlist
  ASSERT_EQ(TCVelmoranthTextWindow::OfFrame(area.activeSubWindow()), WindowOf(temp_.File("amp.cir")));
  ASSERT_TRUE(program->Frame().Router().Execute(33178));  // Spice Engine Error Log
  for (const std::string& file : {temp_.File("amp.cir"), temp_.File("amp.log")}) {
    SCOPED_TRACE(file);
    TCVelmoranthTextWindow* window = WindowOf(file);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EditorText(), Shown(ReadFileBytes(file)));
    EXPECT_EQ(window->Document().GetLinkedSchematic(), doc);
    EXPECT_EQ(window->windowTitle().toStdString(), file);
  }
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vel::testing
