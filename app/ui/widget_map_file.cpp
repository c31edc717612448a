#include "app/ui/widget_map_file.h"

#include <QAbstractItemView>
#include <QSaveFile>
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

void AddWidget(const QWidget& widget, QByteArray& map) {
  if (widget.objectName().isEmpty() || !widget.isVisible()) return;
  const QRect screen(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  map += MapLine(widget.objectName(), screen);
  const auto* list = qobject_cast<const QAbstractItemView*>(&widget);
  if (list == nullptr || list->model() == nullptr) return;
  const QRect inSight = list->viewport()->rect();
  const int rows = std::min(list->model()->rowCount(), kRowsMapped);
  for (int i = 0; i < rows; ++i) {
    const QRect row = list->visualRect(list->model()->index(i, 0));
    if (row.isEmpty() || !inSight.intersects(row)) continue;
    map += MapLine(widget.objectName() + QString("/row%1").arg(i),
                   QRect(list->viewport()->mapToGlobal(row.topLeft()), row.size()));
  }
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
