#pragma once
// The tabbed dialog of the setup sheet. Each tab is built from its page's
// control table; widget values go into the page's controls before the page
// hears of a change, and come back from them afterwards.

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <vector>

#include "simulation/setup/simulation_setup.h"

class QTabWidget;
class QWidget;
class QButtonGroup;
class QLineEdit;

class TCQtSetupSheetDialog final : public QDialog {
 public:
  TCQtSetupSheetDialog(TCSimulationSetup& sheet, QWidget* parent);

  QTabWidget* Tabs() const { return tabs_; }
  // The widget of control `id` on tab `tab`, null when there is none.
  QWidget* ControlWidget(size_t tab, int id) const;
  void accept() override;

 private:
  struct Tab {
    QHash<int, QWidget*> widgets;
  };
  QWidget* BuildTab(size_t tab);
  void WidgetsToControls(size_t tab);
  void ControlsToWidgets(size_t tab);
  void OnTabChange(int index);
  void OnControlCommand(size_t tab, int id);
  // The focus left edit `id`: the page may store what it holds.
  void OnEditLeft(size_t tab, int id);

  TCSimulationSetup& sheet_;
  QTabWidget* tabs_ = nullptr;
  std::vector<Tab> pages_;
  bool syncing_ = false;
  // The edit whose value the page refused when it was left; cleared by a
  // later accepted leave.
  QPointer<QLineEdit> refusedEdit_;
  int shownTab_ = 0;
};
