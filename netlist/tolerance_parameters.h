#pragma once
// The toleranced model parameters of one bill-of-materials part, as the
// Monte Carlo list varies them: the part's model at its corner gives each
// parameter's value, the nominal corner description of its model gives the
// tolerance, stored as the parameter's name followed by "mc".

#include <string>

class TCBillOfMaterials;

// Finds both models of `part` in the program's libraries: ToleranceEntry
// (the corner description at "_XN") and PartEntry (the model at the
// part's CornerSuffix, built when no library holds it), and copies them
// into ToleranceModel and PartModel. The part's parameter list goes into
// its own copy, never into a library entry. False when either is missing.
bool LookUpModels(TCBillOfMaterials& part);

// LookUpModels, then the first toleranced parameter (NextToleranceParameter
// from the start). False when the models are missing or no parameter has a
// tolerance.
bool FirstToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                             double& tolerance);

// The next parameter of PartModel, from ParameterIndex on, that has a value
// and a tolerance: its lower-case name, value and tolerance; ParameterIndex
// then points past it. Parameters given as expressions are evaluated with
// the part's parameter list and the parameters before them defined; one
// that cannot be evaluated is skipped. False when none is left.
bool NextToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                            double& tolerance);
