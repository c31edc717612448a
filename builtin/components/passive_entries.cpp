// Resistors, capacitors and the inductor, the variable resistor, and the
// parts modelled by subcircuits (varistor, thermistor, fuse, cored
// inductor). The plain passives show their value and carry only their
// temperature coefficients (and initial condition) as model parameters;
// the integrated variants carry sheet values instead.

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

// Short names keep the flag columns narrow. Keep is a third state beside Off and On, for a cell
// that says nothing about its flag: the "1k" row of entry 35 turns the label on and read-only off,
// while the W row below it leaves both as they stand.
constexpr Flag K = Flag::Keep, Off = Flag::Off, On = Flag::On;

// clang-format off
constexpr EntryRow kEntries[] = {
  // index letter comp model entry keyword  model label 1                  labels sync values
  {35,    "R",   4,   0,    0,    "MODEL",  "R",  "Resistor",              11,    0,   0},
  {36,    "R",   17,  0,    0,    "MODEL",  "R",  "ICResistor",            11,    1,   1},
  {37,    "C",   5,   0,    0,    "MODEL",  "C",  "Capacitor",             12,    0,   0},
  {38,    "C",   38,  0,    0,    "MODEL",  "C",  "ICCapacitor",           12,    1,   kKeep},
  {39,    "L",   6,   0,    0,    "MODEL",  "L",  "Inductor",              9,     0,   0},
  {81,    "A",   36,  0,    0,    "MODEL",  "R",  "VariableResistor",      8,     1,   0},
  {151,   "X",   20,  1,    1,    "MODEL",  "X",  "Varistor",              4,     0,   1},
  {152,   "X",   20,  0,    1,    "MODEL",  "X",  "Thermistor",            4,     0,   1},
  {153,   "X",   20,  0,    1,    "MODEL",  "X",  "Fuse",                  4,     0,   1},
  {155,   "X",   20,  1,    1,    "MODEL",  "X",  "InductorIronCoreModel", kKeep, 0,   kKeep},
};

// Label 2 is the value and label 3 the designator; the layout pass places them by those indexes
// for entries 35, 37 and 39, so they can't be renumbered here alone. The integrated variants hide
// label 2 and show their last label instead. Its value is typed, not computed, but agrees with the
// cells above it: for entry 36, 10u / 1u gives ten squares at 100 each, so 1k; for entry 38, 1m
// times 100u times 100u gives 10p. After a change to one of these the shown result has to be
// changed by hand.
constexpr LabelRow kLabels[] = {
  // entry label name        text                        value   shown read-only
  {35,  2,  nullptr,     "1k",                       nullptr, On,  Off},
  {35,  3,  nullptr,     "R?",                       nullptr, On,  K},
  {35,  5,  "W",         nullptr,                    nullptr, K,   K},
  {35,  6,  "L",         nullptr,                    nullptr, K,   K},
  {35,  7,  "TC1",       nullptr,                    nullptr, K,   K},
  {35,  8,  "TC2",       nullptr,                    nullptr, K,   K},
  {35,  10, "R",         nullptr,                    nullptr, K,   K},
  {36,  2,  nullptr,     "ICResistor",               nullptr, Off, K},
  {36,  3,  nullptr,     "R?",                       nullptr, On,  K},
  {36,  4,  "R/Sq",      nullptr,                    "100",   K,   K},
  {36,  5,  "W",         nullptr,                    "1u",    K,   K},
  {36,  6,  "L",         nullptr,                    "10u",   K,   K},
  {36,  7,  "TC1",       nullptr,                    nullptr, K,   K},
  {36,  8,  "TC2",       nullptr,                    nullptr, K,   K},
  {36,  10, "R",         nullptr,                    "1k",    On,  K},
  {37,  2,  nullptr,     "1n",                       nullptr, On,  Off},
  {37,  3,  nullptr,     "C?",                       nullptr, On,  K},
  {37,  5,  "W",         nullptr,                    nullptr, K,   K},
  {37,  6,  "L",         nullptr,                    nullptr, K,   K},
  {37,  7,  "IC",        nullptr,                    nullptr, K,   K},
  {37,  8,  "TC1",       nullptr,                    nullptr, K,   K},
  {37,  9,  "TC2",       nullptr,                    nullptr, K,   K},
  {38,  2,  nullptr,     "ICCapacitor",              nullptr, Off, K},
  {38,  3,  nullptr,     "C?",                       nullptr, On,  K},
  {38,  4,  "F/Sq.M",    nullptr,                    "1m",    K,   K},
  {38,  5,  "W",         nullptr,                    "100u",  K,   K},
  {38,  6,  "L",         nullptr,                    "100u",  K,   K},
  {38,  7,  "IC",        nullptr,                    nullptr, K,   K},
  {38,  8,  "TC1",       nullptr,                    nullptr, K,   K},
  {38,  9,  "TC2",       nullptr,                    nullptr, K,   K},
  {38,  11, "C",         nullptr,                    "10p",   On,  K},
  {39,  2,  nullptr,     "1u",                       nullptr, On,  Off},
  {39,  3,  nullptr,     "L?",                       nullptr, On,  K},
  {39,  4,  "Al",        nullptr,                    nullptr, K,   K},
  {39,  5,  "IC",        nullptr,                    nullptr, K,   K},
  {39,  6,  "N",         nullptr,                    nullptr, K,   K},
  {39,  7,  "TC1",       nullptr,                    nullptr, K,   K},
  {39,  8,  "TC2",       nullptr,                    nullptr, K,   K},
  {81,  2,  nullptr,     "1k",                       nullptr, Off, Off},
  {81,  3,  nullptr,     "A?",                       nullptr, On,  K},
  {81,  4,  "R",         nullptr,                    nullptr, On,  K},
  {81,  5,  "Rot.",      nullptr,                    nullptr, On,  K},
  {81,  6,  "FALSE",     nullptr,                    nullptr, K,   K},
  {81,  7,  "1",         nullptr,                    nullptr, K,   K},
  {151, 2,  nullptr,     "Varistor",                 nullptr, On,  Off},
  {151, 3,  nullptr,     "X?",                       nullptr, On,  K},
  {152, 2,  nullptr,     "Thermistor",               nullptr, On,  Off},
  {152, 3,  nullptr,     "X?",                       nullptr, On,  K},
  {153, 2,  nullptr,     "Fuse",                     nullptr, Off, Off},
  {153, 3,  nullptr,     "X?",                       nullptr, On,  K},
  {155, 2,  nullptr,     "InductorIronCoreModel_XN", nullptr, Off, K},
  {155, 3,  nullptr,     "X?",                       nullptr, On,  K},
};

// There is no pin index column, so an entry's rows stand together in the order of their numbers. A
// name doesn't follow from a number: the two-pin parts have "+" as pin 1, while entry 81 begins
// with "-" and ends with "+", with "o" between them. Voltage and current begin as a question mark
// with the unit, and the net is empty, since a definition has no results or wiring yet.
constexpr PinRow kPins[] = {
  // entry name number type voltage current net net shown
  {35,  "+", "1", 0, "?V", "?A", "", K}, {35,  "-", "2", 0, "?V", "?A", "", K},
  {36,  "+", "1", 1, "?V", "?A", "", K}, {36,  "-", "2", 0, "?V", "?A", "", K},
  {37,  "+", "1", 0, "?V", "?A", "", K}, {37,  "-", "2", 0, "?V", "?A", "", K},
  {38,  "+", "1", 0, "?V", "?A", "", K}, {38,  "-", "2", 0, "?V", "?A", "", K},
  {39,  "+", "1", 0, "?V", "?A", "", K}, {39,  "-", "2", 0, "?V", "?A", "", K},
  {81,  "-", "1", 0, "?V", "?A", "", K}, {81,  "o", "2", 0, "?V", "?A", "", K},
  {81,  "+", "3", 0, "?V", "?A", "", K},
  {151, "+", "1", 0, "?V", "?A", "", K}, {151, "-", "2", 0, "?V", "?A", "", K},
  {152, "+", "1", 0, "?V", "?A", "", K}, {152, "-", "2", 0, "?V", "?A", "", K},
  {153, "+", "1", 0, "?V", "?A", "", K}, {153, "-", "2", 0, "?V", "?A", "", K},
  {155, "+", "1", 0, "?V", "?A", "", K}, {155, "-", "2", 0, "?V", "?A", "", K},
};

// Values are plain numbers without unit suffixes, so the 1000 for r is the "1k" text of entry 81.
// Zero for TC1 and TC2 makes the usual SPICE temperature factor 1, so the nominal value holds at
// every temperature. The entries with letter X have no rows here. These numbers and the label
// values are separate literals, so both places need a look when one is edited.
constexpr ParameterRow kParameters[] = {
  {35, "TC1", 0}, {35, "TC2", 0},
  {36, "TC1", 0}, {36, "TC2", 0}, {36, "W", 10e-6}, {36, "L", 1e-6}, {36, "RSH", 100},
  {37, "IC", 0}, {37, "TC1", 0}, {37, "TC2", 0},
  {38, "IC", 0}, {38, "TC1", 0}, {38, "TC2", 0}, {38, "W", 10e-6}, {38, "L", 10e-6},
  {38, "CJ", 1e-15},
  {39, "IC", 0}, {39, "TC1", 0}, {39, "TC2", 0},
  {81, "r", 1000}, {81, "position", 0}, {81, "log", 0}, {81, "log_multiplier", 1},
};
// clang-format on

}  // namespace

// Fills ten entries, each chosen by the index in a row's first column and not by row position, so
// the gaps in the numbering do no harm. It has to run before the layout pass, which skips an entry
// that has no labels yet.
void DefinePassiveEntries(TCVelmoranthDataBase& library) {
  // The tables are matched to members by position. The fifth, for orientations, is left out and
  // stays at its default, so these parts get no starting turn or mirroring from this call.
  ApplyEntryRows(library, {kEntries, kLabels, kPins, kParameters});
}

}  // namespace vel::builtin
