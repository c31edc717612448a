#include "platform/ui_services.h"

#include <cstdio>

namespace vel {
namespace {

class HeadlessUiServices final : public UiServices {
 public:
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon) override {
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    return FirstButtonAnswer(buttons);
  }
  void SetStatusText(std::string_view) override {}
  void AddLogLine(std::string_view title, std::string_view text) override {
    std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(text.size()),
                 text.data());
  }
  void SetWaitCursor(bool) override {}
  void Beep() override {}
};

HeadlessUiServices& Headless() {
  static HeadlessUiServices headless;
  return headless;
}

UiServices* g_installed = nullptr;

}  // namespace

MessageAnswer FirstButtonAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel: return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
    case MessageButtons::RetryCancel: return MessageAnswer::Retry;
    case MessageButtons::AbortRetryIgnore: return MessageAnswer::Abort;
  }
  return MessageAnswer::Ok;
}

UiServices& Ui() { return g_installed != nullptr ? *g_installed : Headless(); }

UiServices* InstallUiServices(UiServices* services) {
  UiServices* previous = g_installed;
  g_installed = services;
  return previous;
}

}  // namespace vel
