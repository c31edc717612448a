#pragma once
// What the user changed on the tool bars: the buttons of a bar whose list
// differs from its built-in one. Kept beside the bars' layout and read back
// with it; a bar never changed follows its built-in list, so a bar that a
// later version grows shows the new buttons.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// A menu category of the customisation: a top menu's commands (caption
// without its mnemonic), or "All Commands".
struct CommandCategory {
  std::string name;
  std::vector<int32_t> commands;
};
inline constexpr const char* kAllCommandsCategory = "All Commands";
// The menu bar's categories in its order, then "All Commands": every
// command of every menu once, by caption.
std::vector<CommandCategory> CommandCategories();

class ToolBarCustomization {
 public:
  // The bar of toggle `bar`: its changed list, else its built-in one.
  std::vector<int32_t> Buttons(int32_t bar) const;
  bool Changed(int32_t bar) const { return changed_.contains(bar); }
  // Puts `command` on the bar before button `at` (at the end when past
  // it). False for an unknown bar, a command no menu or bar knows, or one
  // the bar already shows.
  bool AddCommand(int32_t bar, int32_t command, size_t at = SIZE_MAX);
  // False when the bar has no button `index`.
  bool RemoveButton(int32_t bar, size_t index);
  // Back to the built-in list.
  void ResetBar(int32_t bar);
  void ResetAll() { changed_.clear(); }

  // "bar:id,id,...;bar:..." for the changed bars; 0 is a separator.
  std::string Save() const;
  // Reads what Save wrote. A damaged entry, an unknown bar or an unknown
  // command is left out; what reads stays.
  void Load(std::string_view text);

 private:
  std::map<int32_t, std::vector<int32_t>> changed_;
};

}  // namespace vel
