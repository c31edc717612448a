// The buffer, multiplier and divider function blocks, the vacuum tubes and
// tube diodes, the low-dropout regulator and the four- and five-pin
// generic blocks; then the gates. Tube pins carry their socket pin numbers,
// so their numbers are not in pin order.

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr Flag K = Flag::Keep, On = Flag::On;

// clang-format off
constexpr EntryRow kEntries[] = {
  // index letter  comp model entry  keyword  model    label 1        labels sync   values
  {86,    nullptr, 0,   0,    kKeep, nullptr, nullptr, "XBuffer",     kKeep, kKeep, kKeep},
  {87,    "X",     20,  1,    1,     "MODEL", nullptr, "Multiplier",  kKeep, kKeep, kKeep},
  {72,    "X",     20,  1,    1,     "MODEL", nullptr, "Divider",     kKeep, kKeep, kKeep},
  {121,   nullptr, 0,   2,    1,     nullptr, nullptr, nullptr,       kKeep, kKeep, kKeep},
  {122,   nullptr, 0,   2,    1,     nullptr, nullptr, nullptr,       kKeep, kKeep, kKeep},
  {109,   nullptr, 20,  1,    1,     nullptr, nullptr, "ECC83",       kKeep, kKeep, kKeep},
  {111,   nullptr, 20,  1,    1,     nullptr, nullptr, "6L6",         kKeep, kKeep, kKeep},
  {110,   nullptr, 20,  1,    1,     nullptr, nullptr, "EL34",        kKeep, kKeep, kKeep},
  {148,   nullptr, 20,  1,    1,     nullptr, nullptr, "6D22S",       kKeep, kKeep, kKeep},
  {149,   nullptr, 20,  1,    1,     nullptr, nullptr, "????",        kKeep, kKeep, kKeep},
  {150,   nullptr, 20,  1,    1,     nullptr, nullptr, "????",        kKeep, kKeep, kKeep},
  {118,   nullptr, 20,  1,    1,     nullptr, nullptr, "TPS75518",    kKeep, kKeep, kKeep},
};

// The multiplier's designator template reads "A?" although its parts are
// numbered after the letter "X"; saved schematics have it so.
constexpr LabelRow kLabels[] = {
  // entry label name     text           value    shown read-only
  {86,  1,  nullptr,  nullptr,       nullptr, On, K},
  {86,  2,  nullptr,  "XBuffer",     nullptr, K,  K},
  {86,  3,  nullptr,  "X?",          nullptr, On, K},
  {87,  1,  nullptr,  nullptr,       nullptr, On, K},
  {87,  2,  nullptr,  "XMultiplier", nullptr, K,  K},
  {87,  3,  nullptr,  "A?",          nullptr, On, K},
  {72,  1,  nullptr,  nullptr,       nullptr, On, K},
  {72,  2,  nullptr,  "XDivider",    nullptr, K,  K},
  {72,  3,  nullptr,  "X?",          nullptr, On, K},
  {121, 1,  nullptr,  nullptr,       nullptr, On, K},
  {121, 2,  nullptr,  "Generic4Pin", nullptr, K,  K},
  {121, 3,  nullptr,  "X?",          nullptr, On, K},
  {122, 1,  nullptr,  nullptr,       nullptr, On, K},
  {122, 2,  nullptr,  "Generic5Pin", nullptr, K,  K},
  {122, 3,  nullptr,  "X?",          nullptr, On, K},
  {109, 1,  nullptr,  nullptr,       nullptr, On, K},
  {109, 2,  nullptr,  "ECC83",       nullptr, K,  K},
  {109, 3,  nullptr,  "X?",          nullptr, On, K},
  {111, 1,  nullptr,  nullptr,       nullptr, On, K},
  {111, 2,  nullptr,  "6L6",         nullptr, K,  K},
  {111, 3,  nullptr,  "X?",          nullptr, On, K},
  {110, 1,  nullptr,  nullptr,       nullptr, On, K},
  {110, 2,  nullptr,  "EL34",        nullptr, K,  K},
  {110, 3,  nullptr,  "X?",          nullptr, On, K},
  {148, 1,  nullptr,  nullptr,       nullptr, On, K},
  {148, 2,  nullptr,  "6D22S",       nullptr, K,  K},
  {148, 3,  nullptr,  "X?",          nullptr, On, K},
  {149, 1,  nullptr,  nullptr,       nullptr, On, K},
  {149, 2,  nullptr,  "????",        nullptr, K,  K},
  {149, 3,  nullptr,  "X?",          nullptr, On, K},
  {150, 1,  nullptr,  nullptr,       nullptr, On, K},
  {150, 2,  nullptr,  "????",        nullptr, K,  K},
  {150, 3,  nullptr,  "X?",          nullptr, On, K},
  {118, 1,  nullptr,  nullptr,       nullptr, On, K},
  {118, 2,  nullptr,  "TPS75518",    nullptr, K,  K},
  {118, 3,  nullptr,  "X?",          nullptr, On, K},
};

// The function blocks' outputs are analog outputs; the regulator shows its
// pin names, and its output pin has no number. The five-pin block's last
// pin has neither name nor number.
constexpr PinRow kPins[] = {
  // entry name          number type voltage current net net shown name shown
  {86,  "in",          "1", 0, "?V", "?A", "", K},
  {86,  "out",         "2", 0, "?V", "?A", "", K},
  {86,  "Vcc",         "3", 0, "?V", "?A", "", K},
  {86,  "Vee",         "4", 0, "?V", "?A", "", K},
  {87,  "i1",          "1", 0, "?V", "?A", "", K},
  {87,  "i2",          "2", 0, "?V", "?A", "", K},
  {87,  "o",           "3", 1, "?V", "?A", "", K},
  {72,  "Numerator",   "1", 0, "?V", "?A", "", K},
  {72,  "Denominater", "2", 0, "?V", "?A", "", K},
  {72,  "o",           "3", 1, "?V", "?A", "", K},
  {121, "+",           "1", 0, "?V", "?A", "", K},
  {121, "-",           "2", 0, "?V", "?A", "", K},
  {121, "o1",          "3", 0, "?V", "?A", "", K},
  {121, "o2",          "4", 0, "?V", "?A", "", K},
  {122, "",            "1", 0, "?V", "?A", "", K},
  {122, "-",           "2", 0, "?V", "?A", "", K},
  {122, "",            "3", 0, "?V", "?A", "", K},
  {122, "",            "4", 0, "?V", "?A", "", K},
  {122, "",            "",  0, "?V", "?A", "", K},
  {109, "a",           "1", 0, "?V", "?A", "", K},
  {109, "g",           "2", 0, "?V", "?A", "", K},
  {109, "k",           "3", 0, "?V", "?A", "", K},
  {111, "a",           "3", 0, "?V", "?A", "", K},
  {111, "sc",          "1", 0, "?V", "?A", "", K},
  {111, "g",           "5", 0, "?V", "?A", "", K},
  {111, "k",           "8", 0, "?V", "?A", "", K},
  {110, "a",           "3", 0, "?V", "?A", "", K},
  {110, "sc1",         "1", 0, "?V", "?A", "", K},
  {110, "sc2",         "4", 0, "?V", "?A", "", K},
  {110, "g",           "5", 0, "?V", "?A", "", K},
  {110, "k",           "8", 0, "?V", "?A", "", K},
  {148, "a",           "1", 0, "?V", "?A", "", K},
  {148, "k",           "2", 0, "?V", "?A", "", K},
  {149, "a1",          "1", 0, "?V", "?A", "", K},
  {149, "k",           "2", 0, "?V", "?A", "", K},
  {149, "a2",          "3", 0, "?V", "?A", "", K},
  {150, "a1",          "1", 0, "?V", "?A", "", K},
  {150, "k1",          "2", 0, "?V", "?A", "", K},
  {150, "a2",          "3", 0, "?V", "?A", "", K},
  {150, "k2",          "4", 0, "?V", "?A", "", K},
  {118, "IN",          "1", 0, "?V", "?A", "", K, On},
  {118, "/EN",         "2", 0, "?V", "?A", "", K, On},
  {118, "GND",         "3", 0, "?V", "?A", "", K},
  {118, "PG/R",        "4", 0, "?V", "?A", "", K, On},
  {118, "OUT",         "",  0, "?V", "?A", "", K, On},
};
// clang-format on

}  // namespace

void DefineBuiltinFunctionsAndTubes(TCVelmoranthDataBase& library) {
  ApplyEntryRows(library, {kEntries, kLabels, kPins});
  DefineAnalogAndOrGates(library);
  DefineBuiltinGates(library);
}

}  // namespace vel::builtin
