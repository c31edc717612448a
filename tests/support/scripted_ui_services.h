#pragma once
// A UI double for tests: records every message and status text and answers
// questions from a script (then with each box's first button). Installs
// itself for its lifetime.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/log_font.h"
#include "platform/ui_services.h"

namespace vel::testing {

class ScriptedUiServices final : public UiServices {
 public:
  struct Message {
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    std::string caption;
  };

  ScriptedUiServices();
  ~ScriptedUiServices() override;
  ScriptedUiServices(const ScriptedUiServices&) = delete;
  ScriptedUiServices& operator=(const ScriptedUiServices&) = delete;

  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // The next message box throws instead of answering, as a broken dialog
  // would; the message is still recorded.
  void FailNextMessage() { failNextMessage_ = true; }
  // The next file chooser answers `path`; nullopt answers Cancel. Without a
  // queued choice a chooser answers Cancel.
  void QueueFileChoice(std::optional<std::string> path) { fileChoices_.push_back(std::move(path)); }
  // Answers the next chooser of several files (before any single choice).
  void QueueFilesChoice(std::vector<std::string> paths) { filesChoices_.push_back(std::move(paths)); }

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons,
                            MessageIcon icon, std::string_view caption = {}) override;
  void SetStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
  void AddLogLine(std::string_view title, std::string_view text) override {
    logLines.push_back({std::string(title), std::string(text)});
  }
  void SetWaitCursor(bool waiting) override { waitCursor = waiting; }
  void Beep() override { ++beeps; }
  std::optional<std::string> ChooseFileToOpen(const FileChooserRequest& request) override {
    fileChooserSaves.push_back(false);
    return Choose(request);
  }
  std::optional<std::string> ChooseFileToSave(const FileChooserRequest& request) override {
    fileChooserSaves.push_back(true);
    return Choose(request);
  }
  std::optional<std::vector<std::string>> ChooseFilesToOpen(const FileChooserRequest& request) override {
    if (filesChoices_.empty()) return UiServices::ChooseFilesToOpen(request);
    fileChoosers.push_back(request);
    std::vector<std::string> paths = std::move(filesChoices_.front());
    filesChoices_.pop_front();
    return paths;
  }
  // Answers the queued texts in turn (each as if entered and confirmed);
  // Cancel once the queue is empty. The captions asked are recorded.
  void QueueText(std::string text) { texts_.push_back(std::move(text)); }
  bool AskText(std::string_view caption, std::string& text) override;
  // Keeps the picture as the desktop clipboard would.
  bool PutImageOnClipboard(const Bitmap& picture) override {
    clipboardImage = picture;
    ++clipboardImages;
    return true;
  }
  // The colour choosers answer the queued colours in turn; nullopt
  // answers Cancel, as does an empty queue. The starting colours asked
  // are recorded.
  void QueueColour(std::optional<Color> colour) { colours_.push_back(colour); }
  std::optional<Color> ChooseColour(Color initial) override {
    colourPresets.push_back(initial);
    if (colours_.empty()) return std::nullopt;
    const std::optional<Color> colour = colours_.front();
    colours_.pop_front();
    return colour;
  }
  std::vector<Color> colourPresets;
  // The font choosers answer the queued fonts in turn (nullopt or an empty
  // queue: Cancel); what each was opened on is recorded.
  struct FontChoice {
    LogFont font;
    int32_t tenths = 0;
  };
  void QueueFont(std::optional<FontChoice> choice) { fonts_.push_back(std::move(choice)); }
  bool ChooseFont(LogFont& font, int32_t& tenths) override {
    fontPresets.push_back({font, tenths});
    if (fonts_.empty()) return false;
    const std::optional<FontChoice> choice = fonts_.front();
    fonts_.pop_front();
    if (!choice) return false;
    font = choice->font;
    tenths = choice->tenths;
    return true;
  }
  std::vector<FontChoice> fontPresets;
  // Records the help topics asked for, in order.
  void OpenHelpTopic(int contextId) override { helpTopics.push_back(contextId); }
  std::vector<int> helpTopics;
  Bitmap clipboardImage;
  int clipboardImages = 0;
  std::vector<std::string> textCaptions;
  // Property sheets answer the queued scripts in turn (each drives the
  // sheet and answers its result); Cancel once the queue is empty. The
  // captions run are recorded.
  using SheetScript = std::function<int(TCPropertySheet&)>;
  void QueueSheet(SheetScript script) { sheetScripts_.push_back(std::move(script)); }
  int RunPropertySheet(TCPropertySheet& sheet) override;
  std::vector<std::string> sheetCaptions;
  std::vector<std::string> textPresets;

  std::vector<Message> messages;
  std::vector<std::string> statusTexts;
  struct LogLine {
    std::string title;
    std::string text;
  };
  std::vector<LogLine> logLines;
  bool waitCursor = false;
  int beeps = 0;
  // Every chooser asked, in order.
  std::vector<FileChooserRequest> fileChoosers;
  // Per single-file chooser asked, in order: whether it was a save
  // chooser (which takes a name not there yet) rather than an open one.
  std::vector<bool> fileChooserSaves;

 private:
  std::optional<std::string> Choose(const FileChooserRequest& request) {
    fileChoosers.push_back(request);
    if (fileChoices_.empty()) return std::nullopt;
    std::optional<std::string> choice = std::move(fileChoices_.front());
    fileChoices_.pop_front();
    return choice;
  }

  std::deque<MessageAnswer> answers_;
  std::deque<SheetScript> sheetScripts_;
  bool failNextMessage_ = false;
  std::deque<std::optional<std::string>> fileChoices_;
  std::deque<std::vector<std::string>> filesChoices_;
  std::deque<std::string> texts_;
  std::deque<std::optional<Color>> colours_;
  std::deque<std::optional<FontChoice>> fonts_;
  UiServices* previous_;
};

}  // namespace vel::testing
