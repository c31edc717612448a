// The shipped filter templates: each loads and carries exactly the part
// names its design gives; the template tool rebuilds them byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "design_tools/records/glorvanic_filter.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "tests/design_tools/filter_templates/filter_template_drawing.h"
#include "tests/design_tools/filter_templates/template_drawing_scope.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The folder is a macro that has to be defined by the build.
std::string Shipped(const std::string& name) { return std::string(VEL_SHIPPED_FILTERS_FOLDER) + "/" + name; }

// The designators of the resistors, capacitors and inductors on the page.
std::vector<std::string> PassiveDesignators(TCSchematicManager& page) {
  std::vector<std::string> names;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    TCSchematicObject& object = page.GetObjectAt(i);
    // Label 3 is the designator, so objects with too few labels to have one are skipped.
    if (object.IsWire() || object.record.LabelCount() <= 3) continue;
    const std::string& name = object.record.LabelAt(3).text;
    // Chosen by first letter, so RSOURCE and RLOAD count as well, while the amplifiers, named X1
    // and so on, do not.
    if (!name.empty() && (name[0] == 'R' || name[0] == 'C' || name[0] == 'L')) names.push_back(name);
  }
  // Sorted because the order on the page need not match the order in the design. Duplicates are
  // kept, so a part drawn twice makes the lists differ.
  std::sort(names.begin(), names.end());
  return names;
}

class FilterTemplatesTest : public ::testing::Test {
 protected:
  vel::testing::TemplateDrawingScope scope_;
};

TEST_F(FilterTemplatesTest, EveryTemplateHoldsTheNamesItsDesignGives) {
  for (int method = 0; method <= 3; ++method) {
    for (const int type : {TCGlorvanicFilter::kLowPass, TCGlorvanicFilter::kHighPass}) {
      for (int order = 1; order <= vel::testing::kTemplateMaxOrder; ++order) {
        TCGlorvanicFilter filter;
        filter.Method = method;
        filter.Type = type;
        filter.Order = order;
        // An assertion, since the part names and the template name below are only of use after a
        // successful design.
        ASSERT_TRUE(filter.Design());
        std::vector<std::string> designed;
        for (const TCGlorvanicFilterData& part : filter.Parts) designed.push_back(part.Name);
        std::sort(designed.begin(), designed.end());
        // A new clipboard for each template, so no parts are left over from the one before.
        TCVelmoranthClipboard clipboard;
        ASSERT_TRUE(clipboard.LoadFromFile(Shipped(filter.TemplateName))) << filter.TemplateName;
        // Comparing whole lists catches both a part missing from the template and one the design
        // does not know.
        EXPECT_EQ(PassiveDesignators(*clipboard.GetPage()), designed) << filter.TemplateName;
        EXPECT_TRUE(clipboard.ApplyFilterValues(filter.PartValues())) << filter.TemplateName;
      }
    }
  }
}

TEST_F(FilterTemplatesTest, TheToolRebuildsTheShippedFiles) {
  vel::testing::TempFolder folder;
  const std::vector<std::string> names = vel::testing::WriteFilterTemplates(folder.Path().string());
  // The tool writes into a temporary folder, leaving the shipped files untouched. Adding or
  // removing a template means changing both counts of 144.
  ASSERT_EQ(names.size(), 144u);
  size_t shipped = 0;
  // The loop further down goes by the names the tool wrote and would miss a surplus shipped file,
  // so the .jcl files are counted here.
  for (const auto& entry : fs::directory_iterator(VEL_SHIPPED_FILTERS_FOLDER)) {
    shipped += entry.path().extension() == ".jcl" ? 1 : 0;
  }
  EXPECT_EQ(shipped, 144u) << "no template more or less than the tool writes";
  for (const std::string& name : names) {
    // Compared inside EXPECT_TRUE so that a difference prints the file name and not the contents
    // of both files.
    EXPECT_TRUE(vel::testing::ReadFileBytes(folder.File(name)) == vel::testing::ReadFileBytes(Shipped(name)))
        << name << " differs from what the tool writes";
  }
}

}  // namespace
