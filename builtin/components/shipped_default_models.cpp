/*
 * Points five built-in entries at shipped models, each only if the library can find that model.
 * Rows are tried one by one, and a miss leaves its entry untouched. The result counts the hits, so
 * it runs from 0 to 5.
 */
#include "builtin/components/shipped_default_models.h"

#include <string>

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::builtin {

namespace {

struct ShippedModel {
  int entry;
  const char* model;        // the library name, corner suffix included
  const char* spiceName;    // label 1's new text, or null to keep it
};

// clang-format off
constexpr ShippedModel kShippedModels[] = {
  // entry model                               label 1
  {165,    "Moter_XN",                          nullptr},
  {166,    "MoterTacho_XN",                     nullptr},
  {167,    "CCFL_XN",                           nullptr},
  {172,    "TransformerOneCentertaped_XN",      "TransformerOneCentertaped"},
  {173,    "TransformerOneCentertapedDual_XN",  "TransformerOneCentertapedDual"},
};
// clang-format on

}  // namespace

int GiveShippedDefaultModels(TCVelmoranthDataBase& library) {
  int given = 0;
  for (const ShippedModel& row : kShippedModels) {
    TCSchematicObjectData& entry = library.BuiltinEntryAt(row.entry);
    TCSpiceParameters wanted;
    // The whole identity is copied so that the search keeps the entry's other identity fields and
    // differs only in the name.
    wanted.identity = entry.model.identity;
    wanted.identity.name = row.model;
    if (library.FindModelParameters(wanted) == nullptr) continue;
    entry.model.identity.name = row.model;
    // Index 1 needs at least two labels; without them the model is still taken and counted.
    if (row.spiceName != nullptr && entry.LabelCount() > 1) entry.LabelAt(1).text = row.spiceName;
    ++given;
  }
  return given;
}

}  // namespace vel::builtin
