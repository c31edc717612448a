#pragma once
// The definitions of the built-in table: the code that fills the library
// object's 183 entries, their device letters, the scale factor and the
// device quantity table at every start. The entries' own values are the
// family tables (drawing_entries.cpp, source_entries.cpp,
// passive_entries.cpp, semiconductor_entries.cpp, behavioural_entries.cpp);
// this file holds the order they run in and the defaults every entry gets.
//
// Nothing in the schematic core calls these: start-up does
// (builtin_startup.h), and tests that want a defined table.

class TCVelmoranthDataBase;

namespace vel::builtin {

// Fills the table in its fixed order: scale factor, default file names,
// common defaults, generic block defaults, the family tables, the
// transistor and amplifier routines (ending with the label layout pass),
// PCB value texts, sources out of PCB netlists, the quantity table.
void DefineBuiltinComponents(TCVelmoranthDataBase& library);

// The four-terminal transistors, the thyristor-type parts and the 3-pin
// block; then, in this order, the controlled sources (with the
// transmission line, switches, dual-gate MOSFETs and transformers) and the
// function blocks and tubes (with the 4- and 5-pin blocks), which end with
// the analog AND, NAND and OR gates and the other gates.
void DefineBuiltinTransistors(TCVelmoranthDataBase& library);
void DefineBuiltinControlledSources(TCVelmoranthDataBase& library);
void DefineBuiltinFunctionsAndTubes(TCVelmoranthDataBase& library);
void DefineAnalogAndOrGates(TCVelmoranthDataBase& library);
void DefineBuiltinGates(TCVelmoranthDataBase& library);

// The generic blocks of 11 to 16 pins, after those of 6 to 10; then the
// amplifiers; the amplifier routine is the last definition routine and
// ends with the label layout pass over the whole table.
void DefineBuiltinBlocks6To10(TCVelmoranthDataBase& library);
void DefineBuiltinBlocks11To16(TCVelmoranthDataBase& library);
void DefineBuiltinAmplifiers(TCVelmoranthDataBase& library);

// The family tables, each applied by one routine.
void DefineDrawingEntries(TCVelmoranthDataBase& library);
void DefineSourceEntries(TCVelmoranthDataBase& library);
void DefinePassiveEntries(TCVelmoranthDataBase& library);
void DefineSemiconductorEntries(TCVelmoranthDataBase& library);
void DefineBehaviouralEntries(TCVelmoranthDataBase& library);

// Every entry's model name from its label 1 and default label anchors from
// its size and the library's scale factor as it stands; then the graph
// box, the passives' value and designator anchors and the title block.
void RunLabelLayoutPass(TCVelmoranthDataBase& library);

// The device quantity table: 38 rows, rows 24 to 35 from the sources'
// model types as they stand.
void BuildDeviceQuantityTable(TCVelmoranthDataBase& library);

// Entry names, model libraries and their folders, Device Type labels.
// Needs the definitions and the library folder.
void SetBuiltinNames(TCVelmoranthDataBase& library);

}  // namespace vel::builtin
