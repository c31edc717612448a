#pragma once
// Where the netlister finds the library entry of a part's model. The
// program's libraries answer by default; a test installs its own library.

#include "foundation/spice_parameters.h"

class TCNetlistModelLookup {
 public:
  virtual ~TCNetlistModelLookup() = default;
  // The library entry for the model named by `model`, or null.
  virtual const TCSpiceParameters* FindModel(const TCSpiceParameters& model) = 0;
  // The corner model of a worst-case run: the library entry, else the one
  // built from the nominal model's corner description; null when neither.
  virtual const TCSpiceParameters* FindCornerModel(const TCSpiceParameters& model) {
    return FindModel(model);
  }
};

// Installs a lookup (null: the program's libraries again); answers the
// previous one. Not owned.
TCNetlistModelLookup* InstallNetlistModelLookup(TCNetlistModelLookup* lookup);
// The installed lookup, else one over the program's libraries.
TCNetlistModelLookup& NetlistModelLookup();
