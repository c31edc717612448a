#pragma once
// The UI services on Qt: message boxes and file dialogs parented to the
// main window, the status bar text and the application's override cursor.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/ui_services.h"

namespace vel {

class QtUiServices final : public UiServices {
 public:
  // `mainWindow` parents the message boxes; the status text goes to its
  // status bar when it is a QMainWindow.
  explicit QtUiServices(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}

  void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons,
                            MessageIcon icon, std::string_view caption = {}) override;
  void SetStatusText(std::string_view text) override;
  // Until the log pane exists, log lines go to the status bar and stderr.
  void AddLogLine(std::string_view title, std::string_view text) override;
  void SetWaitCursor(bool waiting) override;
  void Beep() override;
  // Qt's own file dialog (the same on every desktop), parented to the main
  // window.
  std::optional<std::string> ChooseFileToOpen(const FileChooserRequest& request) override;
  std::optional<std::vector<std::string>> ChooseFilesToOpen(const FileChooserRequest& request) override;
  std::optional<std::string> ChooseFileToSave(const FileChooserRequest& request) override;
  // A plain multi-line text box.
  bool AskText(std::string_view caption, std::string& text) override;
  int RunPropertySheet(TCPropertySheet& sheet) override;
  bool PutImageOnClipboard(const Bitmap& picture) override;
  // Qt's own colour dialog, parented to the main window.
  std::optional<Color> ChooseColour(Color initial) override;
  // Help requests go to `opener` (the program's help pages); without one
  // they do nothing.
  void SetHelpTopicOpener(std::function<void(int)> opener) { helpOpener_ = std::move(opener); }
  void OpenHelpTopic(int contextId) override {
    if (helpOpener_) helpOpener_(contextId);
  }
  // The font chooser is the program's own dialog, which lives above this
  // layer: the program installs it here.
  using FontChooser = std::function<bool(LogFont& font, int32_t& tenths, QWidget* parent)>;
  void SetFontChooser(FontChooser chooser) { fontChooser_ = std::move(chooser); }
  bool ChooseFont(LogFont& font, int32_t& tenths) override {
    return fontChooser_ ? fontChooser_(font, tenths, mainWindow_.data()) : false;
  }

 private:
  QPointer<QWidget> mainWindow_;
  bool waiting_ = false;
  std::function<void(int)> helpOpener_;
  FontChooser fontChooser_;
};

}  // namespace vel
