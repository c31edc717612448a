// Net names of a page: spreading a name over its net, ground and
// connectors, hand-named nets, the wires that need automatic names, the
// run-qualified names of both naming styles and the probe labels.

#include "schematic/net_names.h"

#include <gtest/gtest.h>

#include "foundation/program_options_view.h"
#include "tests/schematic/net_page_fixture.h"

namespace {

using vel::Point;

// The tests build small pages from the fixture's wires, parts and connectors, run one naming pass
// of page_ and read back the texts and flags it left. Coordinates carry the meaning: wires that
// share an end point are one net, while wires that merely cross stay apart. The table-driven page
// tests empty page_ before each case, since it lives through the whole test and old wires would
// join the new ones. Run-qualified names depend on two settings made beforehand, the page's
// current run name and the naming style held by a ScopedProgramOptionsView.
class NetNamesTest : public vel::testing::NetPageTest {
 protected:
  // Reads text part 4 of pin slot 0, the part that also holds a pin's net name in the tests below;
  // a probe here has a single pin.
  std::string ProbeNode(int32_t probe) { return TCSchematicManager::PinSlotText(Object(probe), 0, 4); }
};

TEST_F(NetNamesTest, NamingOneWireNamesItsWholeNet) {
  const int32_t a = Wire(0, 100, 64, 100, "out");
  const int32_t b = Wire(64, 100, 64, 164);
  const int32_t c = Wire(64, 164, 128, 164);
  const int32_t other = Wire(256, 100, 320, 100, "keep");
  // Only wire a carries a name, so "out" must cross two joints, (64, 100) and (64, 164), to reach
  // c.
  page_.PropagateWireName(a, 2);
  for (int32_t w : {a, b, c}) {
    EXPECT_EQ(Net(w), "out") << "wire " << w;
    EXPECT_EQ(Object(w).namedWire, 1) << "mode 2 marks the net named";
  }
  EXPECT_EQ(Net(other), "keep") << "another net is left alone";

  // Starting from the middle wire makes the name travel both ways, and mode 1 has to clear the
  // flags that mode 2 set above.
  TCSchematicManager::SetLabelText(Object(b), 3, "N7");
  page_.PropagateWireName(b, 1);
  for (int32_t w : {a, b, c}) {
    EXPECT_EQ(Net(w), "N7");
    EXPECT_EQ(Object(w).namedWire, 0) << "propagation leaves the named flags false";
  }
}

TEST_F(NetNamesTest, PageWideNaming) {
  struct Case {
    const char* why;
    void (*build)(NetNamesTest&);
    std::vector<std::string> nets;  // of the wires in list order
  };
  const Case cases[] = {
      {"ground names its net \"0\" over a stale automatic name",
       [](NetNamesTest& t) {
         // Both wires already agree on N1 and the kind 22 connector has an empty text, so "0" can
         // come only from the connector's kind.
         t.Wire(0, 100, 64, 100, "N1");
         t.Wire(64, 100, 64, 164, "N1");
         t.Connector(22, {64, 164}, "");
       },
       {"0", "0"}},
      {"a hand-named net wins over an automatic name met later in the list",
       [](NetNamesTest& t) {
         // List order alone would give N3, as this wire stands first; the flag set on the second
         // wire is what makes OUT win.
         t.Wire(0, 100, 64, 100, "N3");
         const int32_t named = t.Wire(64, 100, 128, 100, "OUT");
         t.Object(named).namedWire = 1;
       },
       {"OUT", "OUT"}},
      {"a connector names the wire on its pin and so the net",
       [](NetNamesTest& t) {
         t.Wire(0, 100, 64, 100, "N1");
         t.Wire(64, 100, 64, 164, "N1");
         t.Connector(18, {0, 100}, "VCC");
       },
       {"VCC", "VCC"}},
      {"two wires ending on one pin share a net",
       [](NetNamesTest& t) {
         // Neither wire is marked as hand-named, so the earlier one in the list names the net and
         // A replaces B.
         t.Wire(0, 100, 64, 100, "A");
         t.Wire(64, 100, 64, 164, "B");
         t.Part(30, {{64, 100}});
       },
       {"A", "A"}},
      {"crossing wires keep their own names",
       [](NetNamesTest& t) {
         // The wires meet at (64, 100), which is inside both and an end of neither, so no joint
         // forms.
         t.Wire(0, 100, 128, 100, "H");
         t.Wire(64, 36, 64, 164, "V");
       },
       {"H", "V"}},
      {"an unnamed connector wipes no name",
       [](NetNamesTest& t) {
         // Taking the connector's empty text as a name would blank this net.
         const int32_t w = t.Wire(0, 100, 64, 100, "IN");
         t.Object(w).namedWire = 1;
         t.Connector(18, {0, 100}, "");
       },
       {"IN"}},
  };
  for (const Case& c : cases) {
    page_.DeleteAllObjects();
    c.build(*this);
    page_.PropagateAllWireNames();
    std::vector<std::string> nets;
    for (int32_t w : Wires()) nets.push_back(Net(w));
    EXPECT_EQ(nets, c.nets) << c.why;
  }
}

TEST_F(NetNamesTest, NameWireAtConnectorPinNamesOnlyTheFirstWireTouched) {
  Wire(0, 100, 64, 100);
  Wire(0, 100, 0, 164);
  Wire(200, 100, 264, 100);
  const int32_t port = Connector(19, {0, 100}, "CLK");
  page_.NameWiresAtConnectors(port);
  // Indices 0 to 2 are the wires in the order they were added, since the page started empty and
  // the connector came after them.
  EXPECT_EQ(Net(0), "CLK");
  EXPECT_EQ(Net(1), "CLK") << "through its net";
  EXPECT_EQ(Net(2), "");
  EXPECT_EQ(Object(0).namedWire, 1);
}

TEST_F(NetNamesTest, GroupWiresByNetListsWiresThatNeedNewNames) {
  const int32_t unnamed = Wire(0, 0, 64, 0);
  const int32_t vccA = Wire(0, 100, 64, 100, "VCC");
  // Joined to vccA at (64, 100), so these two do not clash with each other; the separate net at y
  // = 200 is what puts all three on the list.
  const int32_t vccA2 = Wire(64, 100, 128, 100, " vcc ");
  const int32_t vccB = Wire(0, 200, 64, 200, "VCC");
  const int32_t unique = Wire(0, 300, 64, 300, "OUT");
  const int32_t placeholder = Wire(0, 400, 64, 400, "Node?");
  std::vector<int32_t> list;
  page_.GroupWiresByNet(list, false);
  EXPECT_EQ(list, (std::vector<int32_t>{unnamed, vccA, vccA2, vccB, placeholder}))
      << "empty names and the new-wire placeholder, and both separate nets named VCC (case "
         "and spaces ignored); a name used by one net only is kept";
  (void)unique;

  page_.DeleteAllObjects();
  const int32_t out = Wire(0, 300, 64, 300, "OUT");
  Connector(18, {400, 400}, "out");
  // The list still holds five indices from the first call, so expecting one entry also shows that
  // each call starts it afresh.
  page_.GroupWiresByNet(list, false);
  EXPECT_EQ(list, std::vector<int32_t>{out}) << "a connector elsewhere carries the same name";
}

TEST_F(NetNamesTest, ClearWireNetNames) {
  const int32_t w = Wire(0, 100, 64, 100, "X");
  Object(w).namedWire = 1;
  page_.ClearWireNetNames();
  EXPECT_EQ(Net(w), "");
  EXPECT_EQ(Object(w).namedWire, 0);
}

TEST_F(NetNamesTest, RunQualifiedNamesInBothNamingStyles) {
  TCSchematicObject subckt;
  subckt.record.modelKind = TCSchematicObjectData::kSubcircuitModel;
  TCSchematicObject resistor;
  struct Case {
    bool flat;
    std::string run;
    std::string node, pin, subcktPin2;
    const char* why;
  };
  const Case cases[] = {
      {true, "R1", "out:R1", "Q1:R1[ic]", "X1:R1:Pin2[i]", "flat: the run name follows"},
      {false, "R1", "R1:out", "R1:Q1[ic]", "R1:X1:Pin2[i]", "not flat: the run name leads"},
      {true, "", "out", "Q1[ic]", "X1:Pin2[i]", "no run: names unchanged"},
      {false, "", "out", "Q1[ic]", "X1:Pin2[i]", "no run: names unchanged"},
  };
  for (const Case& c : cases) {
    ProgramOptionsView options;
    options.flatNetlist = c.flat;
    ScopedProgramOptionsView scoped(options);
    page_.SetCurrentRunName(c.run);
    EXPECT_EQ(page_.RunQualifiedName("out"), c.node) << c.why;
    EXPECT_EQ(page_.RunQualifiedPinName("Q1[ic]"), c.pin) << c.why;
    // The order of insertion shows in the flat style: "X1[i]" takes the run first, giving
    // "X1:R1[i]", then the pin part next to the bracket, giving "X1:R1:Pin2[i]".
    EXPECT_EQ(page_.PinQuantityName(subckt, "X1[i]", 2), c.subcktPin2) << c.why;
    EXPECT_EQ(page_.PinQuantityName(resistor, "R5[i]", 2),
              page_.RunQualifiedPinName("R5[i]")) << "no pin part for a plain model";
  }
  EXPECT_TRUE(ProgramOptionsView{}.flatNetlist) << "on in a new settings record";
}

TEST_F(NetNamesTest, ProbeLabels) {
  struct Case {
    bool flat;
    Point at;
    std::string node;
    const char* why;
  };
  const Case cases[] = {
      {false, {32, 100}, "R1:out", "on a wire: its net name, run first"},
      {true, {32, 100}, "out:R1", "on a wire with Flat Netlist: run last"},
      {false, {400, 400}, "Node?", "touching nothing"},
      {false, {128, 200}, "Node?", "on a pin whose device gives no quantity names"},
  };
  for (const Case& c : cases) {
    page_.DeleteAllObjects();
    ProgramOptionsView options;
    options.flatNetlist = c.flat;
    ScopedProgramOptionsView scoped(options);
    // The run name is set for every case, so a plain "Node?" also shows that the placeholder is
    // never run-qualified.
    page_.SetCurrentRunName("R1");
    // A probe at (32, 100) touches the middle of this wire, so it need not sit on an end to find
    // the net.
    Wire(0, 100, 64, 100, "out");
    Part(30, {{128, 200}});
    const int32_t probe = Part(16, {c.at});
    page_.UpdateProbeLabels();
    EXPECT_EQ(ProbeNode(probe), c.node) << c.why;
  }
}

TEST_F(NetNamesTest, CollectPinNetNamesSkipsGround) {
  const int32_t part = Part(30, {{0, 0}, {0, 64}, {0, 128}});
  TCSchematicManager::SetPinSlotText(Object(part), 0, 4, "IN");
  // A pin on net "0" is left out, and the other names keep their pin order.
  TCSchematicManager::SetPinSlotText(Object(part), 1, 4, "0");
  TCSchematicManager::SetPinSlotText(Object(part), 2, 4, "OUT");
  std::vector<std::string> nets;
  EXPECT_TRUE(page_.CollectPinNetNames(Object(part), nets));
  EXPECT_EQ(nets, (std::vector<std::string>{"IN", "OUT"}));
  TCSchematicObject bare;
  EXPECT_FALSE(page_.CollectPinNetNames(bare, nets)) << "no pins";
  EXPECT_FALSE(page_.CollectPinQuantityNames(bare, nets));
}

TEST_F(NetNamesTest, PinCurrentLabels) {
  struct Case {
    uint8_t componentKind;
    bool pin0, pin1;
    const char* why;
  };
  const Case cases[] = {
      {5, false, false, "a capacitor carries no DC current"},
      {4, false, true, "a resistor shows its current on pin 1 only"},
      {6, false, true, "so does an inductor"},
      {3, true, true, "a MOSFET shows every pin's current"},
  };
  for (const Case& c : cases) {
    page_.DeleteAllObjects();
    const int32_t part = Part(30, {{0, 0}, {0, 64}}, c.componentKind);
    page_.ShowPinCurrents(true);
    EXPECT_EQ(Object(part).record.pins[0].parts[3].visible != 0, c.pin0) << c.why;
    EXPECT_EQ(Object(part).record.pins[1].parts[3].visible != 0, c.pin1) << c.why;
    // Visibility is held twice, in the object's record and in the pin object's own copy of the pin
    // record; both must change together.
    EXPECT_EQ(Object(part).pinObjects[1].pinRecord.parts[3].visible != 0, c.pin1) << c.why;
  }
}

TEST_F(NetNamesTest, OperatingPointWireLabels) {
  using Lookup = TCSchematicManager::SignalLookup;
  ProgramOptionsView runFirst;
  // Flat naming is on by default, so it is switched off to make the lookup ask for "R1:out" rather
  // than "out:R1".
  runFirst.flatNetlist = false;
  ScopedProgramOptionsView options(runFirst);
  page_.SetCurrentRunName("R1");
  const int32_t ground = Wire(0, 0, 64, 0, "0");
  const int32_t found = Wire(0, 100, 64, 100, "out");
  const int32_t missing = Wire(0, 200, 64, 200, "gone");
  const int32_t empty = Wire(0, 300, 64, 300, "stuck");
  const int32_t after = Wire(0, 400, 64, 400, "late");
  // Keeps each name the pass asks for, in order, so that skipped wires show as well as wrong
  // names.
  std::vector<std::string> asked;
  page_.ShowOperatingPointLabels([&](const std::string& name, double& value) {
    asked.push_back(name);
    if (name == "R1:out") {
      value = 2.5;
      return Lookup::kFound;
    }
    // "stuck" and "gone" fail in different ways, yet both must end as "V?" without stopping the
    // pass.
    return name == "R1:stuck" ? Lookup::kNoValue : Lookup::kNotFound;
  });
  EXPECT_EQ(Object(ground).GetLabelText(2), "0v") << "ground is never looked up";
  EXPECT_EQ(Object(found).GetLabelText(2), "2.5v");
  EXPECT_EQ(Object(missing).GetLabelText(2), "V?");
  EXPECT_EQ(Object(empty).GetLabelText(2), "V?") << "a signal without a value is not found";
  EXPECT_EQ(Object(after).GetLabelText(2), "V?") << "and the pass goes on";
  // Five wires give four lookups: ground is missing, and "late" is still asked for after the
  // signal that had no value.
  EXPECT_EQ(asked, (std::vector<std::string>{"R1:out", "R1:gone", "R1:stuck", "R1:late"}));
}

TEST(NetNameText, KeysAndBracketInsertion) {
  EXPECT_EQ(vel::NetNameKey("  vcc\t"), "VCC");
  // A name of spaces alone has an empty key, the same as no name at all.
  EXPECT_EQ(vel::NetNameKey("   "), "");
  EXPECT_EQ(vel::InsertBeforeBracket("X1[i]", ":Pin0"), "X1:Pin0[i]");
  // With no bracket to insert before, the text goes at the end.
  EXPECT_EQ(vel::InsertBeforeBracket("X1", ":Pin0"), "X1:Pin0");
}

}  // namespace
