#pragma once
// "Customize": a page that shows or hides each tool bar, and a page that
// puts a command of a menu category (or of "All Commands") on a bar,
// takes a button off it or gives a bar back its built-in buttons. The
// changes go to the bars at once; what the buttons are is kept by the
// customisation record the frame saves with the bar layout.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "app/core/tool_bar_customization.h"

class QComboBox;
class QListWidget;
class QToolBar;

class CustomizeDialog : public QDialog {
 public:
  // `bars` by toggle command; `rebuild(bar)` puts a bar's buttons anew
  // after `customization` changed them.
  CustomizeDialog(QWidget* parent, std::map<int32_t, QToolBar*> bars, vel::ToolBarCustomization& customization,
                  std::function<void(int32_t)> rebuild);

  // What the page's controls do.
  void ShowBar(int32_t bar, bool shown);
  bool AddCommand(int32_t command);  // to the chosen bar, after its chosen button
  bool RemoveChosenButton();
  void ResetChosenBar();
  void ChooseBar(int32_t bar);
  void ChooseCategory(const std::string& name);

 private:
  void FillCommands();
  void FillButtons();
  int32_t ChosenBar() const;

  std::map<int32_t, QToolBar*> bars_;
  vel::ToolBarCustomization& customization_;
  std::function<void(int32_t)> rebuild_;
  std::vector<vel::CommandCategory> categories_;
  QListWidget* barList_ = nullptr;
  QComboBox* category_ = nullptr;
  QListWidget* commands_ = nullptr;
  QComboBox* targetBar_ = nullptr;
  QListWidget* buttons_ = nullptr;
};
