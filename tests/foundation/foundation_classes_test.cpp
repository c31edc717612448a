#include "foundation/foundation_classes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/serializable.h"

// Registration runs at start-up and again in every test fixture: the second
// run must leave every class creatable by its name, as the first did.
TEST(FoundationClassesTest, RegistrationCanRunTwice) {
  const char* const names[] = {"TCObject",         "TCStringListData",      "TCStringList",
                               "TCComponentInfo",  "TCNameValueData",       "TCDataBaseIdInfo",
                               "TCSpiceParameters", "TCSpiceParametersList", "TCFont",
                               "TCTextBitmap"};
  for (int run = 0; run < 2; ++run) {
    RegisterFoundationClasses();
    for (const char* name : names) {
      const vel::ClassRegistry::Entry* entry = vel::ClassRegistry::Instance().Find(name);
      ASSERT_NE(entry, nullptr) << name << " after run " << run;
      const std::unique_ptr<vel::Serializable> object = entry->create();
      ASSERT_NE(object, nullptr) << name;
      EXPECT_EQ(std::string(object->GetRuntimeClass().name), name) << "run " << run;
    }
  }
}
