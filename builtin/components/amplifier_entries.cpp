// The two-input amplifier, the voltage-controlled amplifier and the
// five-pin operational amplifier, defined after the larger generic blocks.
// This is the last definition routine: it ends with the label layout pass
// over the whole table.

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr Flag K = Flag::Keep, On = Flag::On;

// clang-format off

// The two-input amplifier is backed by a schematic and shows its Device
// Type instead of a model name.
constexpr EntryRow kEntries[] = {
  // index letter  comp model entry keyword  model    label 1       labels sync   values
  {85,    nullptr, 0,   2,    1,    nullptr, nullptr, "X2InputAmp", kKeep, kKeep, kKeep},
  {88,    nullptr, 20,  1,    1,    nullptr, nullptr, "VCA",        kKeep, kKeep, kKeep},
  {68,    nullptr, 0,   1,    1,    nullptr, nullptr, "OPA27",      kKeep, kKeep, kKeep},
};

constexpr LabelRow kLabels[] = {
  // entry label name     text          value    shown read-only
  {85,  0,  nullptr,  nullptr,      nullptr, On, K},
  {85,  2,  nullptr,  "X2InputAmp", nullptr, K,  K},
  {85,  3,  nullptr,  "X?",         nullptr, On, K},
  {88,  1,  nullptr,  nullptr,      nullptr, On, K},
  {88,  2,  nullptr,  "VCA",        nullptr, K,  K},
  {88,  3,  nullptr,  "X?",         nullptr, On, K},
  {68,  1,  nullptr,  nullptr,      nullptr, On, K},
  {68,  2,  nullptr,  "OPA27",      nullptr, K,  K},
  {68,  3,  nullptr,  "X?",         nullptr, On, K},
};

// The op-amp's designator keeps its height; only its column is set.
constexpr LabelPositionRow kPositions[] = {
  // entry label x   y
  {85,  0,  68, 32},
  {85,  3,  68, 40},
  {88,  0,  68, 32},
  {88,  3,  68, 40},
  {68,  0,  68, 32},
  {68,  3,  68, kKeep},
};

constexpr PinRow kPins[] = {
  // entry name   number type voltage current net
  {85,  "+i1", "1", 0, "?V", "?A", "", K},
  {85,  "-i1", "2", 0, "?V", "?A", "", K},
  {85,  "+i2", "3", 0, "?V", "?A", "", K},
  {85,  "-i2", "4", 0, "?V", "?A", "", K},
  {85,  "o",   "5", 0, "?V", "?A", "", K},
  {85,  "Vcc", "6", 0, "?V", "?A", "", K},
  {85,  "Vee", "7", 0, "?V", "?A", "", K},
  {88,  "+i",  "1", 0, "?V", "?A", "", K},
  {88,  "-i",  "2", 0, "?V", "?A", "", K},
  {88,  "+Vc", "3", 0, "?V", "?A", "", K},
  {88,  "-Vc", "4", 0, "?V", "?A", "", K},
  {88,  "out", "5", 0, "?V", "?A", "", K},
  {88,  "Vcc", "6", 0, "?V", "?A", "", K},
  {88,  "Vee", "7", 0, "?V", "?A", "", K},
  {68,  "+",   "2", 0, "?V", "?A", "", K},
  {68,  "-",   "3", 0, "?V", "?A", "", K},
  {68,  "VCC", "6", 0, "?V", "?A", "", K},
  {68,  "VEE", "7", 0, "?V", "?A", "", K},
  {68,  "OUT", "4", 0, "?V", "?A", "", K},
};
// clang-format on

}  // namespace

void DefineBuiltinAmplifiers(TCVelmoranthDataBase& library) {
  DefineBuiltinBlocks11To16(library);
  ApplyEntryRows(library, {.entries = kEntries, .labels = kLabels, .pins = kPins, .positions = kPositions});
  RunLabelLayoutPass(library);
}

}  // namespace vel::builtin
