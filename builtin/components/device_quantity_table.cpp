// Which internal quantities the engine reports for each SPICE device type,
// in the engine's own names, and how many of them are saved by default.
// Probes, operating-point labels and the netlister's saved quantities
// read the rows by the device type of a part's model.

#include <string>
#include <vector>

#include "builtin/components/builtin_definitions.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr int kRowCount = 38;
constexpr int kFirstSourceRow = 24;
constexpr int kFirstSourceEntry = 23;
constexpr int kSourceCount = 12;

struct QuantityRow {
  int row;
  const char* type;
  std::vector<const char*> names;
  int defaultCount;
};

// Rows 17 to 21 count three quantities of two names: the count is a bound,
// and saved settings rely on it as it is.
// clang-format off
const std::vector<const char*> kBipolar = {"ic", "ib", "ie", "is", "p", "gm", "vbe", "vce", "gpi", "go"};
const std::vector<const char*> kJfet = {"id", "ig", "is", "igd", "p", "gm", "vgs"};
const std::vector<const char*> kMosfet = {"id", "ig", "is", "ib", "p", "gm", "vgs", "vdsat", "vds",
                                                    "vgst", "vth", "gds", "gmbs", "cgs", "cgd", "cgb"};
const std::vector<const char*> kMesfet = {"id", "ig", "is", "ib", "p", "gm", "vgs"};
const std::vector<const char*> kTwoTerminal = {"i", "-i", "p"};

const QuantityRow kRows[] = {
  // row type    quantity names                          default count
  {0,  "X",    {"i"},                                    0},
  {1,  "R",    kTwoTerminal,                             3},
  {2,  "L",    {"i", "-i", "p", "flux"},                 3},
  {3,  "C",    kTwoTerminal,                             3},
  {4,  "SW",   {"i", "-i"},                              2},
  {5,  "CSW",  {"i", "-i"},                              2},
  {6,  "URC",  {},                                       0},
  {7,  "LTRA", {},                                       0},
  {8,  "D",    {"id", "-id", "p", "gd", "vd"},           3},
  {9,  "NPN",  kBipolar,                                 5},
  {10, "PNP",  kBipolar,                                 5},
  {11, "NJF",  kJfet,                                    5},
  {12, "PJF",  kJfet,                                    5},
  {13, "NMOS", kMosfet,                                  5},
  {14, "PMOS", kMosfet,                                  5},
  {15, "NMF",  kMesfet,                                  5},
  {16, "PMF",  kMesfet,                                  5},
  {17, "B",    {"i", "-i"},                              3},
  {18, "E",    {"i", "-i"},                              3},
  {19, "G",    {"i", "-i"},                              3},
  {20, "H",    {"i", "-i"},                              3},
  {21, "F",    {"i", "-i"},                              3},
  {37, "T",    {},                                       0},
};
// clang-format on

void FillRow(TCVelmoranthDataBase& library, int row, std::string type,
             const std::vector<const char*>& names, int defaultCount) {
  TCSpiceNodeNames& entry = library.deviceQuantityTable.at(static_cast<size_t>(row));
  entry.typeName = std::move(type);
  entry.quantityNames.assign(names.begin(), names.end());
  library.deviceQuantityCounts.at(static_cast<size_t>(row)) = defaultCount;
}

}  // namespace

void BuildDeviceQuantityTable(TCVelmoranthDataBase& library) {
  library.deviceQuantityTable.assign(kRowCount, TCSpiceNodeNames{});
  library.deviceQuantityCounts.assign(kRowCount, 0);
  for (int row = 0; row < kRowCount; ++row) {
    library.deviceQuantityTable[static_cast<size_t>(row)].spareInt = row;
  }
  for (const QuantityRow& row : kRows) FillRow(library, row.row, row.type, row.names, row.defaultCount);
  // The sources' rows follow their entries' model types as they stand now.
  for (int k = 0; k < kSourceCount; ++k) {
    FillRow(library, kFirstSourceRow + k,
            library.BuiltinEntryAt(kFirstSourceEntry + k).model.identity.modelType, kTwoTerminal, 3);
  }
  FillRow(library, 23, "VSRC", kTwoTerminal, 3);
  library.deviceQuantityTable.at(22).typeName = "A";
}

}  // namespace vel::builtin
