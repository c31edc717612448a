#include "results/model/results_model_classes.h"

#include <gtest/gtest.h>

#include "platform/serializable.h"

TEST(ResultsModelClassesTest, RegistersTheLibrariesBelow) {
  RegisterResultsModelClasses();
  EXPECT_NE(vel::ClassRegistry::Instance().Find("TCObject"), nullptr);
}
