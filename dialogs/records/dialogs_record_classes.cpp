#include "dialogs/records/dialogs_record_classes.h"

#include "foundation/foundation_classes.h"
#include "platform/serializable.h"

void RegisterDialogsRecordClasses() {
  RegisterFoundationClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
}
