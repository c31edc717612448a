/*
 * Holds the built-in option tables and moves an options record to and from an archive.
 * BuildDefaultOptions copies the constant rows into the record's two vectors, and loading runs it
 * first, then lays the stored entries over the result. Entries are matched by position and not by
 * name, both here and in the file, so the row order of the tables is part of the file format.
 */
#include "simulation/records/spice_options.h"

#include <algorithm>
#include <array>

#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCSpiceOptionsData, 100)
VEL_IMPLEMENT_SERIAL(TCBerklySpiceOptionsSetupData, 100)

namespace {

// Three empty strings, the value and the include flag.
constexpr size_t kMinimumOptionSize = 1 + 1 + 1 + 8 + 4;

// A false include does not clear anything: BuildDefaultOptions only ever sets the flag, so it
// means "leave the entry's Include as it is".
struct ValueOptionRow {
  const char* name;
  double value;
  bool include;
  const char* description;
};

// New rows belong at the end, with kValueOptionCount raised to match: a row put in the middle
// would shift later options against stored files, and TEMP must stay at index 8 for
// kTemperatureOption. One row too many does not compile, but one too few does, leaving a null name
// that cannot be assigned to a string.
constexpr std::array<ValueOptionRow, TCBerklySpiceOptionsSetupData::kValueOptionCount>
    kValueOptions = {{
        {"VNTOL", 1e-6, false, "Absolute voltage tolerance"},
        {"ABSTOL", 1e-12, false, "Absolute current tolerance"},
        {"CHGTOL", 1e-15, false, "Absolute charge tolerance"},
        {"RELTOL", 0.001, false, "Relative tolerance"},
        {"PIVREL", 0.001, false, "Relative Pivot Tolerance"},
        {"PIVTOL", 1e-13, false, "Absolute pivot ratio"},
        {"TRTOL", 7, false, "Transient tolerance"},
        {"TNOM", 27, false, "Temperature at which model was made "},
        {"TEMP", 27, true, "Circuit simulation  temperature"},
        {"ITL1", 5000, true, "DC  transfer curve maximum iterations"},
        {"ITL2", 5000, true, "DC iteration limit"},
        {"ITL3", 100, false, "Lower transient analysis iteration limit  (not supported in Spice3)"},
        {"ITL4", 20, true, "Transient timestep iteration limit"},
        {"ITL5", 0, false, "Transient total iteration limit (not supported in Spice3)"},
        {"ITL6", 0, false, " (not supported in Spice3)"},
        {"GMIN", 1e-11, true, "Minimum Conductance"},
        {"DEFAD", 0, false, "Drain diffusion area"},
        {"DEFAS", 0, false, "Source diffusion area"},
        {"DEFL", 0.0001, false, "Channel length"},
        {"DEFW", 0.0001, false, "Channel width"},
        {"ORDER", 2, false, "Gear order"},
        {"GMINSTEPS", 1000, true, "Gmin Stepping"},
        {"SRCSTEPS", 5000, true, "Source stepping"},
        {"RAMPTIME", 1e-10, false, "Source Ramp Time"},
        {"MAXOPALTER", 1000, false, "XSpice max op alter"},
        {"MAXEVTITER", 1000, false, "XSpice max event interation"},
        {"CONVSTEP", 0.01, false, "XSpice convergence step"},
        {"CONVABSSTEP", 1e-6, false, "XSPice absolute convergence step"},
        {"qvdesi", 10000, false, "Designer current accuracy, 1000=0.001%"},
        {"qvdesv", 1, false, "Designer voltage accuracy value, error/R"},
        {"floatdata", 1, true, "Single precision data output file (reduces file size)"},
        {"simwaittime", 0, false, "Simulation wait time (for realtime changes)"},
        {"VARGMIN", 1, true, "Variable gmin/source step size=1"},
    }};

// There is no include column, so building the defaults leaves a flag entry's Include alone; in a
// newly added entry it is 0.
struct FlagOptionRow {
  const char* name;
  const char* valueText;  // null: the entry keeps its text
  const char* description;
};

constexpr std::array<FlagOptionRow, TCBerklySpiceOptionsSetupData::kFlagOptionCount>
    kFlagOptions = {{
        {"METHOD", "GEAR", "Integration method, TRAP or GEAR"},
        // The leading blank is part of the name the netlist writes.
        {" BADMOS3", nullptr, "Use old MOS3 model (discontinues kappa)"},
        {"KEEPOPINFO", nullptr, "Keep operating point infomation"},
        {"LIST", nullptr, "Print input data summary"},
        {"TRYTOCOMPACT", nullptr, "Compress transmission line data"},
        {"ACCT", nullptr, "Print accounting and run time statistics"},
        {"NOMOD", nullptr, "Don't print model parameters"},
        {"NOPAGE", nullptr, "Suppresses page ejects"},
        {"NODE", nullptr, "Print node table"},
        {"OPTS", nullptr, "Print options"},
        {"RSHUNT", "100Meg", "Add R Shunt on all nodes to get convergence"},
        {".PROBE", nullptr, "PSpice/LT Probe statement"},
        {"NOOPALTER", "FALSE", "XSpice no op alter"},
        {"CONVLIMIT", nullptr, "XSpice convergence limit"},
    }};

// Never shrinks, so entries beyond the built-in rows survive a rebuild of the defaults.
void GrowTo(std::vector<TCSpiceOptionsData>& options, size_t size) {
  if (options.size() < size) options.resize(size);
}

// Reads a stored table over the entries already there, growing the table
// when the file holds more.
void LoadTable(vel::Archive& ar, std::vector<TCSpiceOptionsData>& options) {
  // With 30 stored value options, entries 0 to 29 are read from the file and 30 to 32 keep their
  // defaults; with 40, the table grows to 40. A stored entry also replaces the built-in name and
  // description.
  const size_t count = ar.ReadCount(kMinimumOptionSize);
  GrowTo(options, count);
  for (size_t i = 0; i < count; ++i) options[i].Serialize(ar);
}

}  // namespace

void TCSpiceOptionsData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // The fields carry no tags, so this order and the one in the load below must change together.
    ar << Description << ValueText << Name << Value << Include;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCSpiceOptionsData& o) {
    ar >> o.Description >> o.ValueText >> o.Name >> o.Value >> o.Include;
  });
}

void TCBerklySpiceOptionsSetupData::BuildDefaultOptions() {
  GrowTo(ValueOptions, kValueOptions.size());
  for (size_t i = 0; i < kValueOptions.size(); ++i) {
    const ValueOptionRow& row = kValueOptions[i];
    TCSpiceOptionsData& option = ValueOptions[i];
    option.Value = row.value;
    option.Description = row.description;
    option.Name = row.name;
    // An entry already included stays included even where its row says false, while its Value goes
    // back to the default.
    if (row.include) option.Include = 1;
  }
  GrowTo(FlagOptions, kFlagOptions.size());
  for (size_t i = 0; i < kFlagOptions.size(); ++i) {
    const FlagOptionRow& row = kFlagOptions[i];
    TCSpiceOptionsData& option = FlagOptions[i];
    option.Description = row.description;
    option.Name = row.name;
    // METHOD, RSHUNT and NOOPALTER get their text back here; the other flag options keep whatever
    // text they held.
    if (row.valueText != nullptr) option.ValueText = row.valueText;
  }
  SelectedValueOption = 0;
  SelectedFlagOption = 0;
  NodesetFromTransient = 0;
}

void TCBerklySpiceOptionsSetupData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // The casts fix the stored widths at two bytes each, whatever the members' own types are. Any
    // nonzero NodesetFromTransient is written as 1.
    ar << int16_t(SelectedValueOption) << uint16_t(NodesetFromTransient != 0 ? 1 : 0);
    ar << SelectedFlagOption;
    ar.WriteCount(FlagOptions.size());
    for (TCSpiceOptionsData& option : FlagOptions) option.Serialize(ar);
    ar.WriteCount(ValueOptions.size());
    for (TCSpiceOptionsData& option : ValueOptions) option.Serialize(ar);
    return;
  }
  LoadThroughCopy(*this, [&ar](TCBerklySpiceOptionsSetupData& o) {
    // Must come before the tables are read, since it overwrites names, values and selections; run
    // afterwards, it would undo the load.
    o.BuildDefaultOptions();
    // Locals of the stored widths: reading straight into the 32-bit and 8-bit members would take
    // the wrong number of bytes and misplace everything after them.
    int16_t selectedValue = 0;
    uint16_t nodeset = 0;
    ar >> selectedValue >> nodeset >> o.SelectedFlagOption;
    o.SelectedValueOption = selectedValue;
    o.NodesetFromTransient = nodeset != 0 ? 1 : 0;
    // Flag options come first, as when storing; nothing in the stream tells the two tables apart.
    LoadTable(ar, o.FlagOptions);
    LoadTable(ar, o.ValueOptions);
  });
}
