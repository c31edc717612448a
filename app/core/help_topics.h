#pragma once
// Which help page answers a help request. Dialogs ask with their context
// id (kDialogHelpBase + the dialog's template id); every other id, the
// menus' among them, gets the general page. The pages are plain HTML files
// in the help folder beside the program ("help/html/<topic>.htm").

#include <optional>
#include <string>
#include <string_view>

namespace vel {

// The general page: windows, keys, menus and where files live.
inline constexpr const char* kDefaultHelpTopic = "afxc0wc8";

// The topic of `contextId`; kDefaultHelpTopic for an id the table does not
// list.
std::string_view GetHelpTopic(int contextId);
// The topic's path inside the compiled help: "::/html/<topic>.htm".
std::string GetHelpTopicPath(int contextId);

// The help folder's pages for one program folder. The first request that
// finds no help folder says so once in the log pane; every request after
// that stays silent.
class HelpPages {
 public:
  // `programFolder` ends with a separator.
  explicit HelpPages(std::string programFolder) : programFolder_(std::move(programFolder)) {}
  // The file of `contextId`'s page; the general page when that page is
  // missing; nothing when the help folder (or the general page) is.
  std::optional<std::string> PageFor(int contextId);
  // The file `name` of the help folder ("Spice3F5Manual.html"), or the
  // general page as PageFor says when it is missing.
  std::optional<std::string> NamedPage(const std::string& name);
  std::string HelpFolder() const { return programFolder_ + "help/html/"; }

 private:
  std::optional<std::string> PageOrDefault(const std::string& file);
  std::string programFolder_;
  bool told_ = false;
};

}  // namespace vel
