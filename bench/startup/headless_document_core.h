#pragma once
// What a program that makes schematic files through the document core
// needs around it, without a window: the page classes registered, the
// program default's SPICE options, the start-up table's drawings and the
// schematic file's steps, all put back when it goes.

#include "document/schematic_file.h"
#include "schematic/schematic_core_classes.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"

namespace vel::bench {

class HeadlessDocumentCore {
 public:
  HeadlessDocumentCore() { InstallSchematicFileSteps(&file_); }
  ~HeadlessDocumentCore() { InstallSchematicFileSteps(nullptr); }
  HeadlessDocumentCore(const HeadlessDocumentCore&) = delete;
  HeadlessDocumentCore& operator=(const HeadlessDocumentCore&) = delete;

 private:
  // Before the table's drawings are made: the classes they are read with.
  struct Registered {
    Registered() {
      RegisterSchematicCoreClasses();
      GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
    }
  } registered_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  TCSchematicFile file_;
};

}  // namespace vel::bench
