/*
 * Checks that one call to RegisterDialogsRecordClasses leaves "TCObject" findable in the shared
 * class registry.
 */
#include "dialogs/records/dialogs_record_classes.h"

#include <gtest/gtest.h>

#include "platform/serializable.h"

TEST(DialogsRecordClassesTest, RegistersTheLibrariesBelow) {
  RegisterDialogsRecordClasses();
  EXPECT_NE(vel::ClassRegistry::Instance().Find("TCObject"), nullptr);
}
