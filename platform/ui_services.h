#pragma once
// What the program asks of the user interface from code that has no window:
// message boxes with their answer, the status text, the wait cursor and the
// beep, and the lines of the log pane. The application installs the Qt implementation; tests install a
// scripted double; without either, a headless one answers every question
// with its first button and writes the text to stderr.

#include <string>
#include <string_view>

namespace vel {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class UiServices {
 public:
  virtual ~UiServices() = default;
  virtual MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons,
                                    MessageIcon icon) = 0;
  virtual void SetStatusText(std::string_view text) = 0;
  // One line of the log pane: a title ("Error", "System error", "Warning",
  // "Status") and its text.
  virtual void AddLogLine(std::string_view title, std::string_view text) = 0;
  virtual void SetWaitCursor(bool waiting) = 0;
  virtual void Beep() = 0;
  // A text from the user in a plain text box titled `caption`: `text`
  // comes preset and, when the answer is true, holds what was entered as
  // entered. False for Cancel; services that cannot ask answer false.
  virtual bool AskText(std::string_view /*caption*/, std::string& /*text*/) { return false; }
};

// The answer of a box whose default button is pressed.
MessageAnswer FirstButtonAnswer(MessageButtons buttons);

// The installed services; the headless ones until something is installed.
UiServices& Ui();
// Installs `services` (not owned; null restores the headless ones) and
// answers the previous ones.
UiServices* InstallUiServices(UiServices* services);

// Shorthand for the common OK box.
inline void ShowMessage(std::string_view text, MessageIcon icon = MessageIcon::Warning) {
  Ui().ShowMessage(text, MessageButtons::Ok, icon);
}

}  // namespace vel
