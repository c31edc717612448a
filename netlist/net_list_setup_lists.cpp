/*
 * Gathers the parts of a set of schematic pages and copies the resulting node, source and
 * device-output lists into the caller's analysis setup, turning exceptions into a reported error
 * and false.
 */
#include <exception>

#include "document/velmoranth_doc.h"
#include "foundation/scope_exit.h"
#include "netlist/net_list.h"
#include "netlist/netlist_strings.h"

namespace text = vel::netlist_text;

bool TCNetList::CollectParts(TCAnalysisSetup& setup) {
  if (document_ == nullptr) return false;
  return CollectSetupLists(document_->GetPages(), setup, document_);
}

bool TCNetList::CollectSetupLists(const std::vector<TCSchematicManager*>& pages, TCAnalysisSetup& setup,
                                  TCVelmoranthDoc* document) {
  try {
    TakeArguments(pages, setup, document);
    // Declared after TakeArguments, so a throw there skips EndNetlist; on later exits it runs once
    // the lists below are copied out of setup_.
    vel::ScopeExit scope([this] { EndNetlist(); });
    // Failing here returns before any list is copied back.
    if (!CollectParts()) return false;
    // Only the lists: the analysis settings stay as the caller has them.
    setup.SpiceNodes = setup_.SpiceNodes;
    setup.OutputNodes = setup_.OutputNodes;
    setup.Sources = setup_.Sources;
    setup.PoleZeroNodes = setup_.PoleZeroNodes;
    setup.DeviceOutputs = setup_.DeviceOutputs;
    return true;
  } catch (const std::exception& fault) {
    Report(text::kSystemError, fault.what());
  } catch (...) {
    Report(text::kSystemError, "The analysis lists could not be gathered");
  }
  return false;
}
