// What the document asks the netlister about the varied parts of a run.

#include "netlist/net_list.h"
#include "netlist/source_wrappers.h"
#include "netlist/tolerance_parameters.h"

bool TCNetList::IsSweptSource(const TCSchematicObjectData& record, const TCAnalysisSetup& setup) const {
  return IsSwept(record, setup);
}

bool TCNetList::FirstToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                                        double& tolerance) {
  // The leading :: selects the function outside the class. Without it the name would find this
  // member again and the call would recurse without end.
  return ::FirstToleranceParameter(part, name, value, tolerance);
}

bool TCNetList::NextToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                                       double& tolerance) {
  // Qualified for the same reason: the bare name would make this member call itself.
  return ::NextToleranceParameter(part, name, value, tolerance);
}
