/*
 * Chooses who answers model queries: the installed lookup if there is one, otherwise a stateless
 * wrapper that forwards to the program's database.
 */
#include "netlist/model_lookup.h"

#include "libraries/velmoranth_data_base.h"

namespace {

class LibraryModelLookup final : public TCNetlistModelLookup {
 public:
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    return GetVelmoranthDataBase().FindModelParameters(model);
  }
  const TCSpiceParameters* FindCornerModel(const TCSpiceParameters& model) override {
    return GetVelmoranthDataBase().FindCornerModelParameters(model);
  }
};

// Borrowed, so whoever installs a lookup must keep it alive until another, such as the returned
// previous one, takes its place.
TCNetlistModelLookup* g_installedLookup = nullptr;

}  // namespace

TCNetlistModelLookup* InstallNetlistModelLookup(TCNetlistModelLookup* lookup) {
  TCNetlistModelLookup* previous = g_installedLookup;
  g_installedLookup = lookup;
  return previous;
}

TCNetlistModelLookup& NetlistModelLookup() {
  static LibraryModelLookup libraries;
  return g_installedLookup != nullptr ? *g_installedLookup : libraries;
}
