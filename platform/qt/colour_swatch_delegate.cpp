/*
 * Draws a swatch row in two layers, the style's own item drawing first and a solid rectangle over
 * it, and fixes the height of the rows.
 */
#include "platform/qt/colour_swatch_delegate.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QStyle>

namespace vel {

void ColourSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QColor colour = QColor::fromString(index.data(Qt::DisplayRole).toString());
  // Named colours such as "red" parse as well as "#RRGGBB".
  if (!colour.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The row's background and selection first, without its text.
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  // The text is cleared after initStyleOption, which fills it in from the model.
  background.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
  // A row 20 pixels high gets a fill 16 high.
  painter->fillRect(option.rect.adjusted(kInset, kInset, -kInset, -kInset), colour);
}

QSize ColourSwatchDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(kRowHeight);
  return size;
}

}  // namespace vel
