#pragma once
// The choosing part of the symbol library sheet: a symbol file and a symbol
// of it, remembered in the symbol database as the sheet's current ones, and
// the selection record the callers read. The sheet's editing buttons are
// not part of it.

#include <string>
#include <vector>

#include "libraries/component_data_base_data.h"

class TCSymbolChooser {
 public:
  // Starts on the database's current file and that file's current symbol
  // (the first of each when those are out of range).
  TCSymbolChooser();

  std::vector<std::string> FileTitles() const;
  std::vector<std::string> SymbolNames() const;
  int CurrentFile() const { return file_; }
  int CurrentSymbol() const { return symbol_; }
  // Out-of-range choices are refused (false).
  bool ChooseFile(int fileIndex);
  bool ChooseSymbol(int symbolIndex);
  // The description (the fourth text) of the current symbol, "" without
  // one.
  std::string Description() const;
  // The selection record of the current choice (by indices and by names);
  // false when there is no symbol to choose.
  bool FillSelection(TCComponentDataBaseData& selection) const;

 private:
  int file_ = 0;
  int symbol_ = 0;
};
