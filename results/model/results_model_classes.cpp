#include "results/model/results_model_classes.h"

#include "foundation/foundation_classes.h"
#include "platform/serializable.h"

void RegisterResultsModelClasses() {
  RegisterFoundationClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
}
