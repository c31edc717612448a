// The logic parts: two-input digital gates and the digital inverter, the
// analog-to-digital and digital-to-analog interfaces, and the analog
// (transistor-level) gates and flip-flops with their supply pins. The pin
// type of each pin tells the netlister how to terminate it when it is left
// unconnected: digital inputs and outputs, and the interfaces' analog
// output.

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

// Fills the library's entries for logic gates, flip-flops and signal interfaces from constant
// tables, with no logic for single parts. A part is spread over three tables, one each for its
// entry, its labels and its pins, and the entry index in the first column is what joins them. Two
// functions each hand one such set to ApplyEntryRows, which writes it into the library passed in.
// DefineBuiltinFunctionsAndTubes calls both after applying its own rows. The two sets share no
// index, so neither set names an entry of the other. The flags here are constexpr because the
// constexpr tables use them in their initializers.
constexpr Flag K = Flag::Keep, On = Flag::On;

// clang-format off

// The analog AND, NAND and OR gates, defined with the function blocks.
constexpr EntryRow kAndOrEntries[] = {
  // index letter comp model entry keyword  model    label 1             labels sync   values
  {100,   "X",  20,  1,    1,    nullptr, nullptr, "AAND",              kKeep, kKeep, kKeep},
  {98,    "X",  20,  1,    1,    nullptr, nullptr, "ANAND",             kKeep, kKeep, kKeep},
  {101,   "X",  20,  1,    1,    nullptr, nullptr, "AOR",               kKeep, kKeep, kKeep},
};

// Label 1 has no row here because its text comes from the "label 1" column of the entry table. The
// two texts differ on purpose of use: entry 98 has "ANAND" as label 1 but the plain "NAND" as
// label 2, the same label 2 text as the digital gate 74. Text alone therefore does not tell an
// analog gate from a digital one; the index does. Label 3 is the designator template, whose "X"
// agrees with the letter in the entry row, and it is the only label these rows switch on. Label 2
// keeps whatever visibility the entry already has.
constexpr LabelRow kAndOrLabels[] = {
  // entry label name     text                 value    shown read-only
  {100,  2,  nullptr,  "AND",               nullptr, K,  K},
  {100,  3,  nullptr,  "X?",                nullptr, On, K},
  {98,   2,  nullptr,  "NAND",              nullptr, K,  K},
  {98,   3,  nullptr,  "X?",                nullptr, On, K},
  {101,  2,  nullptr,  "OR",                nullptr, K,  K},
  {101,  3,  nullptr,  "X?",                nullptr, On, K},
};

// A pin row has no position column, unlike a label row with its label index, so the order of the
// rows within one entry is the only statement of pin order. Here the numbers follow that order:
// for entry 100, "out" is the third row and has number "3", with the supplies after it as "4" and
// "5". Moving a row without renumbering it would break that agreement. All pins have type 0, even
// "out", so none of them is marked as a digital or analog output.
constexpr PinRow kAndOrPins[] = {
  // entry name     number type voltage current net
  {100,  "in1",   "1",  0, "?V", "?A", "", K},
  {100,  "in2",   "2",  0, "?V", "?A", "", K},
  {100,  "out",   "3",  0, "?V", "?A", "", K},
  {100,  "VDD",   "4",  0, "?V", "?A", "", K},
  {100,  "VSS",   "5",  0, "?V", "?A", "", K},
  {98,   "in1",   "1",  0, "?V", "?A", "", K},
  {98,   "in2",   "2",  0, "?V", "?A", "", K},
  {98,   "out",   "3",  0, "?V", "?A", "", K},
  {98,   "VDD",   "4",  0, "?V", "?A", "", K},
  {98,   "VSS",   "5",  0, "?V", "?A", "", K},
  {101,  "in1",   "1",  0, "?V", "?A", "", K},
  {101,  "in2",   "2",  0, "?V", "?A", "", K},
  {101,  "out",   "3",  0, "?V", "?A", "", K},
  {101,  "VDD",   "4",  0, "?V", "?A", "", K},
  {101,  "VSS",   "5",  0, "?V", "?A", "", K},
};

// The other analog gates and the flip-flops (whose supply pins show no
// voltage), then the digital gates, whose exclusive forms show the
// hyphenated name as their value, and the interfaces, which show their
// Device Type.
constexpr EntryRow kGateEntries[] = {
  // index letter comp model entry keyword  model    label 1             labels sync   values
  {99,    "X",  20,  1,    1,    nullptr, nullptr, "ANOR",              kKeep, kKeep, kKeep},
  {102,   "X",  20,  1,    1,    nullptr, nullptr, "AEXOR",             kKeep, kKeep, kKeep},
  {103,   "X",  20,  1,    1,    nullptr, nullptr, "AEXNOR",            kKeep, kKeep, kKeep},
  {104,   "X",  20,  1,    1,    nullptr, nullptr, "AINVERTOR",         kKeep, kKeep, kKeep},
  {105,   "X",  20,  1,    1,    nullptr, nullptr, "ASCHMITT",          kKeep, kKeep, kKeep},
  {106,   "X",  20,  1,    1,    nullptr, nullptr, "DTYPE",             kKeep, kKeep, kKeep},
  {107,   "X",  20,  1,    1,    nullptr, nullptr, "JK",                kKeep, kKeep, kKeep},
  {73,    "X",  20,  1,    1,    nullptr, nullptr, "AND",               kKeep, kKeep, kKeep},
  {74,    "X",  20,  1,    1,    nullptr, nullptr, "NAND",              kKeep, kKeep, kKeep},
  {75,    "X",  20,  1,    1,    nullptr, nullptr, "OR",                kKeep, kKeep, kKeep},
  {76,    "X",  20,  1,    1,    nullptr, nullptr, "NOR",               kKeep, kKeep, kKeep},
  {77,    "X",  20,  1,    1,    nullptr, nullptr, "EXOR",              kKeep, kKeep, kKeep},
  {78,    "X",  20,  1,    1,    nullptr, nullptr, "EXNOR",             kKeep, kKeep, kKeep},
  {79,    "X",  20,  1,    1,    nullptr, nullptr, "INVERTOR",          kKeep, kKeep, kKeep},
  {82,    "X",  20,  1,    1,    nullptr, nullptr, "A_To_D_Interface",  kKeep, kKeep, kKeep},
  {83,    "X",  20,  1,    1,    nullptr, nullptr, "D_To_A_Interface",  kKeep, kKeep, kKeep},
};

// Entries 77 and 78 are the digital gates whose label 2 differs from label 1: entry 77 has "EXOR"
// in its entry row and "EX-OR" here, while its analog counterpart 102 has "AEXOR" there and "EXOR"
// here. A search for one spelling will miss the others. Entries 82 and 83 have an extra row for
// label 0, which supplies no text and is there to switch the label on. The remaining entries have
// rows for labels 2 and 3 only.
constexpr LabelRow kGateLabels[] = {
  // entry label name     text                 value    shown read-only
  {99,   2,  nullptr,  "NOR",               nullptr, K,  K},
  {99,   3,  nullptr,  "X?",                nullptr, On, K},
  {102,  2,  nullptr,  "EXOR",              nullptr, K,  K},
  {102,  3,  nullptr,  "X?",                nullptr, On, K},
  {103,  2,  nullptr,  "EXNOR",             nullptr, K,  K},
  {103,  3,  nullptr,  "X?",                nullptr, On, K},
  {104,  2,  nullptr,  "INVERTOR",          nullptr, K,  K},
  {104,  3,  nullptr,  "X?",                nullptr, On, K},
  {105,  2,  nullptr,  "SCHMITT",           nullptr, K,  K},
  {105,  3,  nullptr,  "X?",                nullptr, On, K},
  {106,  2,  nullptr,  "DTYPE",             nullptr, K,  K},
  {106,  3,  nullptr,  "X?",                nullptr, On, K},
  {107,  2,  nullptr,  "JK",                nullptr, K,  K},
  {107,  3,  nullptr,  "X?",                nullptr, On, K},
  {73,   2,  nullptr,  "AND",               nullptr, K,  K},
  {73,   3,  nullptr,  "X?",                nullptr, On, K},
  {74,   2,  nullptr,  "NAND",              nullptr, K,  K},
  {74,   3,  nullptr,  "X?",                nullptr, On, K},
  {75,   2,  nullptr,  "OR",                nullptr, K,  K},
  {75,   3,  nullptr,  "X?",                nullptr, On, K},
  {76,   2,  nullptr,  "NOR",               nullptr, K,  K},
  {76,   3,  nullptr,  "X?",                nullptr, On, K},
  {77,   2,  nullptr,  "EX-OR",             nullptr, K,  K},
  {77,   3,  nullptr,  "X?",                nullptr, On, K},
  {78,   2,  nullptr,  "EX-NOR",            nullptr, K,  K},
  {78,   3,  nullptr,  "X?",                nullptr, On, K},
  {79,   2,  nullptr,  "INVERTOR",          nullptr, K,  K},
  {79,   3,  nullptr,  "X?",                nullptr, On, K},
  {82,   0,  nullptr,  nullptr,             nullptr, On, K},
  {82,   2,  nullptr,  "A_To_D_Interface",  nullptr, K,  K},
  {82,   3,  nullptr,  "X?",                nullptr, On, K},
  {83,   0,  nullptr,  nullptr,             nullptr, On, K},
  {83,   2,  nullptr,  "D_To_A_Interface",  nullptr, K,  K},
  {83,   3,  nullptr,  "X?",                nullptr, On, K},
};

// The type column separates the families. Analog gates and flip-flops use 0 throughout, while
// digital gates use 2 for inputs and 3 for outputs and have no supply pins. The interfaces mix
// both sides: entry 82 goes from 0 on "A In" to 3 on "D Out", and entry 83 from 2 on "D In" to 1
// on "A Out". A wrong type changes how the netlister ends an unconnected pin. Single-input parts
// have one pin fewer, so their later numbers shift: "VDD" is "4" on entry 99 but "3" on entry 104.
constexpr PinRow kGatePins[] = {
  // entry name     number type voltage current net
  {99,   "in1",   "1",  0, "?V", "?A", "", K},
  {99,   "in2",   "2",  0, "?V", "?A", "", K},
  {99,   "out",   "3",  0, "?V", "?A", "", K},
  {99,   "VDD",   "4",  0, "?V", "?A", "", K},
  {99,   "VSS",   "5",  0, "?V", "?A", "", K},
  {102,  "in1",   "1",  0, "?V", "?A", "", K},
  {102,  "in2",   "2",  0, "?V", "?A", "", K},
  {102,  "out",   "3",  0, "?V", "?A", "", K},
  {102,  "VDD",   "4",  0, "?V", "?A", "", K},
  {102,  "VSS",   "5",  0, "?V", "?A", "", K},
  {103,  "in1",   "1",  0, "?V", "?A", "", K},
  {103,  "in2",   "2",  0, "?V", "?A", "", K},
  {103,  "out",   "3",  0, "?V", "?A", "", K},
  {103,  "VDD",   "4",  0, "?V", "?A", "", K},
  {103,  "VSS",   "5",  0, "?V", "?A", "", K},
  {104,  "in",    "1",  0, "?V", "?A", "", K},
  {104,  "out",   "2",  0, "?V", "?A", "", K},
  {104,  "VDD",   "3",  0, "?V", "?A", "", K},
  {104,  "VSS",   "4",  0, "?V", "?A", "", K},
  {105,  "in",    "1",  0, "?V", "?A", "", K},
  {105,  "out",   "2",  0, "?V", "?A", "", K},
  {105,  "VDD",   "3",  0, "?V", "?A", "", K},
  {105,  "VSS",   "4",  0, "?V", "?A", "", K},
  {106,  "D",     "1",  0, "?V", "?A", "", K},
  {106,  "CK",    "2",  0, "?V", "?A", "", K},
  {106,  "Q",     "3",  0, "?V", "?A", "", K},
  {106,  "/Q",    "4",  0, "?V", "?A", "", K},
  {106,  "P",     "5",  0, "?V", "?A", "", K},
  {106,  "C",     "6",  0, "?V", "?A", "", K},
  {106,  "VDD",   "7",  0, "?V", "?A", "", K},
  {106,  "VSS",   "8",  0, "",   "?A", "", K},
  {107,  "J",     "1",  0, "?V", "?A", "", K},
  {107,  "K",     "2",  0, "?V", "?A", "", K},
  {107,  "CK",    "3",  0, "?V", "?A", "", K},
  {107,  "Q",     "4",  0, "?V", "?A", "", K},
  {107,  "/Q",    "5",  0, "?V", "?A", "", K},
  {107,  "P",     "6",  0, "?V", "?A", "", K},
  {107,  "C",     "7",  0, "?V", "?A", "", K},
  {107,  "VDD",   "8",  0, "",   "?A", "", K},
  {107,  "VSS",   "9",  0, "",   "?A", "", K},
  {73,   "in1",   "1",  2, "?V", "?A", "", K},
  {73,   "in2",   "2",  2, "?V", "?A", "", K},
  {73,   "out",   "3",  3, "?V", "?A", "", K},
  {74,   "in1",   "1",  2, "?V", "?A", "", K},
  {74,   "in2",   "2",  2, "?V", "?A", "", K},
  {74,   "out",   "3",  3, "?V", "?A", "", K},
  {75,   "in1",   "1",  2, "?V", "?A", "", K},
  {75,   "in2",   "2",  2, "?V", "?A", "", K},
  {75,   "out",   "3",  3, "?V", "?A", "", K},
  {76,   "in1",   "1",  2, "?V", "?A", "", K},
  {76,   "in2",   "2",  2, "?V", "?A", "", K},
  {76,   "out",   "3",  3, "?V", "?A", "", K},
  {77,   "in1",   "1",  2, "?V", "?A", "", K},
  {77,   "in2",   "2",  2, "?V", "?A", "", K},
  {77,   "out",   "3",  3, "?V", "?A", "", K},
  {78,   "in1",   "1",  2, "?V", "?A", "", K},
  {78,   "in2",   "2",  2, "?V", "?A", "", K},
  {78,   "out",   "3",  3, "?V", "?A", "", K},
  {79,   "in",    "1",  2, "?V", "?A", "", K},
  {79,   "out",   "2",  3, "?V", "?A", "", K},
  {82,   "A In",  "1",  0, "?V", "?A", "", K},
  {82,   "D Out", "2",  3, "?V", "?A", "", K},
  {83,   "D In",  "1",  2, "?V", "?A", "", K},
  {83,   "A Out", "2",  1, "?V", "",   "", K},
};
// clang-format on

}  // namespace

// Covers entries 98, 100 and 101 only; the analog NOR, entry 99, belongs to DefineBuiltinGates
// although its index lies among these. A gate added to this set needs rows in all three tables
// under the same index.
void DefineAnalogAndOrGates(TCVelmoranthDataBase& library) {
  ApplyEntryRows(library, {kAndOrEntries, kAndOrLabels, kAndOrPins});
}

// Applies the remaining analog gates, the flip-flops, the digital gates and the interfaces in one
// call. The tables have static storage, so the string literals they point to outlive the call.
void DefineBuiltinGates(TCVelmoranthDataBase& library) {
  ApplyEntryRows(library, {kGateEntries, kGateLabels, kGatePins});
}

}  // namespace vel::builtin
