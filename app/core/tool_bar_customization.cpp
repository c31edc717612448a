/*
 * Builds the command lists a user picks from and keeps the edited button lists of tool bars. An
 * edit copies the bar's current list, changes the copy and stores it whole in a map, whose entries
 * from then on override the built-in lists. Save turns that map into text and Load rebuilds it,
 * checking every bar and command id on the way.
 */
#include "app/core/tool_bar_customization.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "app/core/menu_tables.h"

namespace vel {
namespace {

// Walks submenus depth first into one shared list, so a command met twice keeps its first place.
void CollectCommands(const std::vector<MenuNode>& items, std::vector<int32_t>& out) {
  for (const MenuNode& item : items) {
    if (item.kind == MenuNode::Kind::kCommand) {
      if (std::find(out.begin(), out.end(), item.id) == out.end()) out.push_back(item.id);
    } else if (item.kind == MenuNode::Kind::kSubmenu) {
      CollectCommands(item.items, out);
    }
  }
}

// Zero passes because it stands for a separator, which has no caption.
bool KnownCommand(int32_t command) { return command == 0 || !CommandCaption(command).empty(); }

// One bad id rejects the whole list. Empty text is a valid empty list, so a bar stripped of all
// its buttons survives saving and loading.
std::vector<int32_t> ReadIds(std::string_view text, bool& ok) {
  std::vector<int32_t> ids;
  ok = true;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view field = text.substr(0, comma);
    int32_t id = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), id);
    // The end check refuses a field such as "12x", where the number parses but characters remain.
    if (error != std::errc() || end != field.data() + field.size() || !KnownCommand(id)) {
      ok = false;
      return {};
    }
    ids.push_back(id);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return ids;
}

}  // namespace

std::vector<CommandCategory> CommandCategories() {
  std::vector<CommandCategory> categories;
  std::vector<int32_t> all;
  for (const MenuNode& top : MainMenuBar()) {
    if (top.kind != MenuNode::Kind::kSubmenu) continue;
    CommandCategory category;
    category.name = top.text;
    std::erase(category.name, '&');
    CollectCommands(top.items, category.commands);
    for (int32_t id : category.commands) {
      if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(id);
    }
    categories.push_back(std::move(category));
  }
  // Stable, so commands with equal captions stay in menu order.
  std::stable_sort(all.begin(), all.end(),
                   [](int32_t a, int32_t b) { return CommandCaption(a) < CommandCaption(b); });
  categories.push_back({kAllCommandsCategory, std::move(all)});
  return categories;
}

std::vector<int32_t> ToolBarCustomization::Buttons(int32_t bar) const {
  if (const auto found = changed_.find(bar); found != changed_.end()) return found->second;
  if (const ToolBarTable* table = FindToolBar(bar)) return table->buttons;
  return {};
}

bool ToolBarCustomization::AddCommand(int32_t bar, int32_t command, size_t at) {
  // Zero needs its own test here, since KnownCommand accepts it.
  if (FindToolBar(bar) == nullptr || command == 0 || !KnownCommand(command)) return false;
  std::vector<int32_t> buttons = Buttons(bar);
  if (std::find(buttons.begin(), buttons.end(), command) != buttons.end()) return false;
  // Clamping lets the default SIZE_MAX append: with 3 buttons, any larger position becomes 3.
  buttons.insert(buttons.begin() + std::ptrdiff_t(std::min(at, buttons.size())), command);
  changed_[bar] = std::move(buttons);
  return true;
}

bool ToolBarCustomization::RemoveButton(int32_t bar, size_t index) {
  // An unknown bar gives an empty list, so every index fails below.
  std::vector<int32_t> buttons = Buttons(bar);
  if (index >= buttons.size()) return false;
  buttons.erase(buttons.begin() + std::ptrdiff_t(index));
  changed_[bar] = std::move(buttons);
  return true;
}

void ToolBarCustomization::ResetBar(int32_t bar) { changed_.erase(bar); }

// Bar 5 holding 10, a separator and 12 gives "5:10,0,12"; bars come in ascending order.
std::string ToolBarCustomization::Save() const {
  std::string text;
  for (const auto& [bar, buttons] : changed_) {
    if (!text.empty()) text += ';';
    text += std::to_string(bar) + ':';
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (i != 0) text += ',';
      text += std::to_string(buttons[i]);
    }
  }
  return text;
}

void ToolBarCustomization::Load(std::string_view text) {
  // Earlier changes go even when the text is empty or damaged.
  changed_.clear();
  while (!text.empty()) {
    const size_t semicolon = text.find(';');
    const std::string_view entry = text.substr(0, semicolon);
    const size_t colon = entry.find(':');
    int32_t bar = 0;
    if (colon != std::string_view::npos) {
      const auto [end, error] = std::from_chars(entry.data(), entry.data() + colon, bar);
      bool ok = error == std::errc() && end == entry.data() + colon && FindToolBar(bar) != nullptr;
      if (ok) {
        std::vector<int32_t> ids = ReadIds(entry.substr(colon + 1), ok);
        // Stored only once the whole list has parsed; a later entry for the same bar replaces an
        // earlier one.
        if (ok) changed_[bar] = std::move(ids);
      }
    }
    if (semicolon == std::string_view::npos) break;
    text.remove_prefix(semicolon + 1);
  }
}

}  // namespace vel
