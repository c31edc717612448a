/*
 * Routes user interface requests to whichever services are installed, looking at the calling
 * thread first, then the whole program, then a built-in fallback that writes to stderr. The two
 * install calls swap a pointer and hand back the old one, so a caller can put it back when done.
 * The splitting of file chooser filters into descriptions and patterns is also done here and uses
 * none of that state.
 */
#include "platform/ui_services.h"

#include <cstdio>

namespace vel {
namespace {

class HeadlessUiServices final : public UiServices {
 public:
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon,
                            std::string_view = {}) override {
    // A string_view need not end in a zero, so the length is passed as the precision.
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
thread_local UiServices* t_installed = nullptr;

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

namespace {

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Empty parts are kept, so "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
// The parts are views into the text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

// "Text (*.txt)| *.txt; *.log|All||" is cut at "||" and split into three parts; the first two make
// one entry with the patterns "*.txt" and "*.log", and "All" has no partner, so the loop ends
// before it.
std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter) {
  const size_t end = filter.find("||");
  if (end != std::string_view::npos) filter = filter.substr(0, end);
  const std::vector<std::string_view> parts = SplitAt(filter, '|');
  std::vector<FileFilterEntry> entries;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilterEntry entry;
    entry.description = std::string(TrimBlanks(parts[i]));
    for (std::string_view pattern : SplitAt(parts[i + 1], ';')) {
      pattern = TrimBlanks(pattern);
      if (!pattern.empty()) entry.patterns.emplace_back(pattern);
    }
    if (!entry.description.empty() && !entry.patterns.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

UiServices& Ui() {
  if (t_installed != nullptr) return *t_installed;
  return g_installed != nullptr ? *g_installed : Headless();
}

UiServices* InstallUiServices(UiServices* services) {
  UiServices* previous = g_installed;
  g_installed = services;
  return previous;
}

UiServices* InstallThreadUiServices(UiServices* services) {
  UiServices* previous = t_installed;
  t_installed = services;
  return previous;
}

}  // namespace vel
