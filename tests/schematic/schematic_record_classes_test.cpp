/*
 * Checks that registering the record classes makes TCComponentInfo findable by name in the class
 * registry.
 */
#include "schematic/records/schematic_record_classes.h"

#include <gtest/gtest.h>

#include "platform/serializable.h"

TEST(SchematicRecordClassesTest, RegistersTheLibrariesBelow) {
  RegisterSchematicRecordClasses();
  EXPECT_NE(vel::ClassRegistry::Instance().Find("TCComponentInfo"), nullptr);
}
