#pragma once
// The sheets' list: a report-style list whose page learns of every row the
// user chooses. The Qt sheet host tells a page of a click in a list; a row
// chosen with the keyboard (arrows, page keys, Home, End, a typed letter)
// is told the same way, so that a button acting on "the selected entry"
// acts on the row the user sees selected, not on the one clicked last.

#include <QTreeWidget>

namespace vel {

class PageListWidget final : public QTreeWidget {
 public:
  explicit PageListWidget(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vel
