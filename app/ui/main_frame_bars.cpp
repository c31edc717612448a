// The main window's tool bars, their customisation and the looks: the
// fifteen bars are built from the bar tables, each docked at its side after
// its neighbour; a bar hidden at the first start gets its buttons only
// when it first shows.

#include <QAction>
#include <QToolBar>

#include "app/core/command_ids.h"
#include "app/core/menu_tables.h"
#include "app/core/themes.h"
#include "app/ui/customize_dialog.h"
#include "app/ui/part_drawing_icon.h"
#include "app/ui/theme_switcher.h"
#include "app/ui/velmoranth_main_frame.h"
#include "document/placement_command_table.h"

namespace {

// A bar button's text: the menu text without its key, its mnemonic marks
// and a trailing ellipsis ("Zoom &In\ti" shows "Zoom In").
QString BarButtonText(const QString& menuText) {
  QString text = menuText.section(QLatin1Char('\t'), 0, 0);
  if (text.endsWith(QLatin1String("..."))) text.chop(3);
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// A placement button shows the part it places.
void GivePartDrawing(QAction& action, int32_t id) {
  const vel::PlacementCommand* placement = vel::FindPlacementCommand(id);
  if (placement != nullptr && placement->kind > 0 && action.icon().isNull()) {
    action.setIcon(vel::PartDrawingIcon(placement->kind));
  }
}

}  // namespace

void TCVelmoranthMainFrame::ShowPartDrawings() {
  partDrawings_ = true;
  for (int32_t toggle : filledBars_) {
    if (QToolBar* bar = ToolBarOf(toggle)) {
      for (QAction* action : bar->actions()) {
        if (!action->isSeparator()) GivePartDrawing(*action, action->data().toInt());
      }
    }
  }
}

void TCVelmoranthMainFrame::BuildToolBars() {
  bool sideStarted[2] = {false, false};
  for (const vel::ToolBarTable& table : vel::ToolBars()) {
    const bool right = table.side == vel::ToolBarTable::Side::kRight;
    const Qt::ToolBarArea area = right ? Qt::RightToolBarArea : Qt::TopToolBarArea;
    // A bar docked after no other starts a line of its own.
    if (table.dockedRightOf == 0 && sideStarted[right]) addToolBarBreak(area);
    sideStarted[right] = true;
    auto* bar = new QToolBar(QString::fromUtf8(table.title), this);
    bar->setObjectName(QString::fromUtf8(table.objectName));
    addToolBar(area, bar);
    toolBars_[table.toggleCommand] = bar;
    if (!table.hiddenAtFirst) {
      FillToolBar(table.toggleCommand);
      continue;
    }
    bar->hide();
    const int32_t toggle = table.toggleCommand;
    QObject::connect(bar, &QToolBar::visibilityChanged, this, [this, toggle](bool visible) {
      if (visible) FillToolBar(toggle);
    });
  }
  themes_ = std::make_unique<vel::ThemeSwitcher>(*this);
}

void TCVelmoranthMainFrame::FillToolBar(int32_t toggleCommand) {
  QToolBar* bar = ToolBarOf(toggleCommand);
  if (bar == nullptr || filledBars_.contains(toggleCommand)) return;
  filledBars_.insert(toggleCommand);
  for (int32_t id : barCustomization_.Buttons(toggleCommand)) {
    if (id == 0) {
      bar->addSeparator();
      continue;
    }
    QAction* action = CommandAction(id, QString::fromStdString(vel::CommandMenuText(id)));
    if (action->text().isEmpty()) action->setText(QString::fromStdString(vel::CommandCaption(id)));
    action->setIconText(BarButtonText(action->text()));
    if (partDrawings_) GivePartDrawing(*action, id);
    bar->addAction(action);
  }
}

void TCVelmoranthMainFrame::RebuildToolBar(int32_t toggleCommand) {
  QToolBar* bar = ToolBarOf(toggleCommand);
  // An unfilled bar takes the customisation when it first shows.
  if (bar == nullptr || !filledBars_.contains(toggleCommand)) return;
  for (QAction* action : bar->actions()) {
    bar->removeAction(action);
    if (action->isSeparator()) action->deleteLater();
  }
  filledBars_.erase(toggleCommand);
  FillToolBar(toggleCommand);
}

int32_t TCVelmoranthMainFrame::CurrentTheme() const {
  return themes_ ? themes_->Current() : vel::kDefaultThemeCommand;
}

void TCVelmoranthMainFrame::OpenCustomize() {
  CustomizeDialog dialog(this, toolBars_, barCustomization_, [this](int32_t bar) { RebuildToolBar(bar); });
  dialog.exec();
}

bool TCVelmoranthMainFrame::OnBarCommand(int32_t id) {
  if (QToolBar* bar = ToolBarOf(id)) {
    bar->setVisible(!bar->isVisible());
    return true;
  }
  if (id == vel::kCustomizeCommand) {
    OpenCustomize();
    return true;
  }
  return themes_ && themes_->Select(id);
}

bool TCVelmoranthMainFrame::OnUpdateBarCommand(int32_t id, vel::CommandState& state) {
  if (QToolBar* bar = ToolBarOf(id)) {
    state.checked = bar->isVisible();
    return true;
  }
  if (id == vel::kCustomizeCommand) return true;
  if (vel::FindThemeChoice(id) != nullptr) {
    state.checked = CurrentTheme() == id;
    return true;
  }
  return false;
}
