#pragma once
// A library object over a data folder of its own with the built-in table
// defined, the library folder set and the names given: the table as
// start-up has it just before the library files load.

#include <gtest/gtest.h>

#include "builtin/components/builtin_definitions.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/libraries/library_files_fixture.h"

namespace vel::testing {

class DefinedTableTest : public LibraryFilesTest {
 protected:
  static void DefineAndName(TCVelmoranthDataBase& db) {
    builtin::DefineBuiltinComponents(db);
    db.SetLibraryDirectory(GetDataFolder());
    builtin::SetBuiltinNames(db);
  }
};

}  // namespace vel::testing
