#pragma once
// Puts the chosen look on the program: one of our own looks becomes the
// application's style (a fresh style object at every choice, over a fresh
// plain one), a kit look is the plain style with a palette and a style
// sheet of its own. The start look is the one the program started with;
// nothing of the choice is stored. Going away, the switcher puts the start
// look back, so a program made after it starts as the first did.

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "app/core/themes.h"

class QMainWindow;
class QStyle;

namespace vel {

class ThemeStyle;

class ThemeSwitcher final : public QObject {
 public:
  explicit ThemeSwitcher(QMainWindow& window);
  ~ThemeSwitcher() override;

  // False for a command that names no look.
  bool Select(int32_t command);
  int32_t Current() const { return current_; }
  // The style painting one of our looks now; null under a kit look.
  ThemeStyle* CustomStyle() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStyle* FreshPlainStyle() const;

  QMainWindow& window_;
  QString plainName_;
  QPalette startPalette_;
  int32_t current_ = kDefaultThemeCommand;
  QPointer<QStyle> custom_;  // the application owns it
  bool styleReplaced_ = false;
};

}  // namespace vel
