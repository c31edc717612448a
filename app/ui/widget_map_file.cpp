#include "app/ui/widget_map_file.h"

#include <QAbstractItemView>
#include <QSaveFile>
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vel {
namespace {

// The rows of a list that are mapped: enough to reach the first few.
constexpr int kRowsMapped = 8;

QByteArray MapLine(const QString& name, const QRect& screen) {
  return QString("%1 %2 %3 %4 %5\n")
      .arg(name)
      .arg(screen.left())
      .arg(screen.top())
      .arg(screen.width())
      .arg(screen.height())
      .toUtf8();
}

// The rows under `parent` that are in sight, as "<prefix>/row<i>"; those
// of an expanded row of a tree follow as "<prefix>/row<i>/row<j>".
void AddRows(const QAbstractItemView& list, const QModelIndex& parent, const QString& prefix, QByteArray& map) {
  const QRect inSight = list.viewport()->rect();
  const auto* tree = qobject_cast<const QTreeView*>(&list);
  const int rows = std::min(list.model()->rowCount(parent), kRowsMapped);
  for (int i = 0; i < rows; ++i) {
    const QModelIndex index = list.model()->index(i, 0, parent);
    const QString name = prefix + QString("/row%1").arg(i);
    const QRect row = list.visualRect(index);
    if (!row.isEmpty() && inSight.intersects(row)) {
      map += MapLine(name, QRect(list.viewport()->mapToGlobal(row.topLeft()), row.size()));
    }
    if (tree != nullptr && tree->isExpanded(index)) AddRows(list, index, name, map);
  }
}

// A tab is named by its text, "tab/<text>" (blanks as '_', without the
// mnemonic marks): the window's own tab bars, such as those of docked
// panes grouped as tabs, carry no names of their own.
void AddTabs(const QTabBar& tabs, QByteArray& map) {
  for (int i = 0; i < tabs.count(); ++i) {
    const QRect tab = tabs.tabRect(i);
    if (tab.isEmpty() || !tabs.rect().intersects(tab)) continue;
    QString text = tabs.tabText(i);
    text.remove('&');
    text.replace(' ', '_');
    map += MapLine("tab/" + text, QRect(tabs.mapToGlobal(tab.topLeft()), tab.size()));
  }
}

// The entries of an open menu, "menu/<text>" (as tabs are named, the
// shortcut after the tab left out): a submenu without a mnemonic is
// reached by pointing at it.
void AddMenuEntries(const QMenu& menu, QByteArray& map) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QRect entry = menu.actionGeometry(action);
    if (entry.isEmpty()) continue;
    QString text = action->text().section('\t', 0, 0);
    text.remove('&');
    text.replace(' ', '_');
    map += MapLine("menu/" + text, QRect(menu.mapToGlobal(entry.topLeft()), entry.size()));
  }
}

void AddWidget(const QWidget& widget, QByteArray& map) {
  // A pane grouped as a tab behind another stays "visible" out of sight,
  // outside its window: nothing there can be clicked.
  if (!widget.isVisible() || widget.visibleRegion().isEmpty()) return;
  if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) AddTabs(*tabs, map);
  if (const auto* menu = qobject_cast<const QMenu*>(&widget)) AddMenuEntries(*menu, map);
  if (widget.objectName().isEmpty()) return;
  const QRect screen(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  map += MapLine(widget.objectName(), screen);
  const auto* list = qobject_cast<const QAbstractItemView*>(&widget);
  if (list == nullptr || list->model() == nullptr) return;
  AddRows(*list, QModelIndex(), widget.objectName(), map);
}

}  // namespace

std::string WidgetMapPathFromEnvironment() {
  const char* path = std::getenv("VELMORANTH_WIDGET_MAP");
  return path != nullptr ? std::string(path) : std::string();
}

QByteArray WidgetMapText(const QWidget& root) {
  QByteArray map;
  AddWidget(root, map);
  for (const QWidget* widget : root.findChildren<QWidget*>()) AddWidget(*widget, map);
  return map;
}

bool WidgetMapFile::Update(const QWidget& root) {
  QByteArray map = WidgetMapText(root);
  if (hasWritten_ && map == written_) return true;
  QSaveFile file(QString::fromStdString(path_));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(map);
  if (!file.commit()) return false;
  written_ = std::move(map);
  hasWritten_ = true;
  ++writes_;
  return true;
}

}  // namespace vel
