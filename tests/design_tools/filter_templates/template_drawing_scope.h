#pragma once
// What drawing the templates needs of the program, for as long as it
// lives: the built-in table with its drawings, parts placed off the grid,
// page zoom 1 on a recording screen.

#include "schematic/schematic_core_classes.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"

namespace vel::testing {

class TemplateDrawingScope {
 public:
  TemplateDrawingScope() {
    RegisterSchematicCoreClasses();
    GraphicSettings settings = GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    SetGraphicSettings(settings);
  }

 private:
  ScopedGraphicSettings graphics_;
  ScopedRecordingScreen screen_;
  ScopedBuiltinFixture builtins_{BuiltinDrawings::Started};
};

}  // namespace vel::testing
