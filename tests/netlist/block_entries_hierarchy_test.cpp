// The generic blocks of 2 to 16 pins placed as the editor places them, each
// with a schematic drawn behind it: ports with ids 0 to N-1 put on the page
// in reverse order, and R<k> (k kilo-ohms) from port 0 to port k. The
// harness feeds the block's pin 0 from 1 V through 1k and takes every other
// pin to ground through 1k, so with
//   v0 = 1 / (1 + sum over k of 1 / (k + 1)),   vk = v0 / (k + 1)
// each pin's voltage tells whether its port is the one of its id. Each
// level is netlisted as the document's walk netlists it: the parent's nodes
// at the block's pins handed down.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/paths.h"
#include "tests/netlist/builtin_parts_fixture.h"

namespace block_entries_hierarchy {

using vel::Point;
using vel::testing::ReadFileBytes;

constexpr int kFirstGenericBlock = 119;  // two pins
constexpr int kLastGenericBlock = 133;   // sixteen pins
constexpr int kConnectorEntry = 21;

enum class Form { kSubckt, kFlatWithSources, kFlat };

const char* FormName(Form form) {
  switch (form) {
    case Form::kSubckt: return "subckt";
    case Form::kFlatWithSources: return "flat with port sources";
    case Form::kFlat: return "flat";
  }
  return "";
}

TCProgramOptions OptionsOf(Form form) {
  TCProgramOptions options;
  options.General.FlatNetlist = form == Form::kSubckt ? 0 : 1;
  options.General.AddSubcktCurrentSources = form == Form::kFlatWithSources ? 1 : 0;
  return options;
}

bool HasLine(const std::string& text, const std::string& line) {
  return text.rfind(line + "\r\n", 0) == 0 || text.find("\n" + line + "\r\n") != std::string::npos;
}

class BlockEntriesHierarchyTest : public vel::testing::BuiltinPartsFixture {
 protected:
  // The block's own schematic on the page: ports "c0".."c<n-1>", the
  // highest id placed first, and R1..R<n-1> from "c0" to their port.
  void DrawBlockSchematic(size_t pins) {
    page_.ClearObjects();
    parts_.clear();
    stubs_.clear();
    for (size_t id = pins; id-- > 0;) {
      const Point at(200 + 160 * int32_t(id), 200);
      const std::string designator = "P" + std::to_string(id + 1);
      TCSchematicObject& port = PlaceWithPinAt(kConnectorEntry, designator, 0, at, std::to_string(id));
      TCSchematicManager::SetPinSlotText(port, 0, vel::kPinNetSlot, "c" + std::to_string(id));
      NamedStub(at, at - Point(0, 1), "c" + std::to_string(id));
    }
    for (size_t k = 1; k < pins; ++k) {
      const std::string r = "R" + std::to_string(k);
      Place(vel::testing::kResistorEntry, r, {200 + 160 * int32_t(k), 600}, std::to_string(k) + "k", 1);
      NamedStub(End(r, 0), End(r, 1), "c0");
      NamedStub(End(r, 1), End(r, 0), "c" + std::to_string(k));
    }
    FinishDrawing();
    for (const auto& [at, name] : stubs_) NameNetAt(at, name);
  }

  static double ExpectedVoltage(size_t pins, size_t pin) {
    double sum = 1.0;
    for (size_t k = 1; k < pins; ++k) sum += 1.0 / double(k + 1);
    return 1.0 / sum / double(pin + 1);
  }
};

// Every generic block netlists in each form with its N pins in id order:
// the block's line (or, in flat form, the instance's resistors) on the
// parent's nodes, the schematic's header with its N ports; the smallest
// and largest run in the engine, which gives each pin its voltage.
TEST_F(BlockEntriesHierarchyTest, EachGenericBlockNetlistsItsPinsInIdOrderAndRuns) {
  setup_.DC.OperatingPoint = 1;
  const Form forms[] = {Form::kSubckt, Form::kFlatWithSources, Form::kFlat};
  for (int entry = kFirstGenericBlock; entry <= kLastGenericBlock; ++entry) {
    const size_t pins = size_t(entry - kFirstGenericBlock + 2);
    // The engine runs the smallest and the largest blocks, each form twice.
    const bool run = entry <= kFirstGenericBlock + 2 || entry >= kLastGenericBlock - 2;
    const Form engineForm = forms[size_t(entry) % 3];
    for (const Form form : forms) {
      SCOPED_TRACE(::testing::Message() << "entry " << entry << ", " << FormName(form));
      UseStem("circuit");
      const TCSchematicObject* block = PlaceAndWire(entry);
      ASSERT_NE(block, nullptr);
      ASSERT_EQ(block->record.pins.size(), pins);
      const std::string designator = block->record.LabelAt(3).text;
      const std::string schematic = block->record.symbol.schematicPath;
      const std::string stem = RemoveExtension(GetFileName(schematic));
      netlist_.SetTopLevel(1);
      netlist_.SetProgramOptions(OptionsOf(form));
      ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
      std::vector<std::string> nodes;
      for (size_t pin = 0; pin < pins; ++pin) nodes.push_back(block->GetPinLabelText(pin, vel::kPinNetSlot));
      std::string ports, parentNodes;
      for (size_t pin = 0; pin < pins; ++pin) {
        ports += " c" + std::to_string(pin);
        parentNodes += " p" + std::to_string(pin);
      }
      const std::string top = ReadFileBytes(folder_.File("circuit.cir"));
      const std::string included =
          form == Form::kSubckt ? RemoveExtension(schematic) + ".cir" : RemoveExtension(schematic) + "%" + designator + ".cir";
      EXPECT_TRUE(HasLine(top, ".INCLUDE \"" + included + "\"")) << top;
      if (form == Form::kSubckt) {
        EXPECT_TRUE(HasLine(top, designator + parentNodes + " " + stem)) << top;
      } else {
        EXPECT_EQ(top.find("\r\n" + designator + " "), std::string::npos) << top;
      }

      DrawBlockSchematic(pins);
      TCAnalysisSetup subSetup;
      subSetup.Copy(setup_);
      subSetup.SchematicPath = schematic;
      subSetup.NetlistFilePath = RemoveExtension(schematic) + ".cir";
      // The schematic's own user library (empty) and control file.
      subSetup.IncludeFiles = {RemoveExtension(schematic) + ".lib", RemoveExtension(schematic) + "Models.lib"};
      vel::testing::WriteFileBytes(subSetup.IncludeFiles[0], "");
      TCNetList level;
      level.SetTopLevel(0);
      level.SetProgramOptions(OptionsOf(form));
      ASSERT_TRUE(level.CreateNetlist(Pages(), subSetup, nullptr, 0, designator, nodes) && level.SaveNetlist())
          << ::testing::PrintToString(level.Messages());
      const std::string sub = ReadFileBytes(included);
      ASSERT_FALSE(sub.empty()) << included;
      EXPECT_TRUE(HasLine(sub, std::string(form == Form::kSubckt ? "" : "*") + ".SUBCKT " + stem + ports)) << sub;
      for (size_t k = 1; k < pins; ++k) {
        const std::string r = "R" + std::to_string(k), value = " " + std::to_string(k) + "k ";
        const std::string line =
            form == Form::kSubckt ? r + " c0 c" + std::to_string(k) + value
            : form == Form::kFlat ? r + ":" + designator + " p0 p" + std::to_string(k) + value
                                  : r + ":" + designator + " c0:" + designator + " c" + std::to_string(k) + ":" +
                                        designator + value;
        EXPECT_TRUE(HasLine(sub, line)) << line << "\n" << sub;
      }
      if (form == Form::kFlatWithSources) {
        for (size_t id = 0; id < pins; ++id) {
          const std::string source = "V!" + std::to_string(id) + ":" + designator + " p" + std::to_string(id) + " c" +
                                     std::to_string(id) + ":" + designator + " 0";
          EXPECT_TRUE(HasLine(sub, source)) << source << "\n" << sub;
        }
      }
      if (!run || form != engineForm || HasFailure()) continue;
      const vel::testing::RawFile raw = RunXspiceOnCircuit();
      ASSERT_TRUE(raw.error.empty()) << raw.error << "\n" << top << sub;
      const vel::testing::RawPlot* op = raw.Find("Operating");
      ASSERT_NE(op, nullptr);
      for (size_t pin = 0; pin < pins; ++pin) {
        const std::string node = "p" + std::to_string(pin);
        ASSERT_GE(op->Index(node), 0) << ::testing::PrintToString(op->names);
        EXPECT_NEAR(op->Real(node, 0), ExpectedVoltage(pins, pin), 1e-9) << node;
      }
    }
  }
}

}  // namespace block_entries_hierarchy
