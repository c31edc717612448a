/*
 * Decides whether a device model can supply a named quantity from a static table of exceptions, so
 * a name absent from the chosen row counts as offered. The model type is folded to lower case and
 * mapped to a family; family and level then pick a single row, which alone gives the answer.
 */
#include "netlist/engine_quantities.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// The lists refer to their elements without owning them, which works because the table is static;
// a row built inside a function must not outlive it.
struct MissingQuantities {
  const char* family;                // "bjt", "mos", "mesfet"
  std::initializer_list<int> levels;  // empty: every level not listed elsewhere
  std::initializer_list<const char*> missing;
};

// clang-format off
const MissingQuantities kMissing[] = {
  {"bjt",    {},            {"vce"}},
  {"mos",    {1, 2, 3, 6, 9}, {"vgst", "vth"}},
  {"mos",    {4, 5},        {"id", "ig", "is", "ib", "p", "gm", "vdsat", "vgst", "vth", "gds", "gmbs",
                             "cgs", "cgd", "cgb"}},
  {"mos",    {8, 49},       {"ig", "is", "ib", "p", "vgst", "cgb"}},
  {"mos",    {10, 58},      {"id", "ig", "is", "ib", "p", "vgst", "cgb"}},
  {"mos",    {14, 54},      {"ig", "is", "ib", "p", "vgst"}},
  {"mos",    {57},          {"id", "ig", "is", "ib", "p", "vgst", "cgs", "cgd", "cgb"}},
  {"mos",    {68},          {"id", "ig", "is", "ib", "p", "vgs", "vds", "vgst", "vth", "cgb"}},
  // Other levels: no model of the engine has this one.
  {"mos",    {},            {"vgst"}},
  {"mesfet", {},            {"id", "ig", "ib"}},
};
// clang-format on

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// Expects lower-case text, so callers fold the type first; null means the table has no say.
const char* FamilyOf(const std::string& type) {
  if (type == "npn" || type == "pnp") return "bjt";
  if (type == "nmos" || type == "pmos") return "mos";
  if (type == "nmf" || type == "pmf") return "mesfet";
  return nullptr;
}

}  // namespace

bool EngineOffersQuantity(std::string_view modelType, int level, std::string_view quantity) {
  const char* family = FamilyOf(Lower(modelType));
  if (family == nullptr) return true;
  // A MOSFET without a level is level 1.
  if (std::string_view(family) == "mos" && level == 0) level = 1;
  const std::string name = Lower(quantity);
  const auto lists = [&](const MissingQuantities& row) {
    return std::any_of(row.missing.begin(), row.missing.end(),
                       [&](const char* missing) { return name == missing; });
  };
  // The row of the model's level, else the family's row for every level.
  for (const MissingQuantities& row : kMissing) {
    // The comparison goes through string_view so that it tests the text and not the pointers. For
    // "PMOS", level 49 and "VTH", the {8, 49} row is picked, it does not list "vth", and the
    // answer is true.
    if (std::string_view(row.family) != family || row.levels.size() == 0) continue;
    if (std::find(row.levels.begin(), row.levels.end(), level) != row.levels.end()) return !lists(row);
  }
  // A second pass keeps the result independent of row order: a family's catch-all row counts only
  // after no numbered row held the level. An "nmos" of level 7 lands here and lacks just "vgst".
  for (const MissingQuantities& row : kMissing) {
    if (std::string_view(row.family) == family && row.levels.size() == 0) return !lists(row);
  }
  return true;
}
