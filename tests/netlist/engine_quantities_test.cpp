// The device quantities the netlister saves, against the engine's own
// reading: for each device model, a deck saving every quantity of the
// built-in table that the model is said to offer loads without an
// "unrecognized variable", and each quantity said to be missing is one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netlist/engine_quantities.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/temp_folder.h"

namespace {

struct QuantityDeviceCase {
  const char* type;
  int level;
  const char* element;  // the device line, its model named M
  std::vector<const char*> quantities;
};

const std::vector<const char*> kTableBipolar = {"ic", "ib", "ie", "is", "p", "gm", "vbe", "vce", "gpi", "go"};
const std::vector<const char*> kTableMosfet = {"id", "ig", "is", "ib", "p", "gm", "vgs", "vdsat", "vds",
                                          "vgst", "vth", "gds", "gmbs", "cgs", "cgd", "cgb"};

TEST(EngineQuantitiesTest, WhatIsSavedIsWhatTheEngineOffers) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const QuantityDeviceCase cases[] = {
      {"npn", 0, "Q1 c b 0 M", kTableBipolar},
      {"nmos", 0, "M1 c b 0 0 M W=10u L=1u", kTableMosfet},
      {"nmos", 3, "M1 c b 0 0 M W=10u L=1u", kTableMosfet},
      {"pmos", 8, "M1 c b 0 0 M W=10u L=1u", kTableMosfet},
      {"nmos", 14, "M1 c b 0 0 M W=10u L=1u", kTableMosfet},
      {"nmos", 4, "M1 c b 0 0 M W=10u L=1u", kTableMosfet},
      {"nmf", 1, "Z1 c b 0 M", {"id", "ig", "is", "ib", "p", "gm", "vgs"}},
  };
  vel::testing::TempFolder folder;
  for (const QuantityDeviceCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " level " + std::to_string(c.level));
    const std::string device = std::string(1, char(c.element[0] + ('a' - 'A'))) + "1";
    std::string offered;
    std::vector<std::string> missing;
    for (const char* q : c.quantities) {
      if (EngineOffersQuantity(c.type, c.level, q)) {
        offered += " @" + device + "[" + q + "]";
      } else {
        missing.push_back(q);
      }
    }
    const std::string model = std::string(".model M ") + c.type +
                              (c.level != 0 ? " level=" + std::to_string(c.level) : std::string());
    std::string deck = "t\nV1 c 0 5\nV2 b 0 1\n" + std::string(c.element) + "\n" + model + "\n";
    std::string all = deck + ".save" + offered + "\n.op\n.end\n";
    vel::testing::WriteFileBytes(folder.File("q.cir"), all);
    const vel::testing::NgspiceRun run =
        vel::testing::RunNgspiceOnFile(folder, folder.File("q.cir"), folder.File("q.log"), folder.File("q.raw"));
    ASSERT_TRUE(run.ran);
    const std::string log = vel::testing::ReadFileBytes(folder.File("q.log"));
    EXPECT_EQ(log.find("unrecognized"), std::string::npos) << log;
    for (const std::string& q : missing) {
      vel::testing::WriteFileBytes(folder.File("m.cir"), deck + ".save @" + device + "[" + q + "]\n.op\n.end\n");
      vel::testing::RunNgspiceOnFile(folder, folder.File("m.cir"), folder.File("m.log"), folder.File("m.raw"));
      EXPECT_NE(vel::testing::ReadFileBytes(folder.File("m.log")).find("unrecognized variable"), std::string::npos)
          << q << " is offered after all";
    }
  }
  // Types the table does not know are left to the engine.
  EXPECT_TRUE(EngineOffersQuantity("d", 0, "anything"));
}

}  // namespace
