/*
 * Copies the names of the enabled sweep entries into a hash set once, so entries changed
 * afterwards are not seen by Contains.
 */
#include "netlist/swept_names.h"

#include "simulation/records/parametric_setup_data.h"

SweptNames::SweptNames(const TCParametricSetupData& parametric) {
  names_.reserve(parametric.Entries.size());
  for (const TCSelectParameter& entry : parametric.Entries) {
    if (entry.Sweep.Enabled != 0) names_.insert(entry.ComponentName);
  }
}

bool SweptNames::Contains(std::string_view name) const { return names_.find(name) != names_.end(); }
