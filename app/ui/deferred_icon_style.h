#pragma once

// The application style with its standard icons made on first use. Several
// widgets (the menu bar's and the bars' overflow buttons, a document
// window's system menu) take a standard icon when they are built, and the
// style makes one by decoding its image files, which loads the image
// plug-ins: a cost paid at start-up for buttons that seldom show. Here each
// such icon is a stand-in that asks the base style for the real one the
// first time it is drawn or measured; what the user sees is the same. The
// icons the first window shows (the program's icon in a document window's
// menu, a tab's close cross, a bar's overflow chevrons) are drawn by the
// program instead, so a start reads no image file at all.

#include <QProxyStyle>
#include <map>
#include <tuple>

class DeferredIconStyle final : public QProxyStyle {
 public:
  // With no base style the platform's default style is the base.
  explicit DeferredIconStyle(QStyle* base = nullptr);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  // A dock's title-bar buttons are asked for at every layout of every dock
  // (to measure the title), each time made anew by the base style: made
  // once per icon, direction, state and palette instead.
  using DockIconKey = std::tuple<int, int, int, qint64>;
  mutable std::map<DockIconKey, QIcon> dockIcons_;
};
