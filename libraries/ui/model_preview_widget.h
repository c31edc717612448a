#pragma once
// The "Model" preview's text box: the model's text, editable; its pop-up
// menu holds the edit rows, Find, Find Next and Replace, "Save Changes" and
// "Refresh". Keys typed here stay here (the window's shortcuts do not take
// them while it has focus); the menu's keys work while it has the focus.

#include <QPlainTextEdit>
#include <memory>

#include "platform/text_search.h"

class QMenu;
class TCModelPreview;

class ModelPreviewWidget final : public QPlainTextEdit {
 public:
  ModelPreviewWidget(TCModelPreview& preview, QWidget* parent);
  // The preview's text shown afresh.
  void ShowPreviewText();
  void SaveChanges();
  void RefreshFromLibrary();
  // The pop-up menu as the box shows it, its rows enabled for the box's
  // state.
  std::unique_ptr<QMenu> MakeContextMenu();
  void Find() { search_.Find(SearchBox()); }
  void FindNext() { search_.FindNext(SearchBox()); }
  void Replace() { search_.Replace(SearchBox()); }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TCTextSearch::Box SearchBox();
  bool FindInBox(const std::string& text);
  int ReplaceInBox(const std::string& text, const std::string& with);

  TCModelPreview& preview_;
  TCTextSearch search_;
};
