#pragma once
// What the program asks of the user interface from code that has no window:
// message boxes with their answer, file choosers, the status text, the wait cursor and the
// beep, and the lines of the log pane. The application installs the Qt implementation; tests install a
// scripted double; without either, a headless one answers every question
// with its first button and writes the text to stderr.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/dialog_results.h"

namespace vel {

class TCPropertySheet;
class Bitmap;
struct LogFont;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// What a file chooser is asked: its filter in the program's own form
// ("Schematic Files (*.qvs)| *.qvs|...||"), the file or folder it starts
// from, and the extension (without its point) a typed name without one
// gets.
struct FileChooserRequest {
  std::string title;
  std::string filter;
  std::string initialPath;
  std::string defaultExtension;
};

// One choice of a chooser's filter: its description ("Schematic Files
// (*.qvs)") and its patterns ("*.qvs").
struct FileFilterEntry {
  std::string description;
  std::vector<std::string> patterns;
};
// The choices of a filter in the program's form, in order: pairs of a
// description and patterns separated by "|", patterns by ";", blanks around
// them ignored, the list ended by "||". A description without its patterns
// is dropped.
std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter);

class UiServices {
 public:
  virtual ~UiServices() = default;
  // `caption` titles the box; without one it carries the program's name.
  virtual MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons,
                                    MessageIcon icon, std::string_view caption = {}) = 0;
  virtual void SetStatusText(std::string_view text) = 0;
  // One line of the log pane: a title ("Error", "System error", "Warning",
  // "Status") and its text.
  virtual void AddLogLine(std::string_view title, std::string_view text) = 0;
  virtual void SetWaitCursor(bool waiting) = 0;
  virtual void Beep() = 0;
  // The file the user chose to open or to save to; nothing when the
  // chooser was cancelled. Without a window nothing is ever chosen.
  virtual std::optional<std::string> ChooseFileToOpen(const FileChooserRequest&) {
    return std::nullopt;
  }
  virtual std::optional<std::string> ChooseFileToSave(const FileChooserRequest&) {
    return std::nullopt;
  }
  // Several files to open at once, in the order chosen; nothing when the
  // chooser was cancelled. Services that choose one file at a time answer
  // that one.
  virtual std::optional<std::vector<std::string>> ChooseFilesToOpen(const FileChooserRequest& request) {
    std::optional<std::string> one = ChooseFileToOpen(request);
    if (!one) return std::nullopt;
    return std::vector<std::string>{std::move(*one)};
  }
  // A text from the user in a plain text box titled `caption`: `text`
  // comes preset and, when the answer is true, holds what was entered as
  // entered. False for Cancel; services that cannot ask answer false.
  virtual bool AskText(std::string_view /*caption*/, std::string& /*text*/) { return false; }
  // A property sheet (or one-page dialog) run modally to its end: its
  // result, kIdOk or kIdCancel. Without a window it is cancelled.
  virtual int RunPropertySheet(TCPropertySheet& /*sheet*/) { return kIdCancel; }
  // Puts `picture` on the desktop clipboard in place of what it held; false
  // when there is no desktop clipboard to take it.
  virtual bool PutImageOnClipboard(const Bitmap& /*picture*/) { return false; }
  // A colour from the system colour chooser, which starts at `initial`;
  // nothing for Cancel. Without a window nothing is ever chosen.
  virtual std::optional<Color> ChooseColour(Color /*initial*/) { return std::nullopt; }
  // A font from the font chooser, which starts at `font` shown at `tenths`
  // of a point. On OK (true) `font` holds the choice and `tenths` its size
  // in tenths of a point; Cancel (false) changes neither. Without a window
  // nothing is ever chosen.
  virtual bool ChooseFont(LogFont& /*font*/, int32_t& /*tenths*/) { return false; }
  // Opens the program's help at the topic of `contextId` (the Help buttons
  // of dialogs pass their own ids). Services without a help viewer do
  // nothing.
  virtual void OpenHelpTopic(int /*contextId*/) {}
};

// The answer of a box whose default button is pressed.
MessageAnswer FirstButtonAnswer(MessageButtons buttons);

// The services of the calling thread when it installed its own, else the
// installed services; the headless ones until something is installed.
UiServices& Ui();
// Installs `services` (not owned; null restores the headless ones) and
// answers the previous ones.
UiServices* InstallUiServices(UiServices* services);
// Installs `services` for the calling thread alone (not owned; null goes
// back to the installed ones) and answers its previous ones: a start-up
// step run beside the window's building reports to a recorder of its own.
UiServices* InstallThreadUiServices(UiServices* services);

// Shorthand for the common OK box.
inline void ShowMessage(std::string_view text, MessageIcon icon = MessageIcon::Warning) {
  Ui().ShowMessage(text, MessageButtons::Ok, icon);
}

}  // namespace vel
