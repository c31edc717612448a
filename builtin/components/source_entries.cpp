// The twelve independent sources: six voltage and six current sources (DC,
// sine, pulse, exponential, piecewise linear, SFFM). A placed source gets
// its own source record; the entries carry only the labels it starts
// with, which the record rebuilds from its kind when labels refresh.

#include <array>
#include <string>

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr Flag K = Flag::Keep, On = Flag::On;
constexpr int kNoDevice = -1;
constexpr int kSource = TCSchematicObjectData::kIndependentSource;

// clang-format off
constexpr EntryRow kEntries[] = {
  // index letter comp model entry      keyword    model     label 1 labels sync   values
  {23,    "V",   21,  kSource, kNoDevice, "VDC",     "VDC",    "V",    9,     kKeep, 0},
  {24,    "V",   22,  kSource, kNoDevice, "VSIN",    "VSIN",   "V",    16,    kKeep, 0},
  {25,    "V",   23,  kSource, kNoDevice, "VPULSE",  "VPULSE", "V",    18,    kKeep, 0},
  {26,    "V",   24,  kSource, kNoDevice, "VEXP",    "VEXP",   "V",    17,    kKeep, 0},
  {27,    "V",   25,  kSource, kNoDevice, "VPWL",    "VPWL",   "V",    11,    kKeep, 0},
  {28,    "V",   26,  kSource, kNoDevice, "VSFFM",   "VSFFM",  "V",    16,    kKeep, 0},
  {29,    "I",   27,  kSource, kNoDevice, "IDC",     "IDC",    "I",    9,     kKeep, 0},
  {30,    "I",   28,  kSource, kNoDevice, "isource", "ISIN",   "I",    16,    kKeep, 0},
  {31,    "I",   29,  kSource, kNoDevice, "isource", "IPULSE", "I",    18,    kKeep, 0},
  {32,    "I",   30,  kSource, kNoDevice, "isource", "IEXP",   "I",    17,    kKeep, 0},
  {33,    "I",   31,  kSource, kNoDevice, "isource", "IPWL",   "I",    11,    kKeep, 0},
  {34,    "I",   32,  kSource, kNoDevice, "isource", "ISFFM",  "I",    16,    kKeep, 0},
};

// Parameter label names from label 4 on, by source kind; a pair names the
// voltage source's label and the current source's.
struct NamePair {
  const char* voltage;
  const char* current;
};
constexpr NamePair kUnnamed = {"", ""};
constexpr NamePair N(const char* both) { return {both, both}; }

constexpr std::array<NamePair, 5> kDcNames = {
  N("DC"), N("AC"), N("I.M.D.1"), N("I.M.D.2"), N("Phase")};
constexpr std::array<NamePair, 12> kSineNames = {
  N("DC"), N("AC"), kUnnamed, kUnnamed, N("Phase"), {"VPk", "IPk"}, N("F"), N("Offset"),
  N("Delay"), N("I.M.D.1"), N("I.M.D.2"), N("Damping")};
constexpr std::array<NamePair, 14> kPulseNames = {
  N("DC"), N("AC"), kUnnamed, kUnnamed, N("Phase"), {"V1", "I1"}, {"V2", "I2"}, N("Td"), N("Tr"),
  N("Tf"), N("Width"), N("I.M.D.1"), N("I.M.D.2"), N("Period")};
constexpr std::array<NamePair, 13> kExponentialNames = {
  N("DC"), N("AC"), kUnnamed, kUnnamed, N("Phase"), {"V1", "I1"}, {"V2", "I2"}, N("Tau1 delay"),
  {"Tau1", "Tau1=0"}, N("Tau2 delay"), N("I.M.D.1"), N("I.M.D.2"), N("Tau2")};
constexpr std::array<NamePair, 7> kPwlNames = {
  N("DC"), N("AC"), kUnnamed, kUnnamed, N("Phase"), N("I.M.D.1"), N("I.M.D.2")};
constexpr std::array<NamePair, 12> kSffmNames = {
  N("DC"), N("AC"), kUnnamed, kUnnamed, N("Phase"), {"VPk", "IPk"}, N("m"), N("Fc"), N("Fm"),
  N("I.M.D.1"), N("I.M.D.2"), N("Offset")};

// Labels beyond the names, voltage sources then current sources.
constexpr LabelRow kLabels[] = {
  // entry label name     text     value    shown read-only
  {23,  4,  nullptr, nullptr, nullptr, On,  K},
  {23,  6,  nullptr, "1",     nullptr, K,   K},
  {23,  7,  nullptr, "1",     nullptr, K,   K},
  {24,  9,  nullptr, nullptr, nullptr, On,  K},
  {28,  0,  nullptr, nullptr, nullptr, On,  K},
  {29,  4,  nullptr, nullptr, nullptr, On,  K},
  {29,  6,  nullptr, "1",     nullptr, K,   K},
  {29,  7,  nullptr, "1",     nullptr, K,   K},
  {30,  9,  nullptr, nullptr, nullptr, On,  K},
  {34,  0,  nullptr, nullptr, nullptr, On,  K},
};

constexpr PinRow kPins[] = {
  // entry name number type voltage current net net shown
  {23, "+", "1", 0, "?V", "?A", "", K}, {23, "-", "2", 0, "?V", "?A", "", K},
  {24, "+", "1", 0, "?V", "?A", "", K}, {24, "-", "2", 0, "?V", "?A", "", K},
  {25, "+", "1", 0, "?V", "?A", "", K}, {25, "-", "2", 0, "?V", "?A", "", K},
  {26, "+", "1", 0, "?V", "?A", "", K}, {26, "-", "2", 0, "?V", "?A", "", K},
  {27, "+", "1", 0, "?V", "?A", "", K}, {27, "-", "2", 0, "?V", "?A", "", K},
  {28, "+", "1", 0, "?V", "?A", "", K}, {28, "-", "2", 0, "?V", "?A", "", K},
  {29, "+", "1", 0, "?V", "?A", "", K}, {29, "-", "2", 0, "?V", "?A", "", K},
  {30, "+", "1", 0, "?V", "?A", "", K}, {30, "-", "2", 0, "?V", "?A", "", K},
  {31, "+", "1", 0, "?V", "?A", "", K}, {31, "-", "2", 0, "?V", "?A", "", K},
  {32, "+", "1", 0, "?V", "?A", "", K}, {32, "-", "2", 0, "?V", "?A", "", K},
  {33, "+", "1", 0, "?V", "?A", "", K}, {33, "-", "2", 0, "?V", "?A", "", K},
  {34, "+", "1", 0, "?V", "?A", "", K}, {34, "-", "2", 0, "?V", "?A", "", K},
};
// clang-format on

template <size_t N>
void NameParameters(TCSchematicObjectData& source, bool current,
                    const std::array<NamePair, N>& names) {
  for (size_t j = 0; j < N; ++j) {
    source.LabelAt(4 + j).name = current ? names[j].current : names[j].voltage;
  }
}

void NameSourceParameters(TCVelmoranthDataBase& library, int firstEntry, bool current) {
  NameParameters(library.BuiltinEntryAt(firstEntry + 0), current, kDcNames);
  NameParameters(library.BuiltinEntryAt(firstEntry + 1), current, kSineNames);
  NameParameters(library.BuiltinEntryAt(firstEntry + 2), current, kPulseNames);
  NameParameters(library.BuiltinEntryAt(firstEntry + 3), current, kExponentialNames);
  NameParameters(library.BuiltinEntryAt(firstEntry + 4), current, kPwlNames);
  NameParameters(library.BuiltinEntryAt(firstEntry + 5), current, kSffmNames);
}

}  // namespace

void DefineSourceEntries(TCVelmoranthDataBase& library) {
  ApplyEntryRows(library, {kEntries, {}, kPins});
  for (const EntryRow& row : kEntries) {
    TCSchematicObjectData& source = library.BuiltinEntryAt(row.index);
    // Labels 0 to 2 are the source's own business: its name, its letter
    // and the SPICE text its record writes.
    source.LabelAt(0).visible = 0;
    for (size_t j = 0; j <= 2; ++j) source.LabelAt(j).flagA = 1;
    source.LabelAt(2).text = "?";
    source.LabelAt(3).text = std::string(row.letter) + "?";
    source.LabelAt(3).visible = 1;
  }
  NameSourceParameters(library, 23, false);
  NameSourceParameters(library, 29, true);
  ApplyEntryRows(library, {.entries = {}, .labels = kLabels});
}

}  // namespace vel::builtin
