#pragma once
// The menu bar, the tool bars and the keys of the main window as tables:
// the Qt frame builds its menus, bars and shortcuts from them and sends
// every choice through the command router, so a command reads the same in
// a menu, on a bar and on its key.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/schematic_keys.h"

namespace vel {

// One item of a menu: a command (id and text, the key after a tab), a
// separator, the place of the recent files, or a submenu with its items.
struct MenuNode {
  enum class Kind { kCommand, kSeparator, kRecentFiles, kSubmenu };
  Kind kind = Kind::kCommand;
  int32_t id = 0;
  std::string text;
  std::vector<MenuNode> items;
};

// The menu bar, left to right: "&File", "&Edit", "&View", then the
// placement menus in the placement table's order.
std::vector<MenuNode> MainMenuBar();

// The caption of the symbol editor window's menu, shown only while such a
// window is the active one.
inline constexpr const char* kSymbolEditorMenuText = "&Symbol";

// A command whose menu entry reads otherwise while a waveform window is the
// active one: the program has one menu bar, whose entries take these texts
// then.
struct WindowMenuText {
  int32_t command;
  const char* text;
};
std::span<const WindowMenuText> WaveformWindowMenuTexts();

// The schematic view's right-button menu, in its order.
std::vector<MenuNode> SchematicContextMenu();

// The keys of `command`, in table order.
std::vector<std::string> KeysOfCommand(int32_t command);

struct ToolBarTable {
  const char* title;
  int32_t toggleCommand;
  const char* toggleText;
  std::vector<int32_t> buttons;  // 0 is a separator
  // Where the bar docks at first: along the top or down the right side,
  // after the bar whose toggle is `dockedRightOf` on the same line (0: a
  // line of its own).
  enum class Side { kTop, kRight };
  Side side = Side::kTop;
  int32_t dockedRightOf = 0;
  // Hidden until the user shows it (the component bars nobody needs at
  // first); such a bar is filled only when it first shows.
  bool hiddenAtFirst = false;
  // Unique among the bars (two share a title) and without blanks: the key
  // of the saved layout and the bar's name in the widget map.
  const char* objectName = "";
};
// The fifteen bars in their docking order.
std::span<const ToolBarTable> ToolBars();
// The bar of `toggleCommand`; null for any other command.
const ToolBarTable* FindToolBar(int32_t toggleCommand);

// The command that opens the bars' customisation.
inline constexpr int32_t kCustomizeCommand = 35001;

// The text a button or a tool tip shows for `command`: its menu text
// without the key and the ampersands; for a placement command without a
// menu entry its own text. Empty for an unknown command.
std::string CommandCaption(int32_t command);
// The menu text of `command` as the tables hold it; empty when no menu
// shows it.
std::string CommandMenuText(int32_t command);
// The status-bar prompt of `command`; empty when it has none.
std::string CommandPrompt(int32_t command);

}  // namespace vel
