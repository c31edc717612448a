// The program has one menu bar: while a waveform window is the active one,
// the two entries a waveform window names its own way read as that
// window's, and they read as the schematic's again once a schematic is in
// front.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <string>

#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "document/ui/qt_schematic_template.h"
#include "document/velmoranth_doc.h"
#include "tests/app_ui/program_test_session.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/ui/qt_waveform_template.h"

namespace vel::testing {
namespace {

struct EntryTexts {
  int32_t command;
  const char* menu;
  const char* inSchematic;
  const char* inWaveformWindow;
};

const EntryTexts kEntryTexts[] = {
    {33363, "&File", "Save Waveforms in Text Data Files (Excel)", "Save Waveforms inText Data Files"},
    {33386, "&Setup", "Signal Analysis...\te", "Signal Analysis Setup...\te"},
};

class WaveformMenuTextsProgramTest : public ProgramTestSession {
 protected:
  WaveformMenuTextsProgramTest() { StartProgram(); }

  TCVelmoranthMainFrame& Frame() { return program->Frame(); }
  QMenu* MenuTitled(const char* title) {
    for (QAction* action : Frame().menuBar()->actions()) {
      if (action->text() == QString::fromUtf8(title)) return action->menu();
    }
    return nullptr;
  }
  // The text of `command`'s entry as its menu of the bar shows it.
  std::string ShownText(const EntryTexts& entry) {
    QMenu* menu = MenuTitled(entry.menu);
    if (menu == nullptr) return "(no menu " + std::string(entry.menu) + ")";
    // A menu fills on its first showing; the frame builds it then.
    Q_EMIT menu->aboutToShow();
    for (QAction* action : menu->actions()) {
      if (action == Frame().Action(entry.command)) return action->text().toStdString();
    }
    return "(not in " + std::string(entry.menu) + ")";
  }
};

TEST_F(WaveformMenuTextsProgramTest, TwoEntriesReadAsTheWaveformWindowsWhileOneIsInFront) {
  QMdiSubWindow* schematicFrame = Frame().DocumentArea()->activeSubWindow();
  ASSERT_NE(schematicFrame, nullptr);
  Frame().UpdateCommandUi();
  for (const EntryTexts& entry : kEntryTexts) EXPECT_EQ(ShownText(entry), entry.inSchematic) << entry.command;

  TCVelmoranthDoc& schematic = *program->Template().Documents().at(0);
  ASSERT_NE(OpenGraphDocument(schematic, temp_.File("layout.qvg")), nullptr);
  QCoreApplication::processEvents();
  ASSERT_NE(QtWaveformTemplate::ViewOfFrame(Frame().DocumentArea()->activeSubWindow()), nullptr)
      << "the waveform window in front";
  Frame().UpdateCommandUi();
  for (const EntryTexts& entry : kEntryTexts) {
    EXPECT_EQ(ShownText(entry), entry.inWaveformWindow) << entry.command;
  }

  Frame().DocumentArea()->setActiveSubWindow(schematicFrame);
  QCoreApplication::processEvents();
  Frame().UpdateCommandUi();
  for (const EntryTexts& entry : kEntryTexts) EXPECT_EQ(ShownText(entry), entry.inSchematic) << entry.command;
}

}  // namespace
}  // namespace vel::testing
