#pragma once
// The Help menu and the help requests of the whole program: F1 and "Help"
// the general page, a dialog's Help button or F1 its own page, "ReadMe.txt"
// and "XSpice Manual" the program folder's texts, "Spice3 Manual" its help
// page, "&About..." the About box. Pages open in the desktop's viewer.

#include <functional>
#include <optional>
#include <string>

#include "app/core/help_topics.h"
#include "platform/command_target.h"

class QWidget;

class HelpCommands final : public vel::CommandTarget {
 public:
  enum Command : int32_t {
    kHelp = 57670,
    kReadMe = 33180,
    kXSpiceManual = 33183,
    kSpice3Manual = 33184,
    kAbout = 57664,
  };

  // `openFile` opens a text as the program opens any file. `showPage`
  // hands a page's file to the viewer (tests record it), false when it
  // could not be shown; by default the desktop's viewer. A page that
  // cannot be shown is reported with the folder the pages are in.
  HelpCommands(QWidget* window, std::string programFolder, std::function<bool(const std::string&)> openFile,
               std::function<bool(const std::string&)> showPage = {});

  // The page of `contextId` (kDialogHelpBase + template id for dialogs).
  void OpenTopic(int contextId);
  void ShowAbout();

  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, vel::CommandState& state) override;

 private:
  void Show(const std::optional<std::string>& page);

  QWidget* window_;
  std::string programFolder_;
  std::function<bool(const std::string&)> openFile_;
  std::function<bool(const std::string&)> showPage_;
  vel::HelpPages pages_;
};
