/*
 * Gathers report lines in a queue and writes them to the text view in one go. AppendLine() fills
 * pending_ and starts one zero-delay timer; ShowPendingLines() empties the queue and lets the next
 * line start another. ClearLines() sets the capacity that limits both the queue and the document.
 */
#include "app/ui/reports_pane_widget.h"

#include <QDockWidget>
#include <QFontDatabase>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <memory>

ReportsPaneWidget::ReportsPaneWidget(TCGeneralReportsTab& pane, QWidget* parent)
    : QPlainTextEdit(parent), pane_(pane) {
  setObjectName("ReportsPane");
  // Engine logs line up in columns; long lines scroll rather than wrap.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane_.AttachDisplay(this);
}

ReportsPaneWidget::~ReportsPaneWidget() { pane_.AttachDisplay(nullptr); }

void ReportsPaneWidget::ClearLines(int capacity) {
  capacity_ = capacity;
  // A timer already started then finds an empty queue and returns.
  pending_.clear();
  hasLines_ = false;
  clear();
  // The document drops its oldest lines itself beyond the capacity.
  setMaximumBlockCount(capacity);
}

void ReportsPaneWidget::AppendLine(std::string_view line) {
  pending_.push_back(QString::fromUtf8(line.data(), qsizetype(line.size())));
  // With a capacity of 3, the first of four waiting lines is dropped unshown.
  if (int(pending_.size()) > capacity_) pending_.pop_front();
  if (!showScheduled_) {
    showScheduled_ = true;
    // Tied to this widget, so the call is dropped if the widget goes first.
    QTimer::singleShot(0, this, [this] { ShowPendingLines(); });
  }
}

void ReportsPaneWidget::ShowPendingLines() {
  showScheduled_ = false;
  if (pending_.empty()) return;
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  for (const QString& line : pending_) {
    // A cleared document already has one empty block, which the first line fills.
    if (hasLines_) cursor.insertBlock();
    cursor.insertText(line);
    hasLines_ = true;
  }
  cursor.endEditBlock();
  pending_.clear();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QDockWidget* DockReportsPane(QMainWindow& window, TCGeneralReportsTab& pane) {
  auto dock = std::make_unique<QDockWidget>("Reports", &window);
  dock->setObjectName("ReportsDock");
  dock->setWidget(std::make_unique<ReportsPaneWidget>(pane, dock.get()).release());
  window.addDockWidget(Qt::BottomDockWidgetArea, dock.get());
  pane.MakeReady();
  return dock.release();
}
