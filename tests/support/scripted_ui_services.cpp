/*
 * Puts the double in place of the installed UI services and answers message boxes, text questions
 * and property sheets from queues. Each of these calls records what it was asked before it looks
 * at its queue, so a cancelled or failing question leaves its trace too.
 */
#include "tests/support/scripted_ui_services.h"

#include "platform/property_sheet.h"

#include <stdexcept>

namespace vel::testing {

ScriptedUiServices::ScriptedUiServices() : previous_(InstallUiServices(this)) {}

ScriptedUiServices::~ScriptedUiServices() { InstallUiServices(previous_); }

MessageAnswer ScriptedUiServices::ShowMessage(std::string_view text, MessageButtons buttons,
                                              MessageIcon icon, std::string_view caption) {
  messages.push_back({std::string(text), buttons, icon, std::string(caption)});
  if (failNextMessage_) {
    failNextMessage_ = false;
    throw std::runtime_error("the message box failed");
  }
  if (!answers_.empty()) {
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return FirstButtonAnswer(buttons);
}

bool ScriptedUiServices::AskText(std::string_view caption, std::string& text) {
  textCaptions.emplace_back(caption);
  textPresets.push_back(text);
  if (texts_.empty()) return false;
  text = std::move(texts_.front());
  texts_.pop_front();
  return true;
}

int ScriptedUiServices::RunPropertySheet(TCPropertySheet& sheet) {
  sheetCaptions.push_back(sheet.GetCaption());
  if (sheetScripts_.empty()) return kIdCancel;
  // The script leaves the queue before it runs, so a sheet it opens itself takes the next script.
  SheetScript script = std::move(sheetScripts_.front());
  sheetScripts_.pop_front();
  return script(sheet);
}

}  // namespace vel::testing
