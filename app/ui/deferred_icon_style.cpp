#include "app/ui/deferred_icon_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

#include "app/ui/drawn_icons.h"

namespace {

// Stands for one standard icon of a style and makes it on first need, from
// the option as it was when the icon was asked for. The widget is kept
// weakly: a style may draw an icon for its widget, and the widget may be
// gone by the time the icon is made.
class DeferredStandardIconEngine final : public QIconEngine {
 public:
  DeferredStandardIconEngine(const QStyle* style, QStyle::StandardPixmap which,
                             std::optional<QStyleOption> option, const QWidget* widget)
      : style_(const_cast<QStyle*>(style)),
        which_(which),
        option_(std::move(option)),
        widget_(const_cast<QWidget*>(widget)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Made().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Made().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Made().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Made().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Made().availableSizes(mode, state);
  }
  QString iconName() override { return Made().name(); }
  bool isNull() override { return Made().isNull(); }
  QString key() const override { return QStringLiteral("DeferredStandardIconEngine"); }
  QIconEngine* clone() const override {
    auto* copy = new DeferredStandardIconEngine(style_, which_, option_, widget_);
    copy->made_ = made_;
    copy->icon_ = icon_;
    return copy;
  }

 private:
  const QIcon& Made() {
    if (!made_) {
      made_ = true;
      // The style goes with the application; an icon outliving it stays empty.
      if (style_ != nullptr) icon_ = style_->standardIcon(which_, option_ ? &*option_ : nullptr, widget_);
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  std::optional<QStyleOption> option_;
  QPointer<QWidget> widget_;
  bool made_ = false;
  QIcon icon_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
  const Qt::LayoutDirection direction = option != nullptr   ? option->direction
                                        : widget != nullptr ? widget->layoutDirection()
                                                            : QGuiApplication::layoutDirection();
  switch (icon) {
    case SP_TitleBarMenuButton: return vel::ProgramIcon();
    case SP_TabCloseButton: return vel::TabCloseIcon();
    case SP_ToolBarHorizontalExtensionButton: return vel::BarExtensionIcon(Qt::Horizontal, direction);
    case SP_ToolBarVerticalExtensionButton: return vel::BarExtensionIcon(Qt::Vertical, direction);
    default: break;
  }
  // A plain option is kept as it is now (direction, palette, state). A
  // widget's own kind of option would lose its kind in the copy: such an
  // icon is made at once, as asked.
  std::optional<QStyleOption> kept;
  if (option != nullptr) {
    if (option->type == QStyleOption::SO_DockWidget) {
      const DockIconKey key{int(icon), int(direction), int(option->state), option->palette.cacheKey()};
      if (const auto found = dockIcons_.find(key); found != dockIcons_.end()) return found->second;
      return dockIcons_.emplace(key, QProxyStyle::standardIcon(icon, option, widget)).first->second;
    }
    if (option->type != QStyleOption::SO_Default || option->version != QStyleOption::Version) {
      return QProxyStyle::standardIcon(icon, option, widget);
    }
    kept = *option;
  }
  return QIcon(new DeferredStandardIconEngine(baseStyle(), icon, std::move(kept), widget));
}
