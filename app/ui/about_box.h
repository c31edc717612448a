#pragma once
// The About box: the product, its version, who makes it and how to reach
// them, from the maker texts. Controls carry the ids of the box's template
// in their object names ("static_1572", "link_1484", "link_1485").

#include <QDialog>

class QLabel;

class CAboutDlg final : public QDialog {
 public:
  static constexpr int kTemplateId = 228;
  static constexpr int kSupplier = 1572;
  static constexpr int kWebLink = 1484;
  static constexpr int kEmailLink = 1485;

  explicit CAboutDlg(QWidget* parent = nullptr);

  QLabel* Control(int id) const;
};
