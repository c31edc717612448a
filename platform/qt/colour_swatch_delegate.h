#pragma once
// Draws a colour list's rows as swatches: each row's text names its colour
// ("#RRGGBB") and the row is filled with it, inset so the selection shows
// around it. A row whose text is no colour is drawn as text.

#include <QStyledItemDelegate>

namespace vel {

class ColourSwatchDelegate final : public QStyledItemDelegate {
 public:
  static constexpr int kRowHeight = 20;
  static constexpr int kInset = 2;

  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vel
