#pragma once
// The size and instance parameters of a part as its private model and the
// bill of materials see them: the width and length that choose a binned
// model, and the "name=value" list that a private model's expressions and
// the Monte Carlo list evaluate against.

#include <string>
#include <string_view>

class TCSchematicObjectData;

// Width and length of a MOSFET (labels 4, 5), an IC resistor (5, 6, with
// ten labels) or an IC capacitor (5, 6, with eleven); 0 reads as 1. False,
// both 1, for any other part.
bool GetWidthAndLength(const TCSchematicObjectData& record, double& width, double& length);

// The part's instance assignments followed by its area (width x length x
// multiplier) and multiplier: "... area=<e>  m=<e>". Empty for kinds
// without instance parameters.
std::string ParameterListText(const TCSchematicObjectData& record);

// The assignments of a "name=value" list whose values our evaluator
// knows, in order (a later value may use an earlier name), each as
// "name=<number> ". A value only the engine could read, or one naming
// what the list does not define, is left out, so it reaches no
// subcircuit header and spoils none of the other values.
std::string ResolvedAssignmentText(std::string_view list);
