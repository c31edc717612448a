/*
 * Builds the model search dialog and carries its button presses to the logic object. Find hands
 * over the typed text and refills the combo from the hits; Place passes the combo's row back and
 * closes the dialog only when the logic agrees. The runner shows the dialog modally and puts the
 * earlier runner back when it goes.
 */
#include "libraries/ui/find_model_dialog_widget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "platform/qt/dialog_context_help.h"

FindModelDialogWidget::FindModelDialogWidget(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Find Model");
  // Every widget below is handed to the dialog's layouts, which own them.
  auto form = std::make_unique<QFormLayout>();
  findEdit_ = new QLineEdit(this);
  models_ = new QComboBox(this);
  form->addRow("Find Model:", findEdit_);
  form->addRow("Models:", models_);
  auto buttons = std::make_unique<QHBoxLayout>();
  auto* find = new QPushButton("Find", this);
  auto* place = new QPushButton("Place", this);
  auto* cancel = new QPushButton("Cancel", this);
  buttons->addWidget(find);
  buttons->addWidget(place);
  buttons->addWidget(cancel);
  form->addRow(buttons.release());
  setLayout(form.release());
  // Enter ends the dialog as OK does; the buttons act only when pressed.
  for (QPushButton* button : {find, place, cancel}) button->setAutoDefault(false);
  connect(findEdit_, &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(find, &QPushButton::clicked, this, [this] { Find(); });
  connect(place, &QPushButton::clicked, this, [this] { Place(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The activated signal comes from the user's choice alone, so refilling the combo in ShowHits
  // does not call SelectHit.
  connect(models_, &QComboBox::activated, this, [this](int index) { logic_.SelectHit(index); });
  vel::InstallDialogHelp(*this, kTemplateId);
  ShowHits();
}

QString FindModelDialogWidget::FindText() const { return findEdit_->text(); }

void FindModelDialogWidget::ShowHits() {
  models_->clear();
  for (const std::string& name : logic_.ComboItems()) models_->addItem(QString::fromStdString(name));
  // Without hits the combo turns editable, so that it can show the logic's text, which is none of
  // its rows.
  if (logic_.ComboItems().empty()) {
    models_->setEditable(true);
    models_->setEditText(QString::fromStdString(logic_.ComboText()));
  } else {
    models_->setEditable(false);
    models_->setCurrentIndex(0);
  }
}

void FindModelDialogWidget::Find() {
  logic_.Find(findEdit_->text().toStdString());
  ShowHits();
}

void FindModelDialogWidget::Place() {
  // An empty combo passes -1 here; a refusal leaves the dialog open.
  if (logic_.Place(models_->currentIndex())) accept();
}

QtFindModelDialogRunner::QtFindModelDialogRunner(QWidget* parent)
    : parent_(parent), previous_(RegisterFindModelDialogRunner(this)) {}

QtFindModelDialogRunner::~QtFindModelDialogRunner() { RegisterFindModelDialogRunner(previous_); }

bool QtFindModelDialogRunner::Run(std::string& findText) {
  FindModelDialogWidget dialog(parent_);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // The text is handed back after Cancel too; Enter in the edit and a successful Place both answer
  // true.
  findText = dialog.FindText().toStdString();
  return ok;
}
