/*
 * Checks that RegisterResultsModelClasses makes the results model's classes findable by name in
 * the shared class registry; each test calls it first, so registering repeatedly in one process
 * has to work.
 */
#include "results/model/results_model_classes.h"

#include <gtest/gtest.h>

#include "platform/serializable.h"

TEST(ResultsModelClassesTest, RegistersTheLibrariesBelow) {
  RegisterResultsModelClasses();
  EXPECT_NE(vel::ClassRegistry::Instance().Find("TCObject"), nullptr);
}

TEST(ResultsModelClassesTest, RegistersTheNumericArrays) {
  RegisterResultsModelClasses();
  for (const char* name : {"TCXArray", "TCXYArray", "TCXYArrayList"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(vel::ClassRegistry::Instance().Find(name), nullptr);
  }
}

TEST(ResultsModelClassesTest, RegistersTheTransform) {
  RegisterResultsModelClasses();
  const vel::ClassRegistry::Entry* entry = vel::ClassRegistry::Instance().Find("TCFFT");
  // ASSERT stops the test on null, because the lines below read through entry.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->runtimeClass->schema, 100);
  EXPECT_NE(entry->create(), nullptr);
}
