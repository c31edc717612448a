// vel_filter_templates <folder>: writes the filter designer's template
// circuits into the folder; their shipped copies are
// data/System/VelmoranthFilters/*.jcl.

#include <QApplication>

#include <cstdio>
#include <filesystem>

#include "schematic/schematic_core_classes.h"
#include "tests/design_tools/filter_templates/filter_template_drawing.h"
#include "tests/design_tools/filter_templates/template_drawing_scope.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vel_filter_templates <folder>\n");
    return 2;
  }
  QApplication app(argc, argv);
  vel::testing::TemplateDrawingScope scope;
  std::filesystem::create_directories(argv[1]);
  const auto names = vel::testing::WriteFilterTemplates(argv[1]);
  std::printf("%zu templates written\n", names.size());
  return names.size() == 144 ? 0 : 1;
}
