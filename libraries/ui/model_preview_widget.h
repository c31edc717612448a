#pragma once
// The "Model" preview's text box: the model's text, editable; its pop-up
// menu adds "Save Changes" and "Refresh" to the edit rows. Keys typed here
// stay here (the window's shortcuts do not take them while it has focus).

#include <QPlainTextEdit>

class TCModelPreview;

class ModelPreviewWidget final : public QPlainTextEdit {
 public:
  ModelPreviewWidget(TCModelPreview& preview, QWidget* parent);
  // The preview's text shown afresh.
  void ShowPreviewText();
  void SaveChanges();
  void RefreshFromLibrary();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  TCModelPreview& preview_;
};
