/*
 * Chooses a symbol file and a symbol by index and writes each accepted choice back to the symbol
 * database, which thereby remembers it for the next chooser. Choosing a file also settles on one
 * of its symbols. Records are looked up by index on each call and not kept as pointers, so the
 * reading methods come back empty or false when the entry is not there.
 */
#include "libraries/panes/symbol_chooser.h"

#include "libraries/velmoranth_data_base.h"

TCSymbolChooser::TCSymbolChooser() {
  TCSymbolDataBase& symbols = GetVelmoranthDataBase().symbolDataBase;
  // With no files at all both attempts are refused and the indices stay at 0, which FillSelection
  // then reports as false.
  if (!ChooseFile(symbols.selectedFileIndex)) ChooseFile(0);
}

std::vector<std::string> TCSymbolChooser::FileTitles() const {
  std::vector<std::string> titles;
  for (const TCSymbolDataBaseData& file : GetVelmoranthDataBase().symbolDataBase.files) {
    titles.push_back(file.displayName);
  }
  return titles;
}

// Names come in index order, so a row of this list can be passed to ChooseSymbol as it stands.
std::vector<std::string> TCSymbolChooser::SymbolNames() const {
  std::vector<std::string> names;
  const TCSymbolDataBaseData* file = GetVelmoranthDataBase().symbolDataBase.File(file_);
  if (file == nullptr) return names;
  for (const TCSchematicObjectData& symbol : file->symbols) names.push_back(symbol.symbol.symbolName);
  return names;
}

bool TCSymbolChooser::ChooseFile(int fileIndex) {
  TCSymbolDataBase& symbols = GetVelmoranthDataBase().symbolDataBase;
  TCSymbolDataBaseData* file = symbols.File(fileIndex);
  if (file == nullptr) return false;
  file_ = fileIndex;
  symbols.selectedFileIndex = fileIndex;
  // file_ has to be set by now, as ChooseSymbol looks in that file. In a file without symbols both
  // tries are refused and symbol_ keeps its old number, for which no symbol is found.
  if (!ChooseSymbol(file->selectedSymbolIndex)) ChooseSymbol(0);
  return true;
}

bool TCSymbolChooser::ChooseSymbol(int symbolIndex) {
  TCSymbolDataBaseData* file = GetVelmoranthDataBase().symbolDataBase.File(file_);
  if (file == nullptr || file->Symbol(symbolIndex) == nullptr) return false;
  symbol_ = symbolIndex;
  file->selectedSymbolIndex = symbolIndex;
  return true;
}

std::string TCSymbolChooser::Description() const {
  const TCSchematicObjectData* symbol = GetVelmoranthDataBase().Symbol(file_, symbol_);
  return symbol == nullptr ? std::string() : symbol->symbol.fourthText;
}

bool TCSymbolChooser::FillSelection(TCComponentDataBaseData& selection) const {
  const TCSymbolDataBaseData* file = GetVelmoranthDataBase().symbolDataBase.File(file_);
  const TCSchematicObjectData* symbol = file == nullptr ? nullptr : file->Symbol(symbol_);
  if (symbol == nullptr) return false;
  selection.useIndices = 1;
  selection.symbolFileIndex = file_;
  selection.symbolIndex = symbol_;
  selection.symbolName = symbol->symbol.symbolName;
  selection.symbolFile = file->fileName;
  selection.symbolFolder = file->folder;
  return true;
}
