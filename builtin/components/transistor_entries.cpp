// The four-terminal transistors (the three-terminal ones with their
// substrate brought out), the three-pin power and trigger devices offered
// as subcircuits, and the three-pin generic block. This routine then hands
// on to the controlled sources and to the function blocks, tubes and gates.

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

// There is no alias for Off, since no row here hides a label or lifts its read-only state. Keeping
// matters most for the subcircuit parts, entries 92 to 97: their label count, sync and values
// cells are kKeep in the entry table, so what those entries held before this call still counts.
constexpr Flag K = Flag::Keep, On = Flag::On;

// clang-format off
constexpr EntryRow kEntries[] = {
  // index letter   comp model entry  keyword  model    label 1         labels sync   values
  {93,    nullptr, 20,  1,    1,     nullptr, nullptr, "IGBTNGeneric", kKeep, kKeep, kKeep},
  {94,    nullptr, 20,  1,    1,     nullptr, nullptr, "IGBTPGeneric", kKeep, kKeep, kKeep},
  {95,    nullptr, 20,  1,    1,     nullptr, nullptr, "SCR",          kKeep, kKeep, kKeep},
  {96,    nullptr, 20,  1,    1,     nullptr, nullptr, "GTOGeneric",   kKeep, kKeep, kKeep},
  {92,    nullptr, 20,  1,    1,     nullptr, nullptr, "UJTGeneric",   kKeep, kKeep, kKeep},
  {97,    nullptr, 20,  1,    1,     nullptr, nullptr, "Triac",        kKeep, kKeep, kKeep},
  {120,   nullptr, 0,   2,    kKeep, nullptr, nullptr, nullptr,        kKeep, kKeep, kKeep},
  {45,    "QN",    2,   0,    0,     "MODEL", "NPN",   "2N2222",       9,     kKeep, kKeep},
  {46,    "QP",    2,   0,    0,     "MODEL", "PNP",   "Q2N2907",      9,     kKeep, kKeep},
  {50,    "MP",    3,   0,    0,     "MODEL", "PMOS",  "2SJ50",        11,    kKeep, kKeep},
  {49,    "MN",    3,   0,    0,     "MODEL", "NMOS",  "BSim3_3nmos",  11,    kKeep, kKeep},
  {53,    "JN",    39,  0,    0,     "MODEL", "NJF",   "U309",         11,    kKeep, kKeep},
  {54,    "JP",    39,  0,    0,     "MODEL", "PJF",   "pjfet",        11,    kKeep, kKeep},
  // The GaAs parts carry the corner suffix on their model name, not on
  // their value text; saved tables and libraries have them so.
  {57,    "Z",     40,  0,    0,     "MODEL", "NMF",   "ngasfet_XN",   11,    kKeep, kKeep},
  {58,    "Z",     40,  0,    0,     "MODEL", "PMF",   "pgasfet_XN",   11,    kKeep, kKeep},
};

// Label 2 can't be worked out from label 1, so both are typed: 2N2222 goes with Q2N2222, 2SJ50
// with M2SJ50, U309 with JU309, SCR with SCR_XN, while Q2N2907 is the same in both. Rows are tied
// to their entry by the first column, which is why 50 may stand before 49 and 92 after 96. The
// subcircuit parts set labels 1 to 3 only; the bipolars go up to label 8 of their 9. Label 6 of
// the junction parts is "Parameters" here but "M" in the three-terminal table, so rows can't
// simply be copied between the two.
constexpr LabelRow kLabels[] = {
  // entry label name          text              value    shown read-only
  {93,  1,  nullptr,       nullptr,          nullptr, On, K},
  {93,  2,  nullptr,       "Q2Nxxx",         nullptr, K,  K},
  {93,  3,  nullptr,       "X?",             nullptr, On, K},
  {94,  1,  nullptr,       nullptr,          nullptr, On, K},
  {94,  2,  nullptr,       "XIGBP",          nullptr, K,  K},
  {94,  3,  nullptr,       "X?",             nullptr, On, K},
  {95,  1,  nullptr,       nullptr,          nullptr, On, K},
  {95,  2,  nullptr,       "SCR_XN",         nullptr, K,  K},
  {95,  3,  nullptr,       "X?",             nullptr, On, K},
  {96,  1,  nullptr,       nullptr,          nullptr, On, K},
  {96,  2,  nullptr,       "XNxxx",          nullptr, K,  K},
  {96,  3,  nullptr,       "X?",             nullptr, On, K},
  {92,  1,  nullptr,       nullptr,          nullptr, On, K},
  {92,  2,  nullptr,       "X2Nxxx",         nullptr, K,  K},
  {92,  3,  nullptr,       "X?",             nullptr, On, K},
  {97,  1,  nullptr,       nullptr,          nullptr, On, K},
  {97,  2,  nullptr,       "Triac_XN",       nullptr, K,  K},
  {97,  3,  nullptr,       "X?",             nullptr, On, K},
  // The block's Value text is what its PCB value is taken from before the
  // names routine shows the block name in labels 1 and 2.
  {120, 1,  nullptr,       nullptr,          nullptr, On, K},
  {120, 2,  nullptr,       "Generic3Pin",    nullptr, K,  K},
  {120, 3,  nullptr,       "X?",             nullptr, On, K},
  {45,  1,  nullptr,       nullptr,          nullptr, On, K},
  {45,  2,  nullptr,       "Q2N2222",        nullptr, K,  K},
  {45,  3,  nullptr,       "Q?",             nullptr, On, K},
  {45,  4,  "M",           nullptr,          "1",     K,  K},
  {45,  5,  "Reserved",    nullptr,          nullptr, K,  K},
  {45,  8,  "Parameters",  nullptr,          nullptr, K,  K},
  {46,  1,  nullptr,       nullptr,          nullptr, On, K},
  {46,  2,  nullptr,       "Q2N2907",        nullptr, K,  K},
  {46,  3,  nullptr,       "Q?",             nullptr, On, K},
  {46,  4,  "M",           nullptr,          "1",     K,  K},
  {46,  5,  "Reserved",    nullptr,          nullptr, K,  K},
  {46,  8,  "Parameters",  nullptr,          nullptr, K,  K},
  {50,  1,  nullptr,       nullptr,          nullptr, On, K},
  {50,  2,  nullptr,       "M2SJ50",         nullptr, K,  K},
  {50,  3,  nullptr,       "M?",             nullptr, On, K},
  {50,  4,  "W",           nullptr,          "0",     K,  K},
  {50,  5,  "L",           nullptr,          "0",     K,  K},
  {50,  6,  "M",           nullptr,          "1",     K,  K},
  {50,  8,  "1(1u/1u)",    nullptr,          nullptr, K,  K},
  {49,  1,  nullptr,       nullptr,          nullptr, On, K},
  {49,  2,  nullptr,       "BSim3_3nmos_XN", nullptr, K,  K},
  {49,  3,  nullptr,       "M?",             nullptr, On, K},
  {49,  4,  "W",           nullptr,          "0",     K,  K},
  {49,  5,  "L",           nullptr,          "0",     K,  K},
  {49,  6,  "M",           nullptr,          "1",     K,  K},
  {49,  8,  "1(1u/1u)",    nullptr,          nullptr, K,  K},
  {53,  1,  nullptr,       nullptr,          nullptr, On, K},
  {53,  2,  nullptr,       "JU309",          nullptr, K,  K},
  {53,  3,  nullptr,       "J?",             nullptr, On, K},
  {53,  4,  "A",           nullptr,          "1",     K,  K},
  {53,  5,  "L",           nullptr,          "0",     K,  K},
  {53,  6,  "Parameters",  nullptr,          nullptr, K,  K},
  {53,  8,  "1(1u/1u)",    nullptr,          nullptr, K,  K},
  {54,  1,  nullptr,       nullptr,          nullptr, On, K},
  {54,  2,  nullptr,       "pjfet_XN",       nullptr, K,  K},
  {54,  3,  nullptr,       "J?",             nullptr, On, K},
  {54,  4,  "A",           nullptr,          "1",     K,  K},
  {54,  5,  "L",           nullptr,          "0",     K,  K},
  {54,  6,  "Parameters",  nullptr,          nullptr, K,  K},
  {54,  8,  "1(1u/1u)",    nullptr,          nullptr, K,  K},
  {57,  1,  nullptr,       nullptr,          nullptr, On, K},
  {57,  2,  nullptr,       "ngasfet",        nullptr, K,  K},
  {57,  3,  nullptr,       "J?",             nullptr, On, K},
  {57,  4,  "A",           nullptr,          "1",     K,  K},
  {57,  5,  "L",           nullptr,          "0",     K,  K},
  {57,  6,  "Parameters",  nullptr,          nullptr, K,  K},
  {57,  8,  "1(1u/1u)",    nullptr,          nullptr, K,  K},
  {58,  1,  nullptr,       nullptr,          nullptr, On, K},
  {58,  2,  nullptr,       "pgasfet",        nullptr, K,  K},
  {58,  3,  nullptr,       "J?",             nullptr, On, K},
  {58,  4,  "W",           nullptr,          "1",     K,  K},
  {58,  5,  "L",           nullptr,          "0",     K,  K},
  {58,  6,  "Parameters",  nullptr,          nullptr, K,  K},
  {58,  8,  "1(1u/1u)",    nullptr,          nullptr, K,  K},
};

// The P-channel JFET's fourth pin is "b" in saved schematics.
constexpr PinRow kPins[] = {
  // entry name   number type voltage current net
  {93,  "c",   "1", 0, "?V", "?A", "", K}, {93,  "g",   "2", 0, "?V", "?A", "", K},
  {93,  "e",   "3", 0, "?V", "?A", "", K},
  {94,  "c",   "1", 0, "?V", "?A", "", K}, {94,  "g",   "2", 0, "?V", "?A", "", K},
  {94,  "e",   "3", 0, "?V", "?A", "", K},
  {95,  "a",   "1", 0, "?V", "?A", "", K}, {95,  "g",   "2", 0, "?V", "?A", "", K},
  {95,  "c",   "3", 0, "?V", "?A", "", K},
  {96,  "a",   "1", 0, "?V", "?A", "", K}, {96,  "g",   "2", 0, "?V", "?A", "", K},
  {96,  "c",   "3", 0, "?V", "?A", "", K},
  {92,  "d",   "1", 0, "?V", "?A", "", K}, {92,  "g",   "2", 0, "?V", "?A", "", K},
  {92,  "s",   "3", 0, "?V", "?A", "", K},
  {97,  "a",   "1", 0, "?V", "?A", "", K}, {97,  "g",   "2", 0, "?V", "?A", "", K},
  {97,  "c",   "3", 0, "?V", "?A", "", K},
  {120, "+",   "1", 0, "?V", "?A", "", K}, {120, "-",   "2", 0, "?V", "?A", "", K},
  {120, "o",   "3", 0, "?V", "?A", "", K},
  {45,  "c",   "1", 0, "?V", "?A", "", K}, {45,  "b",   "2", 0, "?V", "?A", "", K},
  {45,  "e",   "3", 0, "?V", "?A", "", K}, {45,  "sub", "4", 0, "?V", "?A", "", K},
  {46,  "c",   "1", 0, "?V", "?A", "", K}, {46,  "b",   "2", 0, "?V", "?A", "", K},
  {46,  "e",   "3", 0, "?V", "?A", "", K}, {46,  "sub", "4", 0, "?V", "?A", "", K},
  {50,  "d",   "1", 0, "?V", "?A", "", K}, {50,  "g",   "2", 0, "?V", "?A", "", K},
  {50,  "s",   "3", 0, "?V", "?A", "", K}, {50,  "sub", "4", 0, "?V", "?A", "", K},
  {49,  "d",   "1", 0, "?V", "?A", "", K}, {49,  "g",   "2", 0, "?V", "?A", "", K},
  {49,  "s",   "3", 0, "?V", "?A", "", K}, {49,  "sub", "4", 0, "?V", "?A", "", K},
  {53,  "d",   "1", 0, "?V", "?A", "", K}, {53,  "g",   "2", 0, "?V", "?A", "", K},
  {53,  "s",   "3", 0, "?V", "?A", "", K}, {53,  "sub", "4", 0, "?V", "?A", "", K},
  {54,  "d",   "1", 0, "?V", "?A", "", K}, {54,  "g",   "2", 0, "?V", "?A", "", K},
  {54,  "s",   "3", 0, "?V", "?A", "", K}, {54,  "b",   "4", 0, "?V", "?A", "", K},
  {57,  "d",   "1", 0, "?V", "?A", "", K}, {57,  "g",   "2", 0, "?V", "?A", "", K},
  {57,  "s",   "3", 0, "?V", "?A", "", K}, {57,  "sub", "4", 0, "?V", "?A", "", K},
  {58,  "d",   "1", 0, "?V", "?A", "", K}, {58,  "g",   "2", 0, "?V", "?A", "", K},
  {58,  "s",   "3", 0, "?V", "?A", "", K}, {58,  "sub", "4", 0, "?V", "?A", "", K},
};

// P-type parts start mirrored and turned half round; the thyristor-type
// parts upright the other way, the P-type IGBT turned without a mirror.
constexpr OrientationRow kOrientations[] = {
  // entry mirrored rotation
  {94, 0, 3},
  {95, 1, 4},
  {96, 1, 4},
  {97, 1, 4},
  {46, 1, 3},
  {50, 1, 3},
};
// clang-format on

}  // namespace

// Defines fifteen entries of its own and then calls two more definition routines, so one call from
// outside brings in all three groups. The eight four-terminal parts sit two indexes above their
// three-terminal forms, which DefineSemiconductorEntries fills: 45 is the partner of 43 and 58
// that of 56. The two tables share no index, so neither overwrites the other's rows. The layout
// pass has to come after this routine, because it works from the label counts and from the width
// and height it finds in each entry.
void DefineBuiltinTransistors(TCVelmoranthDataBase& library) {
  // One call applies the four tables, with empty braces in the fourth place because there are no
  // parameter rows; without them the orientations would be taken for parameters. The pin rows give
  // the four-terminal parts a pin "4" after the usual three, while entries 92 to 97 and 120 end at
  // pin "3". Orientation rows exist for 46, 50 and 94 to 97 only. Among those, 94 is turned
  // without a mirror, and 95 to 97 have rotation 4 where the P-type parts have 3. The P-type
  // entries 54 and 58 have no row, so this call gives them no stance.
  ApplyEntryRows(library, {kEntries, kLabels, kPins, {}, kOrientations});
  // Runs when this file's own rows are already in the library. It gets the same library by
  // reference, so both sets of entries end up in one table. Should a row there ever name an entry
  // from the tables above, the later write would win, so an index must be checked against both
  // places before it is used.
  DefineBuiltinControlledSources(library);
  // The last link of the chain. Nothing here looks at a result or stops early, so this step is
  // reached whatever the earlier two found, unless one of them throws. Taking the call out would
  // drop its whole group of entries without any sign at this level, as the routine returns nothing
  // to its caller.
  DefineBuiltinFunctionsAndTubes(library);
}

}  // namespace vel::builtin
