// The widget map: each shown named widget and the rows of a named list in
// sight, at their places on the screen; the file is rewritten only when
// what it says changes.

#include "app/ui/widget_map_file.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QStringList>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>
#include <map>
#include <string>
#include <utility>

namespace {

std::map<QString, QRect> ReadWidgetMap(const QString& path) {
  std::map<QString, QRect> lines;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QStringList fields = QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts);
    if (fields.size() != 5) continue;
    lines[fields[0]] = QRect(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(), fields[4].toInt());
  }
  return lines;
}

class WidgetMapFileTest : public ::testing::Test {
 protected:
  WidgetMapFileTest() {
    root.setObjectName("MapRoot");
    root.setGeometry(40, 30, 300, 200);
    list = new QTreeWidget(&root);
    list->setObjectName("NodeList");
    list->setGeometry(10, 20, 200, 120);
    for (int i = 0; i < 40; ++i) new QTreeWidgetItem(list, QStringList(QString("node %1").arg(i)));
    auto* hidden = new QWidget(&root);
    hidden->setObjectName("HiddenPane");
    hidden->hide();
    new QWidget(&root);  // unnamed: not mapped
    auto* outOfSight = new QWidget(&root);
    outOfSight->setObjectName("OutOfSightPane");
    outOfSight->setGeometry(-500, -400, 100, 100);
    root.show();
  }

  // The screen rectangle of row `row` of the list, as the list lays it out.
  QRect RowOnScreen(int row) const {
    const QRect at = list->visualRect(list->model()->index(row, 0));
    return QRect(list->viewport()->mapToGlobal(at.topLeft()), at.size());
  }
  bool RowInSight(int row) const {
    return list->viewport()->rect().intersects(list->visualRect(list->model()->index(row, 0)));
  }

  QTemporaryDir folder;
  QWidget root;
  QTreeWidget* list = nullptr;
};

TEST_F(WidgetMapFileTest, MapsShownNamedWidgetsAndTheListRowsInSight) {
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("widgets.txt");
  vel::WidgetMapFile map(path.toStdString());
  ASSERT_TRUE(map.Update(root));
  std::map<QString, QRect> lines = ReadWidgetMap(path);
  ASSERT_EQ(lines.count("MapRoot"), 1u);
  EXPECT_EQ(lines["MapRoot"], QRect(root.mapToGlobal(QPoint(0, 0)), root.size()));
  ASSERT_EQ(lines.count("NodeList"), 1u);
  EXPECT_EQ(lines["NodeList"], QRect(list->mapToGlobal(QPoint(0, 0)), QSize(200, 120)));
  EXPECT_EQ(lines.count("HiddenPane"), 0u) << "a hidden widget is not there to click";
  EXPECT_EQ(lines.count("OutOfSightPane"), 0u) << "nor is one shown outside its window";
  // 120 pixels hold a few rows: those mapped are exactly the ones in sight.
  int mappedRows = 0;
  for (int row = 0; row < 8; ++row) {
    const QString name = QString("NodeList/row%1").arg(row);
    SCOPED_TRACE(name.toStdString());
    if (!RowInSight(row)) {
      EXPECT_EQ(lines.count(name), 0u);
      continue;
    }
    ++mappedRows;
    ASSERT_EQ(lines.count(name), 1u);
    EXPECT_EQ(lines[name], RowOnScreen(row));
  }
  EXPECT_GT(mappedRows, 0);

  // Scrolled to its end, the list shows none of its first rows.
  list->scrollToBottom();
  ASSERT_FALSE(RowInSight(0));
  ASSERT_TRUE(map.Update(root));
  lines = ReadWidgetMap(path);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(lines.count(QString("NodeList/row%1").arg(row)), 0u) << row;
  }
}

// A tree's expanded rows give their children in sight, a collapsed row
// none; a tab bar, named or not, gives its tabs by their text.
TEST_F(WidgetMapFileTest, AnExpandedTreeRowGivesItsChildrenAndATabBarItsTabs) {
  ASSERT_TRUE(folder.isValid());
  list->hide();
  auto* tree = new QTreeWidget(&root);
  tree->setObjectName("FileTree");
  tree->setGeometry(10, 20, 200, 120);
  auto* open = new QTreeWidgetItem(tree, QStringList("open file"));
  for (const char* text : {"first symbol", "second symbol"}) new QTreeWidgetItem(open, QStringList(text));
  auto* closed = new QTreeWidgetItem(tree, QStringList("closed file"));
  new QTreeWidgetItem(closed, QStringList("hidden symbol"));
  open->setExpanded(true);
  tree->show();
  auto* tabs = new QTabBar(&root);
  tabs->addTab("Model Files");
  tabs->addTab("&Symbol Files");
  tabs->setGeometry(10, 150, 280, 40);
  tabs->show();

  const QString path = folder.filePath("widgets.txt");
  vel::WidgetMapFile map(path.toStdString());
  ASSERT_TRUE(map.Update(root));
  std::map<QString, QRect> lines = ReadWidgetMap(path);
  const auto onScreen = [tree](QTreeWidgetItem* item) {
    const QRect at = tree->visualItemRect(item);
    return QRect(tree->viewport()->mapToGlobal(at.topLeft()), at.size());
  };
  const std::pair<const char*, QTreeWidgetItem*> rows[] = {
      {"FileTree/row0", open},
      {"FileTree/row0/row0", open->child(0)},
      {"FileTree/row0/row1", open->child(1)},
      {"FileTree/row1", closed},
  };
  for (const auto& [name, item] : rows) {
    ASSERT_EQ(lines.count(name), 1u) << name;
    EXPECT_EQ(lines[name], onScreen(item)) << name;
  }
  EXPECT_EQ(lines.count("FileTree/row1/row0"), 0u) << "a collapsed row's children are not in sight";

  for (int i = 0; i < 2; ++i) {
    const QString name = i == 0 ? "tab/Model_Files" : "tab/Symbol_Files";
    ASSERT_EQ(lines.count(name), 1u) << name.toStdString();
    EXPECT_EQ(lines[name], QRect(tabs->mapToGlobal(tabs->tabRect(i).topLeft()), tabs->tabRect(i).size()));
  }
}

// An open menu gives its entries by their text, shortcuts and mnemonic
// marks left out; separators and hidden entries give nothing.
TEST_F(WidgetMapFileTest, AnOpenMenuGivesItsEntries) {
  ASSERT_TRUE(folder.isValid());
  auto* menu = new QMenu(&root);
  QAction* zoom = menu->addAction("Zoom &In\ti");
  menu->addSeparator();
  QAction* documents = menu->addMenu("Documents...")->menuAction();
  menu->addAction("Hidden")->setVisible(false);
  menu->popup(root.mapToGlobal(QPoint(20, 20)));
  QApplication::processEvents();
  ASSERT_TRUE(menu->isVisible());

  const QString path = folder.filePath("widgets.txt");
  vel::WidgetMapFile map(path.toStdString());
  ASSERT_TRUE(map.Update(root));
  std::map<QString, QRect> lines = ReadWidgetMap(path);
  const std::pair<const char*, QAction*> entries[] = {{"menu/Zoom_In", zoom}, {"menu/Documents...", documents}};
  for (const auto& [name, action] : entries) {
    ASSERT_EQ(lines.count(name), 1u) << name;
    const QRect at = menu->actionGeometry(action);
    EXPECT_EQ(lines[name], QRect(menu->mapToGlobal(at.topLeft()), at.size())) << name;
  }
  EXPECT_EQ(lines.count("menu/Hidden"), 0u);
  int entryLines = 0;
  for (const auto& line : lines) entryLines += line.first.startsWith("menu/");
  EXPECT_EQ(entryLines, 2);
  menu->hide();
}

TEST_F(WidgetMapFileTest, WritesOnlyWhenTheMapChanges) {
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("widgets.txt");
  vel::WidgetMapFile map(path.toStdString());
  ASSERT_TRUE(map.Update(root));
  EXPECT_EQ(map.WriteCount(), 1);
  // The same map: the file is left alone.
  ASSERT_TRUE(map.Update(root));
  ASSERT_TRUE(map.Update(root));
  EXPECT_EQ(map.WriteCount(), 1);
  // A widget moved: written again, with its new place.
  list->move(30, 40);
  ASSERT_TRUE(map.Update(root));
  EXPECT_EQ(map.WriteCount(), 2);
  std::map<QString, QRect> lines = ReadWidgetMap(path);
  ASSERT_EQ(lines.count("NodeList"), 1u);
  EXPECT_EQ(lines["NodeList"].topLeft(), root.mapToGlobal(QPoint(30, 40)));
}

TEST_F(WidgetMapFileTest, AFileThatCannotBeWrittenIsReported) {
  ASSERT_TRUE(folder.isValid());
  vel::WidgetMapFile map(folder.filePath("no such folder/widgets.txt").toStdString());
  EXPECT_FALSE(map.Update(root));
  EXPECT_EQ(map.WriteCount(), 0);
  // Asked again, it tries again rather than taking the map as written.
  EXPECT_FALSE(map.Update(root));
}

}  // namespace
