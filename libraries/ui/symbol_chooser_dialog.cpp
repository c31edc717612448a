/*
 * Lets the user pick a symbol file and then one of its symbols, and reports the choice through a
 * callable sheet. The chooser object holds the current choice; the combo boxes and the description
 * mirror it and send the user's picks back. Each run of the sheet builds a new dialog, and the
 * caller's record is filled only after the dialog was accepted.
 */
#include "libraries/ui/symbol_chooser_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

SymbolChooserDialog::SymbolChooserDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Velmoranth");
  // The widgets go to the dialog's layout, which owns them.
  auto form = std::make_unique<QFormLayout>();
  files_ = new QComboBox(this);
  symbols_ = new QComboBox(this);
  description_ = new QLabel(this);
  form->addRow("Symbol Files", files_);
  form->addRow("Symbols", symbols_);
  form->addRow("Description:", description_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* place = buttons->addButton("Place Symbol", QDialogButtonBox::ActionRole);
  form->addRow(buttons);
  setLayout(form.release());
  // The lists are filled from the chooser's own current file and symbol, so the dialog opens on a
  // choice already in step with it.
  for (const std::string& title : chooser_.FileTitles()) files_->addItem(QString::fromStdString(title));
  files_->setCurrentIndex(chooser_.CurrentFile());
  FillSymbols();
  // The activated signal comes from user picks, not from setCurrentIndex, so refilling a list does
  // not call back into the chooser.
  connect(files_, &QComboBox::activated, this, [this](int index) {
    chooser_.ChooseFile(index);
    FillSymbols();
  });
  connect(symbols_, &QComboBox::activated, this, [this](int index) {
    chooser_.ChooseSymbol(index);
    description_->setText(QString::fromStdString(chooser_.Description()));
  });
  // The answer is set before accept() ends exec(). Cancel leaves answer_ at its initial kCancel.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    answer_ = SymbolSheetAnswer::kOk;
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A button with ActionRole does not raise the box's accepted signal, so it needs its own
  // connection.
  connect(place, &QPushButton::clicked, this, [this] { PlaceSymbol(); });
}

// Must run after the chooser's file changes, since the names, current symbol and description are
// all read from it.
void SymbolChooserDialog::FillSymbols() {
  symbols_->clear();
  for (const std::string& name : chooser_.SymbolNames()) symbols_->addItem(QString::fromStdString(name));
  symbols_->setCurrentIndex(chooser_.CurrentSymbol());
  description_->setText(QString::fromStdString(chooser_.Description()));
}

void SymbolChooserDialog::PlaceSymbol() {
  answer_ = SymbolSheetAnswer::kPlaceSymbol;
  accept();
}

SymbolLibrarySheet MakeSymbolChooserSheet(QWidget* parent) {
  // If the parent is destroyed while the sheet function is still held, this pointer turns null and
  // the dialog opens without a parent.
  QPointer<QWidget> owner(parent);
  return [owner](TCComponentDataBaseData& selection) {
    SymbolChooserDialog dialog(owner.data());
    if (dialog.exec() != QDialog::Accepted) return SymbolSheetAnswer::kCancel;
    // A choice that cannot be put into the record is answered like a cancelled dialog.
    if (!dialog.Chooser().FillSelection(selection)) return SymbolSheetAnswer::kCancel;
    return dialog.Answer();
  };
}
