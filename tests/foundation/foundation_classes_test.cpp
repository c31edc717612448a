#include "foundation/foundation_classes.h"

#include <gtest/gtest.h>

TEST(FoundationClassesTest, RegistrationCanRunTwice) {
  RegisterFoundationClasses();
  RegisterFoundationClasses();
}
