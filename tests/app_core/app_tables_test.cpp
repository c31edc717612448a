// The main window's place, the recent-file list, the command router, the
// menu and key tables, the status pane texts and the chooser filters.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/command_ids.h"
#include "app/core/command_router.h"
#include "app/core/graph_menu.h"
#include "app/core/main_window_geometry.h"
#include "app/core/menu_tables.h"
#include "app/core/recent_file_list.h"
#include "app/core/status_panes.h"
#include "document/analysis_switches.h"
#include "document/placement_command_table.h"
#include "platform/ui_services.h"
#include "tests/support/scripted_ui_services.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/waveform_graphics_manager.h"

namespace vel {
namespace {

// Pins down the tables and the small layout and text functions behind the main window, mostly by
// comparing what they return with literal rows. Command ids tie the tables together: through them
// the tool bars are checked against the menu texts, the placement commands and the analysis
// switches. Collect and FlattenContextMenu walk a menu tree recursively and turn it into flat data
// that can be compared. The router is tested with small local targets, and the graph pane text
// with a headless view.
TEST(MainWindowGeometry, NinetyFiveByNinetyPercentCentred) {
  struct Case {
    Rect screen;
    Rect expected;
  };
  // The margins split what the window leaves over. For 1920 x 1080 the width is 1824 and 96
  // remains, giving 48 at the left; the height is 972 and 108 remains, giving 54 above. On a
  // second screen the margin counts from that screen's left edge: 1920 + 48 = 1968.
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {48, 54, 48 + 1824, 54 + 972}},
      // 1280 x 1024: 1216 x 921 (921.6 truncated), the odd pixel below.
      {{0, 0, 1280, 1024}, {32, 51, 32 + 1216, 51 + 921}},
      // A second screen right of the first.
      {{1920, 0, 3840, 1080}, {1968, 54, 1968 + 1824, 54 + 972}},
  };
  for (const Case& c : cases) {
    const Rect placed = InitialMainWindowRect(c.screen);
    EXPECT_EQ(placed.left, c.expected.left);
    EXPECT_EQ(placed.top, c.expected.top);
    EXPECT_EQ(placed.right, c.expected.right);
    EXPECT_EQ(placed.bottom, c.expected.bottom);
  }
}

TEST(RecentFileList, SixteenSchematicsNewestFirst) {
  TCRecentFileList list;
  // Add answers false for a path it does not take. What counts is the .qvs extension, in either
  // case of letters: /w/qvs has no dot and is refused, A.QVS is taken.
  EXPECT_FALSE(list.Add("/w/notes.txt"));
  EXPECT_FALSE(list.Add("/w/graph.qvg"));
  EXPECT_FALSE(list.Add("/w/qvs"));
  EXPECT_TRUE(list.Add("/w/A.QVS"));
  // Twenty more after A.QVS make 21 paths for 16 places, so the five oldest fall out: A.QVS and s0
  // to s3.
  for (int i = 0; i < 20; ++i) list.Add("/w/s" + std::to_string(i) + ".qvs");
  ASSERT_EQ(list.Paths().size(), 16u);
  EXPECT_EQ(list.Paths().front(), "/w/s19.qvs");
  EXPECT_EQ(list.Paths().back(), "/w/s4.qvs");
  // Again, under another spelling of the same path: it moves up, once.
  list.Add("/w/./s10.qvs");
  EXPECT_EQ(list.Paths().front(), "/w/./s10.qvs");
  EXPECT_EQ(list.Paths().size(), 16u);
  // The index counts from 0 and the label from 1. The first label carries an & for its access key;
  // the tenth, at index 9, has none.
  EXPECT_EQ(list.MenuText(0), "&1 /w/./s10.qvs");
  EXPECT_EQ(list.MenuText(9), "10 " + list.Paths()[9]);
  TCRecentFileList stored;
  // Assign keeps the order it is given, unlike Add, which puts the new path in front. The .txt
  // path is filtered out, and the second b.qvs is dropped in favour of the first.
  stored.Assign({"/w/b.qvs", "/w/x.txt", "/w/a.qvs", "/w/b.qvs"});
  EXPECT_EQ(stored.Paths(), (std::vector<std::string>{"/w/b.qvs", "/w/a.qvs"}));
}

// A command target that takes a fixed set of ids and writes its name and the id to a log shared
// with the other links, so the log shows who carried out what, and in which order. The log is held
// by reference and must outlive the link.
class Link final : public CommandTarget {
 public:
  Link(std::set<int32_t> takes, std::vector<std::string>& log, std::string name)
      : takes_(std::move(takes)), log_(log), name_(std::move(name)) {}
  bool OnCommand(int32_t id) override {
    // Thrown before the set is looked at, so a link reached with 999 fails even if the id is not
    // its own. In the test below the frame stands ahead of the app and is the one that throws.
    if (id == 999) throw std::runtime_error("broken command");
    if (takes_.count(id) == 0) return false;
    log_.push_back(name_ + " " + std::to_string(id));
    return true;
  }
  bool OnUpdateCommand(int32_t id, CommandState& state) override {
    if (takes_.count(id) == 0) return false;
    // Just the frame checks its entries, so the mark tells which link answered an update. The
    // enabled flag is not touched here; returning true is enough for the router to report the
    // command as enabled.
    state.checked = name_ == "frame";
    return true;
  }

 private:
  std::set<int32_t> takes_;
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(CommandRouter, TheFirstLinkThatTakesACommandCarriesItOut) {
  testing::ScriptedUiServices ui;
  std::vector<std::string> log;
  Link view({1, 2}, log, "view");
  Link frame({2, 3}, log, "frame");
  Link app({3, 4, 999}, log, "app");
  bool withView = true;
  // The router gets a function rather than a fixed list and asks it again later: withView is
  // captured by reference, so clearing it takes the view out of the chain without building a new
  // router. Null entries are passed over.
  CommandRouter router([&] {
    return std::vector<CommandTarget*>{withView ? &view : nullptr, nullptr, &frame, &app};
  });
  // Ids 2 and 3 are each taken by two links, and just the earlier one logs them: view before
  // frame, frame before app. No link takes 5.
  for (int32_t id : {1, 2, 3, 4}) EXPECT_TRUE(router.Execute(id));
  EXPECT_FALSE(router.Execute(5));
  EXPECT_EQ(log, (std::vector<std::string>{"view 1", "view 2", "frame 3", "app 4"}));
  EXPECT_TRUE(router.Update(2).enabled);
  EXPECT_FALSE(router.Update(2).checked) << "the view decides before the frame";
  EXPECT_FALSE(router.Update(5).enabled) << "nothing would carry it out";
  withView = false;
  EXPECT_FALSE(router.Update(1).enabled);
  EXPECT_TRUE(router.Update(2).checked);
  // A fault in a command is logged; it never leaves the router.
  EXPECT_TRUE(router.Execute(999));
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "System error");
  EXPECT_EQ(ui.logLines[0].text, "broken command");
}

// Every command of the menu bar by id.
void Collect(const std::vector<MenuNode>& items, std::map<int32_t, std::string>& commands,
             std::vector<std::string>& captions) {
  // Goes down into submenus as it meets them. emplace keeps the first text if an id turns up
  // again, and separators and the recent-file slot are passed over.
  for (const MenuNode& item : items) {
    if (item.kind == MenuNode::Kind::kCommand) commands.emplace(item.id, item.text);
    if (item.kind == MenuNode::Kind::kSubmenu) {
      captions.push_back(item.text);
      Collect(item.items, commands, captions);
    }
  }
}

TEST(MenuTables, TheMenuBarHoldsTheCommandsWithTheirTextsAndKeys) {
  std::map<int32_t, std::string> commands;
  std::vector<std::string> captions;
  Collect(MainMenuBar(), commands, captions);
  const std::map<int32_t, std::string> expected = {
      {57600, "&New Schematic\tCtrl+N"}, {57601, "&Open...\tCtrl+O"}, {33475, "Open &Examples..."},
      {57603, "&Save\tCtrl+S"},          {57604, "Save &As..."},      {57602, "&Close"},
      {57607, "&Print...\tCtrl+P"},      {57609, "Print Pre&view"},   {57606, "P&rint Setup..."},
      {32826, "Cancel\tESC"},            {32851, "&Wire\tw"},         {32776, "&Delete\tDelete"},
      {33390, "Undelete\tCtrl+Z"},       {32830, "Select &All\tCtrl +A"}, {32881, "&Rotate\tr"},
      {32879, "&Mirror\tm"},             {32880, "&Flip\tf"},         {32858, "Zoom &In\ti"},
      {32859, "Zoom &Out\to"},           {32866, "&Zoom Center"},     {57648, "&New View"},
      {33310, "&Main"},                  {33312, "&Zoom"},            {33313, "Main &Components"},
      {33327, "Output Report Bar"},      {32845, "&Resistor"},        {33357, "Tube Diode Cathode-Heater"},
      {32898, "Component &Library..."},  {32875, "&Place Text..."},   {32985, "DC Voltage Source"},
      {32910, "Magnitude"},              {32974, "&Simulation Setup ...\ts"},
      {33424, "Model Data Tab"},         {33425, "Symbol Tab"},       {33426, "Circuit Blocks Tab"},
      {33428, "Symbol Files Tab"},       {33429, "Model Files Tab"},   {33427, "Waveform Signals List Tab"},
      {33015, "Symbol/Model Files Tree Refresh"}, {33399, "Find Model...\tshift-f"},
      {33306, "Create subckt model from schematic"},
      {33304, "Create Symbol From Schematic..."}, {33305, "Create Symbol For Model..."},
      {33308, "Create model and symbol from schematic..."},
  };
  for (const auto& [id, text] : expected) {
    ASSERT_EQ(commands.count(id), 1u) << id;
    EXPECT_EQ(commands.at(id), text) << id;
  }
  // Every menu-bar placement command stands in the menus; those without a
  // menu entry (the solder blob among them) do not.
  for (const PlacementCommand& placement : PlacementCommands()) {
    EXPECT_EQ(commands.count(placement.id), placement.menu == PlacementMenu::kNone ? 0u : 1u)
        << placement.id;
  }
  EXPECT_EQ(commands.count(32961), 0u);
  for (const char* caption : {"&File", "&Edit", "&View", "&Setup", "&Components", "Transistors", "&More Components...",
                              "Tubes/Valves", "&Generators", "&Test Points"}) {
    EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
  }
}

// Added items stand above the recent files: the File menu still ends with
// the recent files, a separator and Exit.
TEST(MenuTables, TheFileMenuEndsWithTheRecentFilesAndExit) {
  const std::vector<MenuNode> bar = MainMenuBar();
  ASSERT_FALSE(bar.empty());
  const std::vector<MenuNode>& file = bar.front().items;
  ASSERT_EQ(bar.front().text, "&File");
  // Guards the reads from the end: the size is unsigned, so size() - 4 on a shorter menu would
  // wrap to a huge index.
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(file[file.size() - 1].id, 57665);
  EXPECT_EQ(file[file.size() - 2].kind, MenuNode::Kind::kSeparator);
  EXPECT_EQ(file[file.size() - 3].kind, MenuNode::Kind::kRecentFiles);
  EXPECT_EQ(file[file.size() - 4].kind, MenuNode::Kind::kSeparator);
  bool reports = false;
  // Added entries may stand anywhere above the fixed ending, so this one is searched for by its
  // text.
  for (const MenuNode& item : file) reports |= item.text == "Reports...";
  EXPECT_TRUE(reports);
}

TEST(MenuTables, KeysActOnTheirFirstBindingInTheWindowsTableOrder) {
  // The schematic window's key table in its order, without the keys whose
  // commands nothing takes (help, pane switching, the framework's undo, G)
  // and without the second binding of Ctrl+N.
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"Up", 32965},       {"Down", 32964},     {"Left", 32966},     {"Right", 32963},
      {"Shift+A", 33111},  {"Shift+F", 33399},  {"W", 32851},        {"F", 32880},
      {"M", 32879},        {"R", 32881},        {"F2", 32866},       {"I", 32858},
      {"O", 32859},        {"Ctrl+C", 57634},   {"Ctrl+Ins", 57634}, {"C", 32832},
      {"Shift+Del", 57635}, {"Ctrl+X", 57635},  {"Del", 32776},      {"Ctrl+F", 33389},
      {"Ctrl+V", 32831},   {"Shift+Ins", 32831}, {"Ctrl+A", 32830},  {"Ctrl+Z", 33390},
      {"Esc", 32826},      {"Ctrl+N", 57600},   {"Ctrl+O", 57601},   {"Ctrl+P", 57607},
      {"Ctrl+S", 57603},   {"P", 32877},        {"PgDown", 32968},   {"PgUp", 32967},
      {"Q", 32970},        {"F6", 33407},       {"F5", 32796},       {"F8", 33050},
      {"F7", 32798},       {"F9", 33378},       {"U", 32980},        {"T", 33130},
      {"X", 33391},        {"Ctrl+Alt+T", 32971}, {"E", 33386},      {"D", 33023},
      {"S", 32974},
  };
  std::vector<std::pair<std::string, int32_t>> bound;
  std::set<std::string> keys;
  for (const Accelerator& accelerator : Accelerators()) {
    // insert returns false in second for a key already seen. A key may stand once in the table,
    // while a command may have several keys, as 57634 has Ctrl+C and Ctrl+Ins.
    EXPECT_TRUE(keys.insert(accelerator.key).second) << "bound twice: " << accelerator.key;
    bound.emplace_back(accelerator.key, accelerator.command);
  }
  EXPECT_EQ(bound, expected);
  EXPECT_EQ(KeysOfCommand(57600), std::vector<std::string>{"Ctrl+N"}) << "Ctrl+N never makes a netlist";
  EXPECT_TRUE(KeysOfCommand(32771).empty()) << "G does nothing";
  EXPECT_EQ(KeysOfCommand(57634), (std::vector<std::string>{"Ctrl+C", "Ctrl+Ins"}));
}

TEST(MenuTables, ToolBarsAndCaptions) {
  // after holds the toggle id of the bar this one is docked to the right of, or 0 for none;
  // General (33311), for example, follows Standard (33310).
  struct Row {
    const char* title;
    int32_t toggle;
    bool right;
    int32_t after;
    bool hidden;
  };
  // Titles, toggles, sides, neighbours and first-start visibility of all
  // fifteen bars; two share a title and differ by their toggles.
  const Row expected[] = {
      {"Standard", 33310, false, 0, false},           {"General", 33311, false, 33310, false},
      {"Zoom", 33312, false, 33311, false},           {"Basic Components", 33313, false, 33312, false},
      {"Document Windows", 33314, false, 0, false},   {"Graphs", 33315, false, 33314, false},
      {"Spice Run Analysis", 33316, false, 33315, false}, {"Vacumme Tubes", 33317, false, 0, true},
      {"Generic Components", 33318, false, 33317, true}, {"Transformers", 33319, false, 33318, true},
      {"Digital Components", 33320, false, 33319, true}, {"Additional Components", 33321, false, 0, true},
      {"Symbol Editor", 33322, true, 0, false},       {"Pin Connectors", 33323, true, 33322, false},
      {"Additional Components", 33324, true, 33323, false},
  };
  ASSERT_EQ(ToolBars().size(), std::size(expected));
  std::set<std::string> objectNames;
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ToolBarTable& bar = ToolBars()[i];
    SCOPED_TRACE(bar.title);
    EXPECT_STREQ(bar.title, expected[i].title);
    EXPECT_EQ(bar.toggleCommand, expected[i].toggle);
    EXPECT_EQ(bar.side == ToolBarTable::Side::kRight, expected[i].right);
    EXPECT_EQ(bar.dockedRightOf, expected[i].after);
    EXPECT_EQ(bar.hiddenAtFirst, expected[i].hidden);
    EXPECT_TRUE(objectNames.insert(bar.objectName).second) << "the saved layout keys bars by object name";
    EXPECT_EQ(std::string_view(bar.objectName).find(' '), std::string_view::npos) << "the widget map splits at blanks";
    EXPECT_FALSE(bar.buttons.empty());
    for (int32_t id : bar.buttons) {
      if (id != 0) {
        EXPECT_FALSE(CommandCaption(id).empty()) << id;
      }
    }
    // Each toggle stands under View > Toolbars with the bar's menu text.
    EXPECT_EQ(CommandMenuText(bar.toggleCommand), bar.toggleText);
  }
  // FindToolBar returns null for an id that is no bar's toggle, so this helper must be given known
  // toggles. It returns a copy of the buttons.
  const auto buttons = [](int32_t toggle) { return FindToolBar(toggle)->buttons; };
  const auto has = [&](int32_t toggle, int32_t id) {
    const std::vector<int32_t> ids = buttons(toggle);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  EXPECT_EQ(buttons(33311), (std::vector<int32_t>{32974, 32876, 32877, 33130, 33389, 33382}));
  EXPECT_TRUE(has(33316, 32979)) << "the run bar carries every analysis switch, Fourier too";
  for (const AnalysisSwitch& entry : AnalysisSwitches()) EXPECT_TRUE(has(33316, entry.id)) << entry.id;
  // The hidden component bars hold exactly their menus' placement commands.
  const std::pair<int32_t, std::vector<PlacementMenu>> menus[] = {
      {33317, {PlacementMenu::kMoreTubes}},
      {33318, {PlacementMenu::kGeneric}},
      {33319, {PlacementMenu::kMoreTransformers}},
      {33320, {PlacementMenu::kDigitalAnalog, PlacementMenu::kDigitalMixed}},
      {33321, {PlacementMenu::kMore, PlacementMenu::kMoreTransistors}},
  };
  for (const auto& [toggle, placementMenus] : menus) {
    std::set<int32_t> fromMenus;
    for (const PlacementCommand& command : PlacementCommands()) {
      if (std::find(placementMenus.begin(), placementMenus.end(), command.menu) != placementMenus.end()) {
        fromMenus.insert(command.id);
      }
    }
    const std::vector<int32_t> ids = buttons(toggle);
    // As sets the two ignore order and repeats, but an id missing on either side fails. The check
    // after it keeps two empty sets from passing as equal.
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), fromMenus) << toggle;
    EXPECT_FALSE(fromMenus.empty()) << toggle;
  }
  EXPECT_TRUE(has(33324, 32961) && has(33324, 33141)) << "the grey buttons stay on the bar";
  // Being on a bar and being enabled are separate: these two ids have buttons, but their placement
  // commands are off.
  EXPECT_FALSE(PlacementCommandEnabled(32961));
  EXPECT_FALSE(PlacementCommandEnabled(33141));
  EXPECT_EQ(CommandMenuText(35001), "Customize...");
  EXPECT_EQ(FindToolBar(35001), nullptr);
  // The menu text of 57601 is &Open... with the key Ctrl+O; its caption drops the & mark, the dots
  // and the key.
  EXPECT_EQ(CommandCaption(57601), "Open");
  EXPECT_EQ(CommandCaption(32872), "Draw Voltage Source") << "a button's own text";
}

TEST(MenuTables, ThemesUnderTheViewMenu) {
  std::vector<std::pair<int32_t, std::string>> shown;
  for (const MenuNode& top : MainMenuBar()) {
    // Themes is found by the captions on the way down; if either were renamed, shown would stay
    // empty and the comparison would fail.
    if (top.text != "&View") continue;
    for (const MenuNode& item : top.items) {
      if (item.kind != MenuNode::Kind::kSubmenu || item.text != "Themes") continue;
      for (const MenuNode& theme : item.items) shown.emplace_back(theme.id, theme.text);
    }
  }
  // The ids have gaps: 33443 and 33447 are not offered, so a theme's place in the menu does not
  // give its id.
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {33438, "Gripper Bars"}, {33439, "Office XP"}, {33440, "Office 2003"}, {33441, "Windows XP"},
      {33442, "Ribbon"}, {33444, "Visual Studio 2008"}, {33445, "Mac"}, {33446, "Grey"},
      {33448, "Icy"}, {33449, "Gradient"}, {33450, "Bevel"}, {33451, "Fancy"},
  };
  EXPECT_EQ(shown, expected);
}

TEST(StatusPanes, Texts) {
  EXPECT_EQ(DefaultEngineStatusText(), "XSpice:" + std::string(20, '\t'));
  struct Case {
    Point mouse;
    Point origin;
    float zoom;
    const char* expected;
  };
  // The pane shows (mouse - origin) / zoom: in the second row (100 + 28) / 2 = 64 and (50 + 14) /
  // 2 = 32. In the third, 3 / 2 and -3 / 2 lose their fraction and give 1 and -1, where rounding
  // down would give -2.
  const Case cases[] = {
      {{100, 50}, {0, 0}, 1.0f, "X=100, Y=50"},
      {{100, 50}, {-28, -14}, 2.0f, "X=64, Y=32"},
      // Truncated toward zero, also below zero.
      {{3, -3}, {0, 0}, 2.0f, "X=1, Y=-1"},
      // Without a live view the zoom is 1.
      {{7, 9}, {0, 0}, 0.0f, "X=7, Y=9"},
  };
  for (const Case& c : cases) EXPECT_EQ(CoordinatePaneText(c.mouse, c.origin, c.zoom), c.expected);
}

// Over a graph window the pane reads the page position under the pointer:
// the scroll added back, then the page's zoom taken out.
TEST(StatusPanes, GraphWindowTextFollowsItsScrollAndZoom) {
  HeadlessWaveformTemplate made;
  TCOutputWaveformDoc* doc = made.MakeDocument();
  ASSERT_NE(doc, nullptr);
  TCOutputWaveformViewPort* view = doc->GetFirstView();
  ASSERT_NE(view, nullptr);
  struct Case {
    Point mouse;
    Point scroll;
    float zoom;
    const char* expected;
  };
  // Here the scroll is added, where the origin above is subtracted: (100 + 28) / 2 = 64. A zoom
  // below 1 enlarges the value, 10 / 0.5 = 20, and the last row gives (5 + 120) / 1.25 = 100 and
  // (5 + 40) / 1.25 = 36.
  const Case cases[] = {
      {{100, 50}, {0, 0}, 1.0f, "X=100, Y=50"},
      {{100, 50}, {28, 14}, 2.0f, "X=64, Y=32"},
      {{10, 21}, {0, 0}, 0.5f, "X=20, Y=42"},
      {{5, 5}, {120, 40}, 1.25f, "X=100, Y=36"},
  };
  for (const Case& c : cases) {
    view->SetScrollPosition(c.scroll);
    view->GetPage()->SetZoom(c.zoom);
    EXPECT_EQ(WaveformCoordinatePaneText(*view, c.mouse), c.expected) << c.expected;
  }
}

// A hovered part's description runs over lines; the state pane shows it on
// one, so the status bar never grows under the pointer.
TEST(StatusPanes, StatusTextsStayOnOneLine) {
  // A line break becomes two blanks, and \r\n counts as one break. The blank before \n in the
  // second row stays, which makes three; the blank at the very end of the first is trimmed.
  const std::pair<const char*, const char*> cases[] = {
      {"R1 PDC=0W ", "R1 PDC=0W"},
      {"R1 PDC=0W \nPTRAN=1mW \nPAC=2mW", "R1 PDC=0W   PTRAN=1mW   PAC=2mW"},
      {"a\r\nb\rc", "a  b  c"},
      {"", ""},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(OneLineStatusText(text), line) << text;
}

TEST(FileFilter, TheProgramsFormInChoices) {
  // Descriptions and patterns alternate between the bars, and patterns are split at semicolons
  // with the leading blank removed. Broken is followed by an empty pattern, so it yields no entry
  // and two remain.
  const auto entries = ParseFileFilter(
      "Schematic Files (*.qvs)| *.qvs|Model/Lib Files (*.lib, *.mod, *.sub)| *.lib;*.mod;*.sub|Broken||");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].description, "Schematic Files (*.qvs)");
  EXPECT_EQ(entries[0].patterns, std::vector<std::string>{"*.qvs"});
  EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.lib", "*.mod", "*.sub"}));
  EXPECT_TRUE(ParseFileFilter("").empty());
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// The captions and ids of `items`, submenus opened in place and marked by
// their caption, separators as "-".
void FlattenContextMenu(const std::vector<MenuNode>& items, std::vector<std::string>& out) {
  for (const MenuNode& item : items) {
    // Closing a submenu with < keeps its extent visible: without it, an entry moved from the end
    // of a submenu to just after it would give the same list. Commands are kept by id alone, so a
    // changed caption does not show.
    switch (item.kind) {
      case MenuNode::Kind::kSeparator: out.push_back("-"); break;
      case MenuNode::Kind::kSubmenu:
        out.push_back(">" + item.text);
        FlattenContextMenu(item.items, out);
        out.push_back("<");
        break;
      default: out.push_back(std::to_string(item.id)); break;
    }
  }
}

TEST(SchematicContextMenuTable, ItemsInTheirOrder) {
  std::vector<std::string> flat;
  FlattenContextMenu(SchematicContextMenu(), flat);
  const std::vector<std::string> expected = {
      "32809", ">&Edit", "57635", "57634", "32832", "32831", "32776", "32830", "-", "33123", "-",
      "32879", "32880", "32881", "<", ">&Setup", "32974", "32876", "32877", "<",
      ">&Zooming (page)...", "32858", "32869", "32859", "32866", "<", "-", "33023", "-", "33111",
      "33354", "33377", "33359", ">&Waveforms", "33068", "33069", "33070", "33071", "33072",
      "33073", "33165", "33075", "33166", "33074", "33191", "33192", "-", "33194", "<", "-",
      "33355"};
  EXPECT_EQ(flat, expected);
  EXPECT_EQ(SchematicContextMenu().front().text, "&Cancel\tESC");
  EXPECT_EQ(CommandCaption(33361), "Display Grid") << "a button without a menu entry";
  EXPECT_EQ(CommandCaption(33362), "Page Border");
}

// The waveform page's right-button menu: its entries, submenus and
// separators in the order the user sees them.
TEST(WaveformContextMenuTable, ItemsInTheirOrder) {
  // This menu has its zoom commands at the top level, where the schematic's puts them in a
  // submenu. Its Waveforms submenu ends at 33192, without the separator and 33194 found there.
  std::vector<std::string> flat;
  FlattenContextMenu(WaveformContextMenu(), flat);
  const std::vector<std::string> expected = {
      "32809", ">&Edit", "57635", "57634", "32832", "32831", "32776", "57642", "-", "33123", "<", "-",
      "32858", "32859", "-", "33111", "33354", "33377", "33359", ">&Waveforms", "33068", "33069", "33070",
      "33071", "33072", "33073", "33165", "33075", "33166", "33074", "33191", "33192", "<", "-",
      "33091", "32875", "57648", "-", "33355"};
  EXPECT_EQ(flat, expected);
}

}  // namespace
}  // namespace vel
