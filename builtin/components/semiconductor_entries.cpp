// The discrete devices defined with the table itself: three diodes, the
// three-terminal bipolar, MOS, junction and GaAs field-effect transistors,
// the diac and the crystal. Pins are in SPICE node order; label 1 shows the
// default model name and label 2 the name as the netlist writes it.

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

// Two of the flag states are enough: a row here either shows a label or leaves it alone, and the
// read-only column is Keep throughout. K is for flag columns; the numeric columns of the entry
// table use kKeep for the same purpose, as for the crystal, whose label count is not set here.
constexpr Flag K = Flag::Keep, On = Flag::On;

// clang-format off
constexpr EntryRow kEntries[] = {
  // index letter comp model entry  keyword  model   label 1            labels sync   values
  {40,    "D",   1,   0,    0,     "MODEL", "D",    "D1N4148",          6,     kKeep, kKeep},
  {41,    "D",   1,   0,    0,     "MODEL", "D",    "ZenerGeneric",     6,     kKeep, kKeep},
  {42,    "D",   1,   0,    0,     "MODEL", "D",    "SchottkyGeneric",  6,     kKeep, kKeep},
  {43,    "QN",  2,   0,    0,     "MODEL", "NPN",  "Q2N3904",          9,     kKeep, kKeep},
  {44,    "QP",  2,   0,    0,     "MODEL", "PNP",  "Q2N3906",          9,     kKeep, kKeep},
  {47,    "MN",  3,   0,    0,     "MODEL", "NMOS", "BSim3_3nmos",      11,    kKeep, kKeep},
  {48,    "MP",  3,   0,    0,     "MODEL", "PMOS", "pmos",             11,    kKeep, kKeep},
  {51,    "JN",  39,  0,    0,     "MODEL", "NJF",  "U309",             11,    kKeep, kKeep},
  {52,    "JP",  39,  0,    0,     "MODEL", "PJF",  "pjfet",            11,    kKeep, kKeep},
  {55,    "Z",   40,  0,    0,     "MODEL", "NMF",  "ngasfet",          11,    kKeep, kKeep},
  {56,    "Z",   40,  0,    0,     "MODEL", "PMF",  "pgasfet",          11,    kKeep, kKeep},
  {89,    "X",   20,  1,    1,     nullptr, nullptr, "DiacGeneric",     6,     kKeep, kKeep},
  {116,   "X",   20,  1,    1,     nullptr, nullptr, "XTAL_XN",         kKeep, kKeep, kKeep},
};

// Label 1 is only switched on here, because its text stands in the label 1 column of the entry
// table. Label 2 has to be typed in full: ZenerGeneric becomes ZenerGeneric_XN, but Q2N3904, pmos
// and U309 stay as they are, so no rule adds the suffix. A label index must stay below the entry's
// label count: a diode has 6 labels and its last row is label 5, a bipolar has 9 and reaches label
// 8. Labels 2 and 3 of entry 40 are also placed by index in the layout pass, as are those of the
// plain passives.
constexpr LabelRow kLabels[] = {
  // entry label name        text                 value    shown read-only
  {40,  1,  nullptr,     nullptr,             nullptr, On, K},
  {40,  2,  nullptr,     "D1N4148_XN",        nullptr, K,  K},
  {40,  3,  nullptr,     "D?",                nullptr, On, K},
  {40,  4,  "M",         nullptr,             "1",     K,  K},
  {40,  5,  "BV",        nullptr,             "100",   K,  K},
  {41,  1,  nullptr,     nullptr,             nullptr, On, K},
  {41,  2,  nullptr,     "ZenerGeneric_XN",   nullptr, K,  K},
  {41,  3,  nullptr,     "D?",                nullptr, On, K},
  {41,  4,  "M",         nullptr,             "1",     K,  K},
  {41,  5,  "BV",        nullptr,             "100",   K,  K},
  {42,  1,  nullptr,     nullptr,             nullptr, On, K},
  {42,  2,  nullptr,     "SchottkyGeneric_XN", nullptr, K, K},
  {42,  3,  nullptr,     "D?",                nullptr, On, K},
  {42,  4,  "M",         nullptr,             "1",     K,  K},
  {42,  5,  "BV",        nullptr,             "20",    K,  K},
  {43,  1,  nullptr,     nullptr,             nullptr, On, K},
  {43,  2,  nullptr,     "Q2N3904",           nullptr, K,  K},
  {43,  3,  nullptr,     "Q?",                nullptr, On, K},
  {43,  4,  "M",         nullptr,             "1",     K,  K},
  {43,  5,  "Reserved",  nullptr,             nullptr, K,  K},
  {43,  8,  "Parameters", nullptr,            nullptr, K,  K},
  {44,  1,  nullptr,     nullptr,             nullptr, On, K},
  {44,  2,  nullptr,     "Q2N3906",           nullptr, K,  K},
  {44,  3,  nullptr,     "Q?",                nullptr, On, K},
  {44,  4,  "M",         nullptr,             "1",     K,  K},
  {44,  5,  "Reserved",  nullptr,             nullptr, K,  K},
  {44,  8,  "Parameters", nullptr,            nullptr, K,  K},
  {47,  1,  nullptr,     nullptr,             nullptr, On, K},
  {47,  2,  nullptr,     "BSim3_3nmos_XN",    nullptr, K,  K},
  {47,  3,  nullptr,     "M?",                nullptr, On, K},
  {47,  4,  "W",         nullptr,             "0",     K,  K},
  {47,  5,  "L",         nullptr,             "0",     K,  K},
  {47,  6,  "M",         nullptr,             "1",     K,  K},
  {47,  8,  "1(1u/1u)",  nullptr,             nullptr, K,  K},
  {48,  1,  nullptr,     nullptr,             nullptr, On, K},
  {48,  2,  nullptr,     "pmos",              nullptr, K,  K},
  {48,  3,  nullptr,     "M?",                nullptr, On, K},
  {48,  4,  "W",         nullptr,             "0",     K,  K},
  {48,  5,  "L",         nullptr,             "0",     K,  K},
  {48,  6,  "M",         nullptr,             "1",     K,  K},
  {48,  8,  nullptr,     nullptr,             "1",     K,  K},
  {51,  1,  nullptr,     nullptr,             nullptr, On, K},
  {51,  2,  nullptr,     "U309",              nullptr, K,  K},
  {51,  3,  nullptr,     "J?",                nullptr, On, K},
  {51,  4,  "A",         nullptr,             "1",     K,  K},
  {51,  5,  "L",         nullptr,             "0",     K,  K},
  {51,  6,  "M",         nullptr,             nullptr, K,  K},
  {51,  8,  "1(1u/1u)",  nullptr,             nullptr, K,  K},
  {52,  1,  nullptr,     nullptr,             nullptr, On, K},
  {52,  2,  nullptr,     "pjfet_XN",          nullptr, K,  K},
  {52,  3,  nullptr,     "J?",                nullptr, On, K},
  {52,  4,  "A",         nullptr,             "1",     K,  K},
  {52,  5,  "L",         nullptr,             "0",     K,  K},
  {52,  6,  "M",         nullptr,             nullptr, K,  K},
  {52,  8,  "1(1u/1u)",  nullptr,             nullptr, K,  K},
  {55,  1,  nullptr,     nullptr,             nullptr, On, K},
  {55,  2,  nullptr,     "ngasfet_XN",        nullptr, K,  K},
  {55,  3,  nullptr,     "J?",                nullptr, On, K},
  {55,  4,  "A",         nullptr,             "1",     K,  K},
  {55,  5,  "L",         nullptr,             "0",     K,  K},
  {55,  6,  "M",         nullptr,             nullptr, K,  K},
  {55,  8,  "1(1u/1u)",  nullptr,             nullptr, K,  K},
  {56,  1,  nullptr,     nullptr,             nullptr, On, K},
  {56,  2,  nullptr,     "pgasfet_XN",        nullptr, K,  K},
  {56,  3,  nullptr,     "J?",                nullptr, On, K},
  {56,  4,  "A",         nullptr,             "1",     K,  K},
  {56,  5,  "L",         nullptr,             "0",     K,  K},
  {56,  6,  "M",         nullptr,             nullptr, K,  K},
  {56,  8,  "1(1u/1u)",  nullptr,             nullptr, K,  K},
  // The diac's Value text ends in a blank, as saved tables have it.
  {89,  1,  nullptr,     nullptr,             nullptr, On, K},
  {89,  2,  nullptr,     "DiacGeneric_XN ",   nullptr, K,  K},
  {89,  3,  nullptr,     "X?",                nullptr, On, K},
  {89,  4,  "M",         nullptr,             nullptr, K,  K},
  {89,  5,  "BV",        nullptr,             nullptr, K,  K},
  {116, 1,  nullptr,     nullptr,             nullptr, On, K},
  {116, 2,  nullptr,     "XTAL_XN",           nullptr, K,  K},
  {116, 3,  nullptr,     "X?",                nullptr, On, K},
};

// Both polarities of a transistor list the same pins in the same order, as entries 43 and 44 do; a
// different stance on the sheet comes from the orientation rows, not from here. The letter c is
// the collector on a bipolar and the cathode on a diode, so a pin name has meaning only with its
// entry. The two rows of entry 116 look like a duplicate but describe two pins: with name and
// number both empty, only their order tells them apart. The field-effect parts stop at the source;
// their four-terminal partners add a fourth pin in the transistor table.
constexpr PinRow kPins[] = {
  // entry name number type voltage current net net shown
  {40,  "a", "1", 0, "?V", "?A", "", K}, {40,  "c", "2", 0, "?V", "?A", "", K},
  {41,  "a", "1", 0, "?V", "?A", "", K}, {41,  "c", "2", 0, "?V", "?A", "", K},
  {42,  "a", "1", 0, "?V", "?A", "", K}, {42,  "c", "2", 0, "?V", "?A", "", K},
  {43,  "c", "1", 0, "?V", "?A", "", K}, {43,  "b", "2", 0, "?V", "?A", "", K},
  {43,  "e", "3", 0, "?V", "?A", "", K},
  {44,  "c", "1", 0, "?V", "?A", "", K}, {44,  "b", "2", 0, "?V", "?A", "", K},
  {44,  "e", "3", 0, "?V", "?A", "", K},
  {47,  "d", "1", 0, "?V", "?A", "", K}, {47,  "g", "2", 0, "?V", "?A", "", K},
  {47,  "s", "3", 0, "?V", "?A", "", K},
  {48,  "d", "1", 0, "?V", "?A", "", K}, {48,  "g", "2", 0, "?V", "?A", "", K},
  {48,  "s", "3", 0, "?V", "?A", "", K},
  {51,  "d", "1", 0, "?V", "?A", "", K}, {51,  "g", "2", 0, "?V", "?A", "", K},
  {51,  "s", "3", 0, "?V", "?A", "", K},
  {52,  "d", "1", 0, "?V", "?A", "", K}, {52,  "g", "2", 0, "?V", "?A", "", K},
  {52,  "s", "3", 0, "?V", "?A", "", K},
  {55,  "d", "1", 0, "?V", "?A", "", K}, {55,  "g", "2", 0, "?V", "?A", "", K},
  {55,  "s", "3", 0, "?V", "?A", "", K},
  {56,  "d", "1", 0, "?V", "?A", "", K}, {56,  "g", "2", 0, "?V", "?A", "", K},
  {56,  "s", "3", 0, "?V", "?A", "", K},
  {89,  "a", "1", 0, "?V", "?A", "", K}, {89,  "c", "2", 0, "?V", "?A", "", K},
  {116, "",  "",  0, "?V", "?A", "", K}, {116, "",  "",  0, "?V", "?A", "", K},
};

// P-type transistors start mirrored and turned; the zener and diac upright
// the other way.
constexpr OrientationRow kOrientations[] = {
  // entry mirrored rotation
  {41, 0, 4},
  {44, 1, 3},
  {48, 1, 3},
  {89, 0, 4},
};
// clang-format on

}  // namespace

// Sets up thirteen entries in one pass. The gaps between the transistor numbers belong to the
// four-terminal partners, each two places higher: 43 pairs with 45, 47 with 49, 55 with 57.
// DefineBuiltinTransistors fills those, so an index that looks free in this table may be taken
// there. Label positions are not set here; the layout pass gives them afterwards, and it counts on
// entry 40 having its value and designator in labels 2 and 3.
void DefineSemiconductorEntries(TCVelmoranthDataBase& library) {
  // The empty braces hold the place of the parameter rows, which these devices do without. They
  // can't be dropped: members are filled by position, and kOrientations would then land in the
  // parameters' place. Orientation rows exist for entries 41, 44, 48 and 89; the others, the
  // P-type entries 52 and 56 among them, get no turn or mirroring from this call.
  ApplyEntryRows(library, {kEntries, kLabels, kPins, {}, kOrientations});
}

}  // namespace vel::builtin
