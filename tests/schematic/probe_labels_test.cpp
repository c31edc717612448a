// The probe labels of test markers on a part's body: the device's own
// probe quantity (from the quantity table's row for its type), the
// markers that find none, and the display format named in label 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/components/builtin_definitions.h"
#include "foundation/program_options_view.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/component_label_services.h"
#include "tests/schematic/net_page_fixture.h"

namespace {

using vel::Point;

// Checks the texts UpdateProbeLabels gives test markers. The fixture swaps the library's quantity
// table, AC display formats and quantity-name callback for known ones, and TearDown restores the
// saved copies and clears the callback. Each test empties the page, places parts, wires and a
// marker, calls UpdateProbeLabels, and then reads the marker's pin text or its label 0. A marker
// that finds nothing to probe reads "Node?".
class ProbeLabelsTest : public vel::testing::NetPageTest {
 protected:
  void SetUp() override {
    NetPageTest::SetUp();
    TCVelmoranthDataBase& library = GetVelmoranthDataBase();
    savedTable_ = library.deviceQuantityTable;
    savedCounts_ = library.deviceQuantityCounts;
    savedFormats_ = library.acDisplayFormats;
    vel::builtin::BuildDeviceQuantityTable(library);
    library.SetACDisplayFormats();
    // How many names come back decides what a body can offer. On a two-pin part "i" and "-i" serve
    // the pins and the third name, "p", is left for the body; type "d" gets only two names, so its
    // body has none.
    SetDeviceQuantityNamesFunction([](const TCSchematicObjectData& record,
                                      std::vector<std::string>& names) {
      names = record.model.identity.modelType == "d" ? std::vector<std::string>{"id", "-id"}
                                                      : std::vector<std::string>{"i", "-i", "p"};
      return true;
    });
  }
  void TearDown() override {
    SetDeviceQuantityNamesFunction(nullptr);
    TCVelmoranthDataBase& library = GetVelmoranthDataBase();
    library.deviceQuantityTable = savedTable_;
    library.deviceQuantityCounts = savedCounts_;
    library.acDisplayFormats = savedFormats_;
    NetPageTest::TearDown();
  }
  // A two-pin part whose body spans (100, 100) to (160, 130).
  int32_t Body(const char* designator, const char* type, uint8_t modelKind = 0) {
    // The pins stand at x 96 and 164, four units outside the body's 100 to 160, so a point inside
    // the body touches neither pin.
    const int32_t part = Part(35, {{96, 115}, {164, 115}});
    TCSchematicObject& object = Object(part);
    object.record.SetLabelCount(5);
    object.record.LabelAt(3).text = designator;
    object.record.model.identity.modelType = type;
    object.record.modelKind = modelKind;
    object.screenRect = vel::Rect(100, 100, 160, 130);
    return part;
  }
  int32_t Marker(Point at, int32_t subKind) {
    const int32_t marker = Part(16, {at});
    Object(marker).record.SetLabelCount(5);
    Object(marker).SetSubKind(subKind);
    return marker;
  }
  std::string Node(int32_t marker) { return TCSchematicManager::PinSlotText(Object(marker), 0, 4); }

  decltype(TCVelmoranthDataBase::deviceQuantityTable) savedTable_;
  decltype(TCVelmoranthDataBase::deviceQuantityCounts) savedCounts_;
  std::vector<std::string> savedFormats_;
};

TEST_F(ProbeLabelsTest, MarkersOnABody) {
  ProgramOptionsView options;
  options.flatNetlist = false;
  ScopedProgramOptionsView scoped(options);
  struct Case {
    const char* type;
    uint8_t modelKind;
    const char* run;
    std::string node;
    const char* why;
  };
  const Case cases[] = {
      {"r", 0, "", "R1[p]", "a resistor's body probes its power"},
      {"r", 0, "Run2", "Run2:R1[p]", "run-qualified"},
      {"r", 2, "Run2", "Run2:R1:Pin2[p]", "a schematic block names the pin"},
      {"d", 0, "", "Node?", "no more quantities than pins: the body gives none"},
      {"", 0, "", "Node?", "no device type: no probe quantity"},
  };
  for (const Case& c : cases) {
    // Emptying the page each round keeps the last round's part and marker out of the search.
    page_.DeleteAllObjects();
    page_.SetCurrentRunName(c.run);
    Body("R1", c.type, c.modelKind);
    // (130, 112) is inside the body and clear of both pins, so the body has to supply the text.
    const int32_t marker = Marker({130, 112}, 0);
    page_.UpdateProbeLabels();
    EXPECT_EQ(Node(marker), c.node) << c.why;
  }
  page_.SetCurrentRunName("");
}

TEST_F(ProbeLabelsTest, APinBeforeABodyAndAWireUnderABodyOfNoUse) {
  // A marker touching a pin of the first part takes that pin even though
  // the marker also lies on another part's body later in the list.
  page_.DeleteAllObjects();
  const int32_t a = Body("R1", "r");
  const int32_t b = Body("R2", "r");
  // R2's body now covers (96, 115), while R1's body starts at x 100 and meets the marker only
  // through its pin. Body gives both parts the same pin places, so list order settles it for R1.
  Object(b).screenRect = vel::Rect(80, 100, 120, 130);
  (void)a;
  const int32_t marker = Marker({96, 115}, 0);
  page_.UpdateProbeLabels();
  EXPECT_EQ(Node(marker), "R1[i]") << "the first object in list order decides";

  // A body whose device gives no probe quantity passes the search on.
  page_.DeleteAllObjects();
  Body("D1", "d");
  // The wire runs along y 112, through the marker's own place under the D1 body, so it is there to
  // be found once the body is passed over.
  Wire(100, 112, 200, 112, "out");
  const int32_t onWire = Marker({130, 112}, 0);
  page_.UpdateProbeLabels();
  EXPECT_EQ(Node(onWire), "out");
}

TEST_F(ProbeLabelsTest, LabelZeroNamesTheDisplayFormat) {
  const std::pair<int32_t, const char*> cases[] = {
      {-1, "MAG"}, {0, "MAG"}, {3, "RADS"}, {7, "DbRads"}};
  for (const auto& [kind, name] : cases) {
    page_.DeleteAllObjects();
    const int32_t marker = Marker({400, 400}, kind);
    page_.UpdateProbeLabels();
    EXPECT_EQ(Object(marker).GetLabelText(0), name) << kind;
    // A sub-kind of -1 ends up as 0, which is why its label reads "MAG" like that of 0.
    EXPECT_EQ(Object(marker).GetSubKind(), kind < 0 ? 0 : kind);
    EXPECT_EQ(Node(marker), "Node?");
  }
  page_.DeleteAllObjects();
  const int32_t odd = Marker({400, 400}, 12);
  // The text is set before the update so that any overwriting would show.
  TCSchematicManager::SetLabelText(Object(odd), 0, "mine");
  page_.UpdateProbeLabels();
  EXPECT_EQ(Object(odd).GetLabelText(0), "mine") << "a format outside the list names nothing";
}

}  // namespace
