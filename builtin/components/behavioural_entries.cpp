// The nonlinear controlled source, the Laplace transfer block, the first
// schematic-backed block, and the two entries that have no drawing (the
// URC line and the catch-all entry 117 that unknown model types map to).
// Entries without a drawing keep the object kind set here.

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr Flag K = Flag::Keep, Off = Flag::Off, On = Flag::On;

// clang-format off
constexpr EntryRow kEntries[] = {
  // index letter comp model entry  keyword  model     label 1                      labels sync   values
  {63,    "B",   7,   1,    0,     nullptr, "B",      "NonlinearControlledSource", 5,     kKeep, kKeep},
  {84,    "A",   33,  0,    0,     "MODEL", "s_xfer", "Laplace",                   9,     kKeep, kKeep},
  {112,   "T",   19,  0,    0,     "MODEL", "T",      nullptr,                     kKeep, kKeep, kKeep},
  {117,   "A",   19,  0,    0,     "MODEL", "A",      nullptr,                     kKeep, kKeep, kKeep},
  {119,   "X",   0,   2,    2,     "",      nullptr,  "Generic2",                  kKeep, kKeep, kKeep},
};

constexpr LabelRow kLabels[] = {
  // entry label name         text                         value    shown read-only
  {63,  1,  nullptr,      nullptr,                     nullptr, On,  K},
  {63,  2,  nullptr,      "NonlinearControlledSource", nullptr, K,   K},
  {63,  3,  nullptr,      "B?",                        nullptr, On,  K},
  {63,  4,  nullptr,      nullptr,                     nullptr, Off, K},
  {84,  1,  nullptr,      nullptr,                     nullptr, On,  K},
  {84,  2,  nullptr,      "Laplace",                   nullptr, K,   K},
  {84,  3,  nullptr,      "A?",                        nullptr, On,  K},
  {84,  4,  "N",          nullptr,                     "1",     K,   K},
  {84,  5,  "D",          nullptr,                     "s + 1", K,   K},
  {84,  6,  "Gain",       nullptr,                     "1",     K,   K},
  {84,  8,  "Ref.Freq.",  nullptr,                     "1",     K,   K},
  {119, 2,  nullptr,      "Generic2",                  nullptr, On,  K},
  {119, 3,  nullptr,      "X?",                        nullptr, On,  K},
};

constexpr PinRow kPins[] = {
  // entry name  number type voltage current net net shown
  {63,  "+",   "1", 0, "?V", "?A", "", K}, {63,  "-",   "2", 0, "?V", "?A", "", K},
  {63,  "o1",  "3", 1, "?V", "?A", "", K}, {63,  "o2",  "4", 1, "?V", "?A", "", K},
  {84,  "in",  "1", 0, "?V", "?A", "", K}, {84,  "out", "2", 1, "?V", "?A", "", K},
  {119, "+",   "1", 0, "?V", "?A", "", K}, {119, "-",   "2", 0, "?V", "?A", "", K},
};
// clang-format on

}  // namespace

void DefineBehaviouralEntries(TCVelmoranthDataBase& library) {
  ApplyEntryRows(library, {kEntries, kLabels, kPins});
  library.BuiltinEntryAt(84).objectKind = 84;
  library.BuiltinEntryAt(112).objectKind = 112;
  // The catch-all entry takes the ground's object kind; saved tables
  // carry it so.
  library.BuiltinEntryAt(117).objectKind = 22;
}

}  // namespace vel::builtin
