/*
 * Adds the generator record and its six shape parts to the shared class registry, after the
 * results model has registered its own classes, so that all of them are known there by name.
 */
#include "dialogs/records/dialogs_record_classes.h"

#include "dialogs/records/generator_data.h"
#include "dialogs/records/source_parts.h"
#include "platform/serializable.h"
#include "results/model/results_model_classes.h"

void RegisterDialogsRecordClasses() {
  RegisterResultsModelClasses();
  auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCGeneratorData>();
  registry.Register<TCDCGeneratorData>();
  registry.Register<TCSineGeneratorData>();
  registry.Register<TCPulseGeneratorData>();
  registry.Register<TCExponentialGeneratorData>();
  registry.Register<TCPWLGeneratorData>();
  registry.Register<TCSFFMGeneratorData>();
}
