// "Glorvanic Filter" in the running program: the Tools menu's entry shows
// its prompt, opens the designer sheet on the active schematic, and a
// filter placed from the sheet follows the pointer in that schematic's
// window.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <string>

#include "app/core/velmoranth_app.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "design_tools/filter_designer_sheet.h"
#include "design_tools/records/glorvanic_filter.h"
#include "document/ui/qt_schematic_template.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_ui/program_test_session.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

constexpr int32_t kFilterDesigner = 33201;

class FilterDesignerProgramTest : public ProgramTestSession {
 protected:
  ~FilterDesignerProgramTest() override {
    EndProgram();
    GetGlorvanicFilter().Copy(savedFilter_);
  }

  TCGlorvanicFilter savedFilter_;
};

TEST_F(FilterDesignerProgramTest, TheToolsEntryOpensTheDesignerAndPlacesItsFilterInTheActiveSchematic) {
  StartProgram();
  TCVelmoranthDoc* doc = program->Template().Documents().at(0);
  // The Tools menu is filled when it is first opened.
  QMenu* tools = nullptr;
  for (QAction* top : program->Frame().menuBar()->actions()) {
    if (top->menu() != nullptr && top->menu()->title() == "&Tools") tools = top->menu();
  }
  ASSERT_NE(tools, nullptr);
  tools->popup(program->Frame().mapToGlobal(QPoint(0, 0)));
  QCoreApplication::processEvents();
  tools->hide();
  QAction* entry = program->Frame().Action(kFilterDesigner);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text().toStdString(), "Glorvanic Filter");
  EXPECT_TRUE(entry->isEnabled()) << "the schematic has a page to place on";
  EXPECT_EQ(entry->statusTip().toStdString(), "Design and place a filter");

  // Cancelled: nothing changes.
  ASSERT_TRUE(program->Frame().Router().Execute(kFilterDesigner));
  ASSERT_EQ(ui.sheetCaptions.size(), 1u);
  EXPECT_EQ(ui.sheetCaptions[0], "Glorvanic Filter");
  EXPECT_FALSE(doc->IsModified());

  // Designed and placed: the filter follows the pointer in the view.
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    run.Controls(0).SetText(TCGlorvanicFilterPropertyPage1::kOrder, "2");
    sheet.Command(TCGlorvanicFilterPropertyPage1::kPlaceFilter);
    return sheet.GetResult();
  });
  ASSERT_TRUE(program->Frame().Router().Execute(kFilterDesigner));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  TCVelmoranthViewPort* view = doc->GetFirstView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetMode(), 5);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(GetGlorvanicFilter().TemplateName, "OpAmp_LP2.jcl");
}

}  // namespace
}  // namespace vel::testing
