#pragma once
// The symbol library sheet as far as choosing goes: "Symbol Files" and
// "Symbols" combos, the description, "Place Symbol", OK and Cancel. Its
// runner is what "Component &Library..." and the model tree's symbol choice
// call.

#include <QDialog>

#include "libraries/panes/symbol_chooser.h"
#include "libraries/symbol_library_sheet_link.h"

class QComboBox;
class QLabel;

class SymbolChooserDialog final : public QDialog {
 public:
  explicit SymbolChooserDialog(QWidget* parent);

  QComboBox& Files() { return *files_; }
  QComboBox& Symbols() { return *symbols_; }
  // OK or "Place Symbol" pressed, or Cancel.
  SymbolSheetAnswer Answer() const { return answer_; }
  const TCSymbolChooser& Chooser() const { return chooser_; }
  void PlaceSymbol();

 private:
  void FillSymbols();

  TCSymbolChooser chooser_;
  QComboBox* files_ = nullptr;    // owned by the dialog
  QComboBox* symbols_ = nullptr;  // owned by the dialog
  QLabel* description_ = nullptr; // owned by the dialog
  SymbolSheetAnswer answer_ = SymbolSheetAnswer::kCancel;
};

// The sheet function registered for the program: the dialog on `parent`.
SymbolLibrarySheet MakeSymbolChooserSheet(QWidget* parent);
