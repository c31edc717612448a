/*
 * Checks that the one registration call also makes TCStringList findable by name in the registry.
 */
#include "simulation/records/simulation_record_classes.h"

#include <gtest/gtest.h>

#include "platform/serializable.h"

TEST(SimulationRecordClassesTest, RegistersTheLibrariesBelow) {
  RegisterSimulationRecordClasses();
  EXPECT_NE(vel::ClassRegistry::Instance().Find("TCStringList"), nullptr);
}
