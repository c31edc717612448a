#pragma once
// Entries that no drawing builder draws (the 7-, 8- and 14-pin op-amps,
// the Schmitt trigger, the T-line, the optocoupler, the Darlingtons, the
// code-model device, the RC line, the 17- to 20-pin blocks) are shaped by
// the symbol files shipped in the System folder: at start-up each such
// entry takes the symbol of its source (below) from its symbol file (its
// pins, drawing, labels and model), so that it
// places as any drawn entry does. The entry keeps its own object kind,
// name, table file, schematic path and model library; a symbol file that
// is missing or lacks the symbol leaves the entry as it was.

#include <string>

class TCVelmoranthDataBase;

namespace vel::builtin {

// Where an undrawn entry's symbol ships: the file the table names and the
// entry's own name, or, for the parts the table names no file for (the
// optocoupler, the Darlingtons, the code-model device) or that have no
// name to find a symbol by (the code-model device, the RC line), the file
// and name their symbols ship under. Empty names where there is none.
struct UndrawnSymbolSource {
  std::string file;
  std::string symbolName;
};
UndrawnSymbolSource SymbolSourceOfEntry(const TCVelmoranthDataBase& library, int entry);

// Runs after the drawings are built and scaled: symbol files hold page
// units. Answers how many entries took a symbol.
int TakeUndrawnEntriesFromSymbolFiles(TCVelmoranthDataBase& library);

}  // namespace vel::builtin
