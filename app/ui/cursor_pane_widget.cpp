#include "app/ui/cursor_pane_widget.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <memory>

#include "app/core/cursor_grid_texts.h"

namespace {

void ShowTexts(QTreeWidgetItem& category, QWidget* pane, const vel::CursorGridTexts& texts) {
  category.setText(0, QString::fromStdString(texts.category));
  for (int i = 0; i < category.childCount() && i < int(texts.rows.size()); ++i) {
    category.child(i)->setText(0, QString::fromStdString(texts.rows[size_t(i)].first));
    category.child(i)->setText(1, QString::fromStdString(texts.rows[size_t(i)].second));
  }
  // Each value column is as wide as its longest value: a read-out is
  // never cut short (the pane scrolls when it is narrower).
  if (auto* tree = qobject_cast<QTreeWidget*>(pane)) {
    tree->resizeColumnToContents(0);
    tree->resizeColumnToContents(1);
  }
  // The dock carries the title.
  for (QWidget* w = pane; w != nullptr; w = w->parentWidget()) {
    if (auto* dock = qobject_cast<QDockWidget*>(w)) {
      dock->setWindowTitle(QString::fromStdString(texts.title));
      break;
    }
  }
}

}  // namespace

CursorPaneWidget::CursorPaneWidget(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("CursorPane");
  setColumnCount(2);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTextElideMode(Qt::ElideNone);
  header()->setStretchLastSection(false);
  category_ = new QTreeWidgetItem(this);  // owned by the tree
  for (int i = 0; i < 3; ++i) new QTreeWidgetItem(category_);
  // The category line runs across both columns and leaves their widths to
  // the values.
  category_->setFirstColumnSpanned(true);
  ShowTexts(*category_, this, vel::InitialCursorGridTexts());
  category_->setExpanded(true);
  previous_ = vel::InstallCursorReadout(this);
}

CursorPaneWidget::~CursorPaneWidget() {
  if (vel::GetCursorReadout() == this) vel::InstallCursorReadout(previous_);
}

void CursorPaneWidget::UpdateCursorReadout(const TCFloatingCursorData& cursor) {
  ShowTexts(*category_, this, vel::MakeCursorGridTexts(cursor));
}

void CursorPaneWidget::ResetCursorReadout() { ShowTexts(*category_, this, vel::InitialCursorGridTexts()); }

QDockWidget* DockCursorPane(QMainWindow& window) {
  auto dock = std::make_unique<QDockWidget>("Run: Normal", &window);
  dock->setObjectName("CursorDock");
  dock->setWidget(std::make_unique<CursorPaneWidget>(dock.get()).release());
  window.addDockWidget(Qt::RightDockWidgetArea, dock.get());
  return dock.release();
}
