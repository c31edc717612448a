#pragma once
// The window of the log pane: a plain text view that shows the pane's lines,
// oldest first, at most the pane's capacity of them. Lines that arrive
// during a long report (a whole engine log) are gathered and shown together
// once the event loop turns, so the view never redraws per line.

#include <QPlainTextEdit>
#include <deque>
#include <string_view>

#include "app/reports/general_reports_tab.h"

class QDockWidget;
class QMainWindow;

class ReportsPaneWidget final : public QPlainTextEdit, public ReportsDisplay {
 public:
  // Attaches itself to `pane`, which must outlive it, and shows its lines.
  explicit ReportsPaneWidget(TCGeneralReportsTab& pane, QWidget* parent = nullptr);
  ~ReportsPaneWidget() override;
  ReportsPaneWidget(const ReportsPaneWidget&) = delete;
  ReportsPaneWidget& operator=(const ReportsPaneWidget&) = delete;

  void ClearLines(int capacity) override;
  void AppendLine(std::string_view line) override;

  // Shows the gathered lines now and scrolls to the newest.
  void ShowPendingLines();

 private:
  TCGeneralReportsTab& pane_;
  std::deque<QString> pending_;
  int capacity_ = TCGeneralReportsTab::kInitialCapacity;
  bool hasLines_ = false;
  bool showScheduled_ = false;
};

// Creates the "Reports" pane at the bottom of `window`, shows `pane` in it
// and makes the pane ready (which starts it with the welcome text). The
// window owns the dock.
QDockWidget* DockReportsPane(QMainWindow& window, TCGeneralReportsTab& pane);
