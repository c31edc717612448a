// The texts shipped beside the program tell the user where commands are
// ("Setup > Simulation Setup"): every such path must be one the menus hold,
// on the menu bar or on a page's right-click menu.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/menu_tables.h"

namespace vel::testing {
namespace {

// A menu text as the user reads it: no mnemonic marks, no key after the
// tab, no trailing dots.
std::string AsShown(const std::string& text) {
  std::string shown;
  for (char c : text.substr(0, text.find('\t'))) {
    if (c != '&') shown.push_back(c);
  }
  while (!shown.empty() && (shown.back() == '.' || shown.back() == ' ')) shown.pop_back();
  return shown;
}

void CollectMenus(const std::vector<MenuNode>& nodes, std::vector<const MenuNode*>& menus) {
  for (const MenuNode& node : nodes) {
    if (node.kind != MenuNode::Kind::kSubmenu) continue;
    menus.push_back(&node);
    CollectMenus(node.items, menus);
  }
}

// True when `text` has, ending at `at`, a menu's title and, from `at` + 3
// (behind " > "), one of that menu's entries.
bool NamesAMenuEntry(const std::string& text, size_t at, const std::vector<const MenuNode*>& menus) {
  const std::string before = text.substr(0, at);
  const std::string after = text.substr(at + 3);
  for (const MenuNode* menu : menus) {
    const std::string title = AsShown(menu->text);
    if (title.empty() || before.size() < title.size() ||
        before.compare(before.size() - title.size(), title.size(), title) != 0) {
      continue;
    }
    for (const MenuNode& item : menu->items) {
      const std::string entry = AsShown(item.text);
      if (!entry.empty() && after.rfind(entry, 0) == 0) return true;
    }
  }
  return false;
}

std::string ReadShippedText(const std::string& name) {
  std::ifstream in(std::string(VEL_SHIPPED_TEXTS_FOLDER) + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShippedTextMenuPathsTest, EveryMenuPathInTheShippedTextsIsOneTheMenusHold) {
  std::vector<const MenuNode*> menus;
  const std::vector<MenuNode> bar = MainMenuBar();
  const std::vector<MenuNode> context = SchematicContextMenu();
  CollectMenus(bar, menus);
  CollectMenus(context, menus);
  ASSERT_FALSE(menus.empty());
  size_t paths = 0;
  for (const char* name : {"Readme.txt", "xspice.txt"}) {
    std::string text = ReadShippedText(name);
    ASSERT_FALSE(text.empty()) << name;
    // A path may wrap at the end of a line.
    for (char& c : text) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    for (size_t at = text.find(" > "); at != std::string::npos; at = text.find(" > ", at + 1)) {
      ++paths;
      EXPECT_TRUE(NamesAMenuEntry(text, at, menus))
          << name << ": no menu holds the path at \"" << text.substr(at < 30 ? 0 : at - 30, 70) << "\"";
    }
  }
  // The texts do point at menus: a test that found none would prove nothing.
  EXPECT_GE(paths, 3u);
}

}  // namespace
}  // namespace vel::testing
