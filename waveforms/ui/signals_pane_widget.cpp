/*
 * Shows signal names as a flat list and passes clicks to the pane's view, which reads the
 * selection back through SelectedTexts. The widget owns both the pane's document and its view.
 */
#include "waveforms/ui/signals_pane_widget.h"

#include <QHeaderView>

SignalsPaneWidget::SignalsPaneWidget(TCSignalsTreeView::ActiveWaveformDocument active, QWidget* parent)
    : QTreeWidget(parent), view_(*this, std::move(active)) {
  // The document keeps a pointer to the view, so view_ is declared first and destroyed last.
  doc_.SetView(&view_);
  setObjectName("SignalsPane");
  setColumnCount(1);
  setHeaderLabels({QString()});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  QObject::connect(this, &QTreeWidget::itemClicked, this, [this] { view_.OnClick(); });
}

void SignalsPaneWidget::DeleteAll() {
  clear();
  setHeaderLabels({QString()});
}

void SignalsPaneWidget::InsertColumn(std::string_view title, int width) {
  // There is one column only, so a second call replaces the title.
  setHeaderLabels({QString::fromUtf8(title.data(), qsizetype(title.size()))});
  setColumnWidth(0, width);
}

void SignalsPaneWidget::InsertItem(std::string_view text) {
  // The list owns the item from here on.
  auto* item = new QTreeWidgetItem(this);
  item->setText(0, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

std::vector<std::string> SignalsPaneWidget::SelectedTexts() const {
  std::vector<std::string> texts;
  texts.reserve(32);
  // Walking the rows gives the names in list order, not in the order they were clicked.
  for (int i = 0; i < topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = topLevelItem(i);
    if (item->isSelected()) texts.push_back(item->text(0).toStdString());
  }
  return texts;
}
