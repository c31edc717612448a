/*
 * Turns a theme command into the application's look. A custom look replaces the application style
 * with a ThemeStyle and makes this object filter the window's paint events; a kit look runs on a
 * plain style and changes only the palette and the window's style sheet. Both start from the style
 * name and palette taken in the constructor, so no choice builds on the colours of the one before.
 * The destructor undoes what the choices changed.
 */
#include "app/ui/theme_switcher.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include "app/ui/deferred_icon_style.h"
#include "app/ui/theme_styles.h"

namespace vel {
namespace {

// The kit looks: a window colour, a button colour and the sheet of the
// bars, our own picks in the spirit of each name.
struct KitLook {
  int32_t command;
  // Null keeps the start palette; the button colour is read only when this one is set, so a row
  // gives both or neither.
  const char* window;
  const char* button;
  const char* sheet;
};
constexpr KitLook kKitLooks[] = {
    {33438, "#d4d0c8", "#d4d0c8",
     "QToolBar { border: 1px solid #808080; background: #d4d0c8; } QMenuBar { background: #d4d0c8; }"},
    {33439, "#f0eee6", "#f7f6f3",
     "QToolBar { border: none; background: #f7f6f3; } QMenuBar { background: #f7f6f3; }"
     " QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }"},
    {33440, "#c3daf9", "#dcebfe",
     "QToolBar { border: 1px solid #6f9dd9; border-radius: 3px;"
     " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ddecfe, stop:1 #81a9e2); }"
     " QMenuBar { background: #c3daf9; }"},
    {33441, "#ece9d8", "#ece9d8",
     "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fcfcf9, stop:1 #e3dfd0); }"},
    {33442, "#bfdbff", "#dbe8f9",
     "QToolBar { border: 1px solid #8db2e3; border-radius: 4px;"
     " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e4efff, stop:1 #c7dcf7); }"
     " QMenuBar { background: #bfdbff; }"},
    {33444, nullptr, nullptr, ""},
};

const KitLook* FindKitLook(int32_t command) {
  for (const KitLook& look : kKitLooks) {
    if (look.command == command) return &look;
  }
  return nullptr;
}

QString PlainStyleName() {
  const QStyle* style = QApplication::style();
  // The name is handed to QStyleFactory later, which knows the kit's styles and not a proxy laid
  // over one, so the style beneath the proxy is asked.
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
  const QString name = style != nullptr ? style->name() : QString();
  return name.isEmpty() ? QStringLiteral("Fusion") : name;
}

}  // namespace

ThemeSwitcher::ThemeSwitcher(QMainWindow& window)
    : window_(window), plainName_(PlainStyleName()), startPalette_(QApplication::palette()) {}

ThemeSwitcher::~ThemeSwitcher() {
  window_.removeEventFilter(this);
  if (current_ != kDefaultThemeCommand) {
    window_.setStyleSheet(QString());
    QApplication::setPalette(startPalette_);
  }
  // The flag stays set once a custom look was chosen, so a kit look chosen after it still ends
  // with a fresh plain style.
  if (styleReplaced_) QApplication::setStyle(FreshPlainStyle());
}

QStyle* ThemeSwitcher::FreshPlainStyle() const {
  QStyle* base = QStyleFactory::create(plainName_);
  if (base == nullptr) base = QStyleFactory::create(QStringLiteral("Fusion"));
  return new DeferredIconStyle(base);
}

ThemeStyle* ThemeSwitcher::CustomStyle() const { return dynamic_cast<ThemeStyle*>(custom_.data()); }

bool ThemeSwitcher::Select(int32_t command) {
  const ThemeChoice* choice = FindThemeChoice(command);
  if (choice == nullptr) return false;
  if (choice->look != CustomLook::kNone) {
    window_.setStyleSheet(QString());
    QApplication::setPalette(startPalette_);
    // A new style object at every choice: the look is the same however
    // often it is chosen.
    std::unique_ptr<ThemeStyle> style = MakeThemeStyle(choice->look, QStyleFactory::create(plainName_));
    // The application owns the style from the next line on and deletes it when another is set; the
    // QPointer then turns null by itself.
    custom_ = style.get();
    QApplication::setStyle(style.release());
    styleReplaced_ = true;
    // Going from one custom look to another installs the filter again; Qt moves it and does not
    // call it twice.
    window_.installEventFilter(this);
  } else {
    const KitLook* look = FindKitLook(command);
    // Between two kit looks the style object stays; only leaving a custom look needs a new plain
    // one.
    if (custom_ != nullptr) {
      QApplication::setStyle(FreshPlainStyle());
      custom_ = nullptr;
    }
    window_.removeEventFilter(this);
    QPalette palette = startPalette_;
    if (look != nullptr && look->window != nullptr) {
      palette.setColor(QPalette::Window, QColor(QString::fromLatin1(look->window)));
      palette.setColor(QPalette::Button, QColor(QString::fromLatin1(look->button)));
    }
    QApplication::setPalette(palette);
    window_.setStyleSheet(look != nullptr ? QString::fromLatin1(look->sheet) : QString());
  }
  current_ = command;
  window_.update();
  return true;
}

bool ThemeSwitcher::eventFilter(QObject* watched, QEvent* event) {
  // The area around the docked bars is the main window's own background:
  // filled before the window paints its separators over it.
  if (watched == &window_ && event->type() == QEvent::Paint) {
    if (ThemeStyle* style = CustomStyle()) {
      QPainter painter(&window_);
      style->FillDockArea(painter, window_.rect(), window_);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vel
