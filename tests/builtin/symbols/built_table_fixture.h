#pragma once
// A library object over a data folder of its own, started as the program
// starts it: definitions, folders, names, the library files (a saved table
// when there is one) and the drawing build.

#include <gtest/gtest.h>

#include <string>

#include "builtin/components/builtin_startup.h"
#include "builtin/symbols/builtin_drawings.h"
#include "tests/builtin/defined_table_fixture.h"

namespace vel::testing {

class BuiltTableTest : public DefinedTableTest {
 protected:
  static std::string SetupPath() { return DefaultFile("Velmoranth.jdb"); }
  static bool Start(TCVelmoranthDataBase& db) {
    return builtin::StartLibraryObject(db, GetDataFolder(), SetupPath());
  }
  // The start up to the library files, then the build alone: what a test
  // changes in between stands for what a saved table would have given.
  static void DefineAndBuild(TCVelmoranthDataBase& db) {
    DefineAndName(db);
    builtin::BuildDrawings(db);
  }
};

}  // namespace vel::testing
