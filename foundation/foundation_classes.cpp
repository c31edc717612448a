#include "foundation/foundation_classes.h"

#include "platform/serializable.h"

void RegisterFoundationClasses() {}
