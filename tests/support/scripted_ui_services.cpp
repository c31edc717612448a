#include "tests/support/scripted_ui_services.h"

namespace vel::testing {

ScriptedUiServices::ScriptedUiServices() : previous_(InstallUiServices(this)) {}

ScriptedUiServices::~ScriptedUiServices() { InstallUiServices(previous_); }

MessageAnswer ScriptedUiServices::ShowMessage(std::string_view text, MessageButtons buttons,
                                              MessageIcon icon) {
  messages.push_back({std::string(text), buttons, icon});
  if (!answers_.empty()) {
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return FirstButtonAnswer(buttons);
}

}  // namespace vel::testing
