// The main window's fifteen tool bars, their customisation and the looks,
// in the whole program started offscreen on temporary folders.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QMainWindow>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/menu_tables.h"
#include "app/core/themes.h"
#include "app/ui/customize_dialog.h"
#include "app/ui/theme_styles.h"
#include "app/ui/velmoranth_main_frame.h"
#include "app/ui/velmoranth_program.h"
#include "foundation/data_folders.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_ui/program_test_session.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

// Works the main window's tool bars by command, through the customisation dialog and through the
// theme commands, then compares the widgets with the built-in tables. One number names a bar
// throughout: its toggle command finds the bar, its action and its table row, and executing it
// shows or hides the bar. The fixture's tests share one running program, which must be started
// before the frame is used, and a restart shows what was stored and what was not. The last test
// needs no program: it drives the dialog's own controls against a lone bar and a callback that
// only records its calls.
constexpr int32_t kTubesBar = 33317;
constexpr int32_t kGeneralBar = 33311;

class ToolBarsProgramTest : public ProgramTestSession {
 protected:
  // The close comes first because it is what saves the layouts and the settings. A refused close
  // stops here, before the running program is destroyed.
  void Restart() {
    ASSERT_TRUE(Frame().close());
    QCoreApplication::processEvents();
    program.reset();
    StartProgram();
  }
  // Usable only while a program runs. The frame goes with its program, so bars and actions fetched
  // before a restart must be fetched again after it.
  TCVelmoranthMainFrame& Frame() { return program->Frame(); }
};

TEST_F(ToolBarsProgramTest, FifteenBarsWithTheComponentBarsHiddenAtFirst) {
  StartProgram();
  int hidden = 0;
  for (const ToolBarTable& table : ToolBars()) {
    SCOPED_TRACE(table.title);
    QToolBar* bar = Frame().ToolBarOf(table.toggleCommand);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle().toStdString(), table.title);
    EXPECT_EQ(bar->objectName().toStdString(), table.objectName);
    EXPECT_EQ(Frame().toolBarArea(bar),
              table.side == ToolBarTable::Side::kRight ? Qt::RightToolBarArea : Qt::TopToolBarArea);
    EXPECT_EQ(bar->isVisible(), !table.hiddenAtFirst);
    EXPECT_EQ(Frame().Action(table.toggleCommand)->isChecked(), !table.hiddenAtFirst);
    // A bar after a neighbour shares its line; one after none starts its own.
    if (table.dockedRightOf != 0) {
      EXPECT_FALSE(Frame().toolBarBreak(bar));
    }
    if (table.hiddenAtFirst) {
      ++hidden;
      // An empty bar here means its buttons are made only when it is first shown, which the second
      // half of this test does.
      EXPECT_TRUE(bar->actions().isEmpty()) << "a hidden bar costs the start nothing";
    } else {
      EXPECT_FALSE(bar->actions().isEmpty());
    }
  }
  EXPECT_EQ(hidden, 5);
  EXPECT_TRUE(Frame().toolBarBreak(Frame().ToolBarOf(33314)));
  // Shown from its toggle, a component bar gets its placement buttons,
  // each with the part's drawing where the part has one.
  Frame().Router().Execute(kTubesBar);
  // Brings the toggle's check mark up to date before it is read below.
  Frame().UpdateCommandUi();
  QToolBar* tubes = Frame().ToolBarOf(kTubesBar);
  ASSERT_TRUE(tubes->isVisible());
  EXPECT_TRUE(Frame().Action(kTubesBar)->isChecked());
  // Qt counts in a signed type and the vector in an unsigned one, hence the cast.
  ASSERT_EQ(tubes->actions().size(), qsizetype(FindToolBar(kTubesBar)->buttons.size()));
  int drawn = 0;
  for (QAction* action : tubes->actions()) {
    // An icon can be present and still give no picture at this size, so both are asked.
    if (!action->icon().isNull() && !action->icon().pixmap(24, 24).isNull()) ++drawn;
  }
  EXPECT_GT(drawn, 0) << "the tubes have built-in drawings";
  // The grey buttons of the right-hand bar stay grey.
  EXPECT_FALSE(Frame().Action(32961)->isEnabled());
  EXPECT_FALSE(Frame().Action(33141)->isEnabled());
}

TEST_F(ToolBarsProgramTest, LayoutAndCustomisationKeptThroughARestartWithTheLayoutFlag) {
  StartProgram();
  // Executing a toggle flips its bar, so the next two lines depend on the built-in state: tubes
  // hidden, General shown.
  ASSERT_EQ(GetVelmoranthGlobalData().Generic.SavedFlag, 0);
  Frame().Router().Execute(kTubesBar);  // shown
  Frame().Router().Execute(kGeneralBar);  // hidden
  // The customisation page puts "Open" at the end of the tubes bar and
  // hides "Basic Components".
  {
    std::map<int32_t, QToolBar*> bars;
    for (const ToolBarTable& table : ToolBars()) bars[table.toggleCommand] = Frame().ToolBarOf(table.toggleCommand);
    // The dialog edits the frame's own record and its callback rebuilds the real bar. The block
    // ends the dialog before the restart destroys the frame that is its parent.
    CustomizeDialog dialog(&Frame(), bars, Frame().BarCustomization(),
                           [this](int32_t bar) { Frame().RebuildToolBar(bar); });
    dialog.ChooseCategory(kAllCommandsCategory);
    // AddCommand names only the command, so the bar it goes to has to be chosen first.
    dialog.ChooseBar(kTubesBar);
    ASSERT_TRUE(dialog.AddCommand(57601));
    EXPECT_FALSE(dialog.AddCommand(57601)) << "once per bar";
    dialog.ShowBar(33313, false);
  }
  QToolBar* tubes = Frame().ToolBarOf(kTubesBar);
  const std::vector<int32_t> builtIn = FindToolBar(kTubesBar)->buttons;
  ASSERT_EQ(tubes->actions().size(), qsizetype(builtIn.size() + 1));
  // The bar holds the frame's own action, not a copy, so comparing pointers is enough.
  EXPECT_EQ(tubes->actions().back(), Frame().Action(57601));
  Restart();
  // Closing saved the settings and with them this flag, without which the stored layouts would be
  // ignored.
  ASSERT_NE(GetVelmoranthGlobalData().Generic.SavedFlag, 0);
  EXPECT_TRUE(Frame().ToolBarOf(kTubesBar)->isVisible());
  EXPECT_FALSE(Frame().ToolBarOf(kGeneralBar)->isVisible());
  EXPECT_FALSE(Frame().ToolBarOf(33313)->isVisible());
  tubes = Frame().ToolBarOf(kTubesBar);
  ASSERT_EQ(tubes->actions().size(), qsizetype(builtIn.size() + 1));
  EXPECT_EQ(tubes->actions().back(), Frame().Action(57601));
  // A bar the stored list leaves as built keeps its buttons when the
  // layout is read again: only a changed bar is built anew.
  QToolBar* graphs = Frame().ToolBarOf(33315);
  ASSERT_FALSE(graphs->actions().isEmpty());
  // A QPointer turns null when its widget is deleted, so it tells a kept button from one built
  // anew in its place.
  const QPointer<QWidget> graphButton = graphs->widgetForAction(graphs->actions().front());
  ASSERT_FALSE(graphButton.isNull());
  Frame().RestoreLayouts();
  // Deletions put off with deleteLater are carried out now; otherwise a button already condemned
  // would still look alive.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(graphButton.isNull());
  EXPECT_EQ(graphs->widgetForAction(graphs->actions().front()), graphButton.data());
  // The second reading must not append "Open" again: still the built-in count plus one.
  EXPECT_EQ(tubes->actions().size(), qsizetype(builtIn.size() + 1));
  EXPECT_EQ(tubes->actions().back(), Frame().Action(57601));
  // Reset gives the shown bar its own buttons back at once.
  Frame().BarCustomization().ResetBar(kTubesBar);
  // ResetBar changes only the record; the shown bar follows when it is rebuilt.
  Frame().RebuildToolBar(kTubesBar);
  EXPECT_EQ(Frame().ToolBarOf(kTubesBar)->actions().size(), qsizetype(builtIn.size()));
  // Without the flag (no settings file) the built-in arrangement stays.
  program.reset();
  fs::remove(GetDefaultFolder() + "Velmoranth.qvi");
  // The global data outlives the program, so removing the file alone would leave the flag set in
  // memory.
  RestoreGlobalData();
  StartProgram();
  ASSERT_EQ(GetVelmoranthGlobalData().Generic.SavedFlag, 0);
  EXPECT_FALSE(Frame().ToolBarOf(kTubesBar)->isVisible());
  EXPECT_TRUE(Frame().ToolBarOf(kGeneralBar)->isVisible());
}

TEST_F(ToolBarsProgramTest, ThemesCheckTheCurrentOneAndChoosingTwiceGivesTheSameLook) {
  StartProgram();
  Frame().UpdateCommandUi();
  EXPECT_EQ(Frame().CurrentTheme(), kDefaultThemeCommand);
  EXPECT_TRUE(Frame().Action(kDefaultThemeCommand)->isChecked());
  QToolBar* bar = Frame().ToolBarOf(33310);
  QImage looks[2];
  // The second round chooses the look while it is already in force, so anything that piled up on a
  // repeated choice would show as a different picture.
  for (QImage& look : looks) {
    Frame().Router().Execute(33445);  // "Mac"
    QCoreApplication::processEvents();
    look = bar->grab().toImage();
  }
  EXPECT_EQ(looks[0], looks[1]);
  EXPECT_NE(dynamic_cast<ThemeStyle*>(QApplication::style()), nullptr);
  // The stripe colour depends on the row, so the row read here and the one given to MacPinstripe
  // must stay the same, 3.
  const QColor stripe = looks[0].pixelColor(looks[0].width() - 3, 3);
  EXPECT_EQ(stripe, ToQColor(MacPinstripe(3))) << "the bar is painted in pinstripes";
  Frame().UpdateCommandUi();
  for (const ThemeChoice& theme : ThemeChoices()) {
    EXPECT_EQ(Frame().Action(theme.command)->isChecked(), theme.command == 33445) << theme.text;
  }
  // Every look can be chosen; a kit look takes the custom style away.
  for (const ThemeChoice& theme : ThemeChoices()) {
    Frame().Router().Execute(theme.command);
    EXPECT_EQ(Frame().CurrentTheme(), theme.command);
    // The cast gives null for any style that is not a ThemeStyle, so this checks both directions:
    // custom looks install one, the others leave none behind.
    EXPECT_EQ(dynamic_cast<ThemeStyle*>(QApplication::style()) != nullptr, theme.look != CustomLook::kNone)
        << theme.text;
  }
  // Never stored: the next start has the start look.
  Restart();
  EXPECT_EQ(Frame().CurrentTheme(), kDefaultThemeCommand);
  EXPECT_EQ(dynamic_cast<ThemeStyle*>(QApplication::style()), nullptr);
}

// The page's own controls: a bar's check box shows it, Add puts the
// chosen command after the chosen button, Remove and Reset.
TEST(CustomizeDialogControls, ChangeTheRecordAndRebuildTheBar) {
  // Declared before the dialog, as are the record and the list, so that all three outlive the
  // dialog that refers to them.
  QToolBar general("General");
  ToolBarCustomization custom;
  std::vector<int32_t> rebuilt;
  CustomizeDialog dialog(nullptr, {{kGeneralBar, &general}}, custom, [&](int32_t bar) { rebuilt.push_back(bar); });
  auto* bars = dialog.findChild<QListWidget*>("customize_bars");
  auto* category = dialog.findChild<QComboBox*>("customize_category");
  auto* commands = dialog.findChild<QListWidget*>("customize_commands");
  auto* target = dialog.findChild<QComboBox*>("customize_target_bar");
  auto* buttons = dialog.findChild<QListWidget*>("customize_buttons");
  auto* add = dialog.findChild<QPushButton*>("customize_add");
  auto* remove = dialog.findChild<QPushButton*>("customize_remove");
  auto* reset = dialog.findChild<QPushButton*>("customize_reset");
  // The controls are found by object name; a renamed one comes back null and stops the test before
  // it is used.
  ASSERT_TRUE(bars && category && commands && target && buttons && add && remove && reset);
  // The dialog was given one bar yet lists all fifteen, so the rows come from the table and not
  // from the map.
  ASSERT_EQ(bars->count(), 15);
  QListWidgetItem* generalRow = bars->item(1);
  ASSERT_EQ(generalRow->data(Qt::UserRole).toInt(), kGeneralBar);
  EXPECT_EQ(generalRow->checkState(), Qt::Unchecked);
  generalRow->setCheckState(Qt::Checked);
  EXPECT_TRUE(general.isVisible());
  generalRow->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(general.isVisible());

  category->setCurrentIndex(category->findText(kAllCommandsCategory));
  target->setCurrentIndex(target->findData(kGeneralBar));
  const std::vector<int32_t> builtIn = FindToolBar(kGeneralBar)->buttons;
  ASSERT_EQ(buttons->count(), int(builtIn.size()));
  // The page lists the command without the ampersand, dots and key of its menu text, so the exact
  // match is on the bare word.
  const QList<QListWidgetItem*> open = commands->findItems("Open", Qt::MatchExactly);
  ASSERT_FALSE(open.isEmpty());
  commands->setCurrentItem(open.front());
  // With row 0 chosen the new command lands at index 1: a, b, c becomes a, 57601, b, c.
  buttons->setCurrentRow(0);
  add->click();
  std::vector<int32_t> expected = builtIn;
  expected.insert(expected.begin() + 1, 57601);  // after the chosen button
  EXPECT_EQ(custom.Buttons(kGeneralBar), expected);
  EXPECT_EQ(buttons->count(), int(expected.size()));
  // Exactly one call so far: showing and hiding the bar above did not ask for a rebuild.
  EXPECT_EQ(rebuilt, std::vector<int32_t>{kGeneralBar});
  // Chosen again so that Remove takes the first built-in button and not the one just added,
  // leaving 57601, b, c.
  buttons->setCurrentRow(0);
  remove->click();
  expected.erase(expected.begin());
  EXPECT_EQ(custom.Buttons(kGeneralBar), expected);
  reset->click();
  EXPECT_FALSE(custom.Changed(kGeneralBar));
  EXPECT_EQ(buttons->count(), int(builtIn.size()));
  // One rebuild each for Add, Remove and Reset.
  EXPECT_EQ(rebuilt.size(), 3u);
}

}  // namespace
}  // namespace vel::testing
