#pragma once
// The "Find Model" dialog: "Find Model:" edit, "Models:" combo of the hits,
// "Find", "Place" and "Cancel". Its logic is TCFindModelDlg; the runner
// below shows it for the "Find Model..." command.

#include <QDialog>

#include "libraries/panes/find_model_dialog.h"

class QComboBox;
class QLineEdit;

class FindModelDialogWidget final : public QDialog {
 public:
  static constexpr int kTemplateId = 308;
  explicit FindModelDialogWidget(QWidget* parent);

  QString FindText() const;
  QLineEdit& FindEdit() { return *findEdit_; }
  QComboBox& Models() { return *models_; }
  void Find();
  void Place();

 private:
  void ShowHits();

  TCFindModelDlg logic_;
  QLineEdit* findEdit_ = nullptr;  // owned by the dialog
  QComboBox* models_ = nullptr;    // owned by the dialog
};

// Registers itself as the program's runner for its lifetime.
class QtFindModelDialogRunner final : public FindModelDialogRunner {
 public:
  explicit QtFindModelDialogRunner(QWidget* parent);
  ~QtFindModelDialogRunner() override;
  QtFindModelDialogRunner(const QtFindModelDialogRunner&) = delete;
  QtFindModelDialogRunner& operator=(const QtFindModelDialogRunner&) = delete;
  bool Run(std::string& findText) override;

 private:
  QWidget* parent_;
  FindModelDialogRunner* previous_;
};
