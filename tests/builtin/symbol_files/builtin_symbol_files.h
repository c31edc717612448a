#pragma once
// The symbol files the built-in table names (System/*.qvm) and the block
// schematics its generic blocks stand for (Default/<N>PinBlock.qvs), made
// from the table as it stands after the start-up drawings: a drawn entry
// is its own symbol; an entry no builder draws gets a block symbol laid
// out by the library's own block layout, with the pins, labels and model
// it places with. The tool writes them into the shipped data folder; the
// tests rebuild the symbols and compare.

#include <map>
#include <string>
#include <vector>

#include "schematic/records/schematic_object_data.h"

namespace vel::testing {

// The entries this tool draws because no builder does.
const std::vector<int>& UndrawnEntriesWithSymbols();

// Every symbol file name of the table and its symbols in entry order.
// Needs the built-in table defined, named and drawn.
std::map<std::string, std::vector<TCSchematicObjectData>> BuiltinSymbolFiles();

// The symbol files into `dataFolder`/System, the list file naming them
// into `dataFolder`/Default; false when a file could not be written.
bool WriteBuiltinSymbolFiles(const std::string& dataFolder);
// Default/<N>PinBlock.qvs for every block that has pins: a schematic with
// one subcircuit connector per pin of the block. Needs a schematic
// template and the schematic file steps.
bool WriteBlockSchematics(const std::string& dataFolder);
// Opens every schematic of `dataFolder`/Examples and saves it again naming
// no folder of this machine, its title block naming its own file and
// without a ground that meets nothing; false when one could not be read or
// saved.
bool StoreExamplesAsShipped(const std::string& dataFolder);

}  // namespace vel::testing
