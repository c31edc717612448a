/*
 * Turns help commands into either a text handed to openFile_ or a page handed to Show(), which
 * tries the viewer and falls back to a message. Ids outside the list return false from both
 * command methods, so a new command needs a case in each.
 */
#include "app/ui/help_commands.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/ui/about_box.h"
#include "platform/ui_services.h"

namespace {

constexpr const char* kCannotShowPage = "Unable to show the help page %s: no program to show it was found.";
constexpr const char* kNoHelpPage = "No help page was found.";
constexpr const char* kPagesAreIn = "The help pages are in %s";

// Fills the first %s only; the format must contain one, or replace() throws on the position find()
// returns.
std::string Filled(const char* format, const std::string& value) {
  std::string text = format;
  text.replace(text.find("%s"), 2, value);
  return text;
}

}  // namespace

// pages_ is made from the member, as the parameter has been moved from; programFolder_ must
// therefore stay declared before pages_.
HelpCommands::HelpCommands(QWidget* window, std::string programFolder,
                           std::function<bool(const std::string&)> openFile,
                           std::function<bool(const std::string&)> showPage)
    : window_(window),
      programFolder_(std::move(programFolder)),
      openFile_(std::move(openFile)),
      showPage_(std::move(showPage)),
      pages_(programFolder_) {
  if (!showPage_) {
    showPage_ = [](const std::string& page) {
      return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)));
    };
  }
}

void HelpCommands::Show(const std::optional<std::string>& page) {
  if (page && showPage_(*page)) return;
  // Without a viewer (or a page) the user still learns where to read them.
  const std::string where = Filled(kPagesAreIn, pages_.HelpFolder());
  const std::string why = page ? Filled(kCannotShowPage, *page) : std::string(kNoHelpPage);
  vel::Ui().ShowMessage(why + "\n" + where, vel::MessageButtons::Ok, vel::MessageIcon::Information);
}

void HelpCommands::OpenTopic(int contextId) { Show(pages_.PageFor(contextId)); }

void HelpCommands::ShowAbout() {
  CAboutDlg box(window_);
  box.exec();
}

bool HelpCommands::OnCommand(int32_t id) {
  switch (id) {
    case kHelp: OpenTopic(0); return true;
    case kReadMe:
      // The name is appended as is, so the folder must end in a separator. The command counts as
      // handled even when the file does not open.
      if (openFile_) openFile_(programFolder_ + "Readme.txt");
      return true;
    case kXSpiceManual:
      if (openFile_) openFile_(programFolder_ + "xspice.txt");
      return true;
    case kSpice3Manual: Show(pages_.NamedPage("Spice3F5Manual.html")); return true;
    case kAbout: ShowAbout(); return true;
    default: return false;
  }
}

bool HelpCommands::OnUpdateCommand(int32_t id, vel::CommandState& state) {
  switch (id) {
    case kHelp:
    case kReadMe:
    case kXSpiceManual:
    case kSpice3Manual:
    case kAbout: state.enabled = true; return true;
    default: return false;
  }
}
