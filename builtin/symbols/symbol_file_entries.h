#pragma once
// Entries that no drawing builder draws (the 7-, 8- and 14-pin op-amps,
// the Schmitt trigger, the T-line, the 17- to 20-pin blocks) are shaped by
// the symbol files shipped in the System folder: at start-up each such
// entry with a name takes the symbol of that name from the symbol file the
// table names for it (its pins, drawing, labels and model), so that it
// places as any drawn entry does. The entry keeps its own object kind,
// name, table file, schematic path and model library; a symbol file that
// is missing or lacks the symbol leaves the entry as it was.

class TCVelmoranthDataBase;

namespace vel::builtin {

// Runs after the drawings are built and scaled: symbol files hold page
// units. Answers how many entries took a symbol.
int TakeUndrawnEntriesFromSymbolFiles(TCVelmoranthDataBase& library);

}  // namespace vel::builtin
