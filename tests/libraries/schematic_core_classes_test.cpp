/*
 * Registers the schematic core classes, then expects a lookup by name to find
 * TCSchematicObjectData.
 */
#include "schematic/schematic_core_classes.h"

#include <gtest/gtest.h>

#include "platform/serializable.h"

TEST(SchematicCoreClassesTest, RegistersTheLibrariesBelow) {
  RegisterSchematicCoreClasses();
  EXPECT_NE(vel::ClassRegistry::Instance().Find("TCSchematicObjectData"), nullptr);
}
