// Run results turned into values on a page: labels read from the run's
// operating-point record, DC powers, AC currents of passives written back
// into the run (checked against the textbook impedances), and the
// resistor designer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "builtin/components/builtin_definitions.h"
#include "dialogs/records/generator_data.h"
#include "foundation/name_value_data.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_value.h"
#include "libraries/model_data_base.h"
#include "results/model/output_waveform_data.h"
#include "results/model/signal_index.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/component_label_services.h"
#include "tests/schematic/net_page_fixture.h"
#include "tests/schematic/ngspice_raw_records.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/temp_folder.h"

namespace {

// Fifteen digits keep the angular frequencies 2 * pi * f far more exact than the relative
// tolerance of 1e-9 the currents are compared with.
constexpr double kPi = 3.14159265358979;

void AddSignal(TCOutputWaveformDataRecord& record, const std::string& name,
               std::vector<double> values, std::vector<double> phases = {}) {
  TCSignal signal;
  signal.Name = name;
  signal.Values.values = std::move(values);
  signal.Values2.values = std::move(phases);
  record.Signals.push_back(std::move(signal));
  record.BindHeader();
}

// Puts one run behind a page and lets each test fill the run's records by hand. The usual path is
// Record() for the plot type, AddSignal() for the results, Passive() or Wire() for the objects,
// then one page call that reads the run and writes labels, powers or signals. The checks look at
// the objects or at the run, depending on which way the values flow.
class OperatingPointValuesTest : public vel::testing::NetPageTest {
 protected:
  void SetUp() override {
    NetPageTest::SetUp();
    view_.Show(page_);
    // Gives each pin the quantity "i", so a part's current is looked up as its designator plus
    // "[i]", such as r1[i]. The function is set globally, and TearDown has to take it out again.
    SetDeviceQuantityNamesFunction(
        [](const TCSchematicObjectData& record, std::vector<std::string>& names) {
          names.assign(record.pins.size(), "i");
          return true;
        });
    // The run has to exist before GetRun can hand it out, and it is linked to its owner before the
    // page gets the runs. run_ only points into runs_.
    runs_.SetRunCount(1);
    run_ = runs_.GetRun(0);
    run_->LinkRecordsToRuns(&runs_);
    page_.SetRunData(&runs_);
  }
  void TearDown() override {
    // Removed before the base teardown so the replacement does not carry over into tests of other
    // fixtures.
    SetDeviceQuantityNamesFunction(nullptr);
    NetPageTest::TearDown();
  }
  TCOutputWaveformDataRecord& Record(int plotType) {
    // The slot number is the plot type: 1 for AC, 13 for the operating point. Writing PlotType
    // into the header is what marks the slot as filled, so a test that never calls this for 13 has
    // no operating point.
    TCOutputWaveformDataRecord& record = run_->Records.at(size_t(plotType));
    record.Header.PlotType = plotType;
    record.BindHeader();
    return record;
  }
  // A two-pin part with labels 0 to 10; pin nets as given.
  int32_t Passive(uint8_t componentKind, const std::string& designator, const std::string& value,
                  const std::string& net0, const std::string& net1, int32_t y) {
    // The two pins lie 100 apart on one line. Callers give each part its own y so that parts do
    // not lie on top of each other.
    const int32_t index = Part(0, {{1000, y}, {1100, y}}, componentKind);
    TCSchematicObject& object = Object(index);
    // Eleven labels make the multiplier labels 9 and 10 available next to the value in label 2 and
    // the designator in label 3.
    object.record.SetLabelCount(11);
    TCSchematicManager::SetLabelText(object, 2, value);
    TCSchematicManager::SetLabelText(object, 3, designator);
    // Slot 4 of a pin holds its net name. The voltage is shown in slot 2 and the current in slot
    // 3.
    TCSchematicManager::SetPinSlotText(object, 0, 4, net0);
    TCSchematicManager::SetPinSlotText(object, 1, 4, net1);
    // Seven zeros cover the entries used here: index 2 receives the DC power, and index 4 switches
    // the designer, with 0 meaning off.
    object.record.extension.Values.assign(7, 0.0f);
    return index;
  }

  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCWaveformDataRuns runs_;
  TCOutputWaveformData* run_ = nullptr;
};

TEST_F(OperatingPointValuesTest, LabelsComeFromTheRunsOperatingPoint) {
  TCOutputWaveformDataRecord& op = Record(13);
  AddSignal(op, "out", {2.5});
  AddSignal(op, "stuck", {});
  AddSignal(op, "late", {-1.25});
  // Net "0" has no signal in the record, yet it must read 0v: ground is known without a lookup.
  const int32_t ground = Wire(0, 0, 64, 0, "0");
  const int32_t found = Wire(0, 100, 64, 100, "OUT");
  const int32_t missing = Wire(0, 200, 64, 200, "gone");
  // This wire comes before the one on "late", so the last check shows that a failed lookup does
  // not stop the pass.
  const int32_t empty = Wire(0, 300, 64, 300, "stuck");
  const int32_t after = Wire(0, 400, 64, 400, "late");
  page_.ShowOperatingPointLabels();
  EXPECT_EQ(Object(ground).GetLabelText(2), "0v");
  EXPECT_EQ(Object(found).GetLabelText(2), "2.5v") << "names match without regard to case";
  EXPECT_EQ(Object(missing).GetLabelText(2), "V?");
  EXPECT_EQ(Object(empty).GetLabelText(2), "V?") << "a signal without a value is not found";
  EXPECT_EQ(Object(after).GetLabelText(2), "-1.25v") << "and the pass goes on";
}

// A current source's pins show its own DC value, not a signal of the run:
// into pin 0, out of pin 1.
TEST_F(OperatingPointValuesTest, CurrentSourcesShowTheirOwnDcValue) {
  // The record has to be there for the pass to run at all, but it stays empty, so the values shown
  // cannot come from a signal.
  Record(13);
  struct Case {
    const char* designator;
    bool withSource;
    const char* dcText;
    double dcValue;
    const char* pin0;
    const char* pin1;
    const char* why;
  };
  // In the first case text and number disagree on purpose, 1.5m against 7.0, so the label tells
  // which of them was used.
  const Case cases[] = {
      {"I1", true, "1.5m", 7.0, "1.5ma", "-1.5ma", "the text wins over the stored number"},
      {"i2", true, "", 2e-3, "2ma", "-2ma", "an empty text gives the stored number"},
      {"I3", false, "", 0.0, "kept", "kept", "without a source record nothing is written"},
  };
  std::vector<int32_t> sources;
  int32_t y = 100;
  for (const Case& c : cases) {
    // y is raised before use, so the three sources sit at 200, 300 and 400.
    const int32_t index = Passive(27, c.designator, "", "in", "0", y += 100);
    TCSchematicObject& source = Object(index);
    if (c.withSource) {
      source.record.sourceData = std::make_unique<TCGeneratorData>();
      source.record.sourceData->dc.dcText = c.dcText;
      source.record.sourceData->dc.dcValue = c.dcValue;
    }
    // Slot 3 is filled beforehand to tell a pin that was skipped from one that was written as
    // empty.
    TCSchematicManager::SetPinSlotText(source, 0, 3, "kept");
    TCSchematicManager::SetPinSlotText(source, 1, 3, "kept");
    sources.push_back(index);
  }
  page_.ShowOperatingPointLabels();
  for (size_t i = 0; i < sources.size(); ++i) {
    const TCSchematicObject& source = Object(sources[i]);
    EXPECT_EQ(TCSchematicManager::PinSlotText(source, 0, 3), cases[i].pin0) << cases[i].why;
    EXPECT_EQ(TCSchematicManager::PinSlotText(source, 1, 3), cases[i].pin1) << cases[i].why;
  }
}

// A page long enough that the pass reads objects well ahead of the one it
// labels, with odd objects among the ordinary ones: a part without labels,
// a part without pins, a part whose pins lack the label slots. Every
// ordinary object still gets its own values; the odd ones are left as
// they were.
TEST_F(OperatingPointValuesTest, ALongMixedPageIsLabelledThroughout) {
  constexpr int kGroups = 8;
  TCOutputWaveformDataRecord& op = Record(13);
  // Eight resistors in a chain need nine nodes: the last one runs from n7 to n8, hence k <=
  // kGroups.
  for (int k = 0; k <= kGroups; ++k) AddSignal(op, "n" + std::to_string(k), {k + 0.5});
  for (int k = 0; k < kGroups; ++k) {
    AddSignal(op, "r" + std::to_string(k) + "[i]", {(k + 1) * 1e-3});
  }
  // Node k holds k + 0.5 V; resistor k carries k + 1 mA from node k to k + 1.
  auto volts = [](int k) { return k == 0 ? std::string("500mv") : std::to_string(k) + ".5v"; };
  // Pin 0 shows the current as it stands and pin 1 shows it negated. Resistor 0 reads 500mv and
  // 1ma on pin 0, 1.5v and -1ma on pin 1.
  auto milliamps = [](int k) { return std::to_string(k + 1) + "ma"; };
  std::vector<int32_t> resistors;
  std::vector<int32_t> wires;
  std::vector<int32_t> slotless;
  int32_t y = 0;
  for (int k = 0; k < kGroups; ++k) {
    const std::string node = "n" + std::to_string(k);
    resistors.push_back(Passive(4, "R" + std::to_string(k), "1K", node,
                                "n" + std::to_string(k + 1), y += 100));
    y += 100;
    wires.push_back(Wire(0, y, 64, y, node));
    y += 100;
    // This part is given no labels and the next one has no pins either; both sit between ordinary
    // objects in every group.
    Part(0, {{1000, y}, {1100, y}}, 4);
    Part(0, {});
    y += 100;
    // The designator and nets repeat those of the ordinary resistor, so values for this part do
    // exist in the run. Only the missing slots keep them from being written.
    const int32_t bare = Passive(4, "R" + std::to_string(k), "1K", node, node, y);
    // The slots are cut in the pin's record, in its drawn labels and in the object's record below.
    // If one list stayed long, the pin would still have a place for values there.
    for (TCSchematicPinObject& pin : Object(bare).pinObjects) {
      pin.pinRecord.parts.resize(2);
      pin.pinLabels.resize(2);
    }
    for (TCSchematicPinData& pin : Object(bare).record.pins) pin.parts.resize(2);
    slotless.push_back(bare);
  }
  page_.ShowOperatingPointLabels();
  for (int k = 0; k < kGroups; ++k) {
    const TCSchematicObject& r = Object(resistors[size_t(k)]);
    EXPECT_EQ(TCSchematicManager::PinSlotText(r, 0, 2), volts(k)) << k;
    EXPECT_EQ(TCSchematicManager::PinSlotText(r, 1, 2), volts(k + 1)) << k;
    EXPECT_EQ(TCSchematicManager::PinSlotText(r, 0, 3), milliamps(k)) << k;
    EXPECT_EQ(TCSchematicManager::PinSlotText(r, 1, 3), "-" + milliamps(k)) << k;
    EXPECT_EQ(r.record.pins[1].parts[2].text, volts(k + 1)) << "the record's copy as well";
    EXPECT_EQ(Object(wires[size_t(k)]).GetLabelText(2), volts(k)) << k;
    const TCSchematicObject& bare = Object(slotless[size_t(k)]);
    // Size 2 means slots 2 and 3 do not exist. The pass has to skip them and not lengthen the
    // lists to make room.
    EXPECT_EQ(bare.record.pins[0].parts.size(), 2u) << "no slot is added";
    EXPECT_EQ(bare.pinObjects[0].pinLabels.size(), 2u) << "no slot is added";
  }
}

TEST_F(OperatingPointValuesTest, NothingWithoutAnOperatingPointRecord) {
  const int32_t wire = Wire(0, 100, 64, 100, "out");
  // A text put in beforehand shows that the pass leaves the label alone and does not write the V?
  // placeholder.
  TCSchematicManager::SetLabelText(Object(wire), 2, "kept");
  page_.ShowOperatingPointLabels();
  EXPECT_EQ(Object(wire).GetLabelText(2), "kept");
  TCSchematicManager bare;
  bare.ShowOperatingPointLabels();  // no run data at all: nothing happens
}

TEST_F(OperatingPointValuesTest, DcPowerSumsVoltageTimesCurrentOverPins) {
  // Each pin adds its voltage times its current: 5 V * 2 mA + 3 V * -2 mA = 10 mW - 6 mW = 4 mW.
  // The sign of the current at pin 1 turns the sum into a voltage drop.
  const int32_t r = Passive(4, "R1", "1K", "a", "b", 0);
  TCSchematicObject& object = Object(r);
  TCSchematicManager::SetPinSlotText(object, 0, 2, "5v");
  TCSchematicManager::SetPinSlotText(object, 0, 3, "2ma");
  TCSchematicManager::SetPinSlotText(object, 1, 2, "3v");
  TCSchematicManager::SetPinSlotText(object, 1, 3, "-2ma");
  const int32_t partial = Passive(4, "R2", "1K", "a", "b", 100);
  TCSchematicManager::SetPinSlotText(Object(partial), 0, 2, "5v");
  TCSchematicManager::SetPinSlotText(Object(partial), 0, 3, "1ma");
  // "V?" is the placeholder for a missing voltage. Only pin 0 counts then, giving 5 V * 1 mA = 5
  // mW.
  TCSchematicManager::SetPinSlotText(Object(partial), 1, 2, "V?");
  TCSchematicManager::SetPinSlotText(Object(partial), 1, 3, "-1ma");
  const int32_t shortList = Passive(4, "R3", "1K", "a", "b", 200);
  // Two entries leave no index 2 to hold the power, so this part has nowhere to store its result.
  Object(shortList).record.extension.Values.assign(2, 0.0f);
  page_.ComputeDcPower();
  EXPECT_NEAR(Object(r).record.extension.Values[2], (5.0 - 3.0) * 2e-3, 1e-9)
      << "dV times I, as dV^2 / R";
  EXPECT_NEAR(Object(partial).record.extension.Values[2], 5e-3, 1e-9)
      << "a pin with a placeholder contributes nothing";
  EXPECT_EQ(Object(shortList).record.extension.Values.size(), 2u)
      << "a short list is skipped, the pass does not end";
}

TEST_F(OperatingPointValuesTest, AcCurrentsFollowTheImpedances) {
  TCOutputWaveformDataRecord& ac = Record(1);
  // The first point is 0 Hz, where an inductor's impedance is zero and the current would be a
  // division by zero.
  const std::vector<double> frequencies = {0.0, 100.0, 1e4};
  AddSignal(ac, "frequency", frequencies, {0, 0, 0});
  AddSignal(ac, "a", {1.0, 2.0, 3.0}, {0.0, 0.5, -1.0});
  AddSignal(ac, "b", {0.5, 0.5, 1.0}, {0.0, 0.0, 2.0});
  // The result signals exist beforehand and are filled with 7, a value no computed point should
  // give, so an untouched point can be recognised.
  for (const char* name : {"r1[i]", "r1[p]", "c1[i]", "l1[i]"}) {
    AddSignal(ac, name, {7.0, 7.0, 7.0}, {0.0, 0.0, 0.0});
  }
  const int32_t r = Passive(4, "R1", "1K", "a", "b", 0);
  // Label 9 multiplies a resistor's value, so 1K with "2" acts as 2000 ohms.
  TCSchematicManager::SetLabelText(Object(r), 9, "2");
  Object(r).record.LabelAt(9).value = "2";
  const int32_t c = Passive(5, "C1", "1u", "a", "0", 100);
  // A capacitor's multiplier is in label 10, and 1u with "3" acts as 3u.
  Object(c).record.LabelAt(10).value = "3";
  // The inductor is connected from b to a, the reverse of the resistor, so its current follows the
  // voltage at b less that at a.
  const int32_t l = Passive(6, "L1", "10m", "b", "a", 200);
  Object(l).record.LabelAt(9).value = "5";  // not an inductor's multiplier
  page_.ComputePassiveAcCurrents(*run_);

  // FindSignal gives a negative index for an unknown name. As size_t that is far out of range, so
  // at() throws instead of reading a wrong signal.
  auto signal = [&](const std::string& name) -> const TCSignal& {
    return ac.Signals.at(size_t(ac.Header.FindSignal(name)));
  };
  auto node = [&](const char* name, size_t k) {
    return std::polar(signal(name).Values.values[k], signal(name).Values2.values[k]);
  };
  // Starts at 1 to leave out the 0 Hz point, which is checked on its own at the end.
  for (size_t k = 1; k < frequencies.size(); ++k) {
    const double w = 2 * kPi * frequencies[k];
    const std::complex<double> dv = node("a", k) - node("b", k);
    struct Expect {
      const char* name;
      std::complex<double> current;
    };
    const Expect expects[] = {
        {"r1[i]", dv / 2000.0},  // R times its multiplier
        {"c1[i]", node("a", k) * std::complex<double>(0, w * 3e-6)},
        {"l1[i]", (node("b", k) - node("a", k)) / std::complex<double>(0, w * 10e-3)},
    };
    for (const Expect& e : expects) {
      // Magnitude and phase are put back together before comparing, so a phase that differs by a
      // full turn still counts as equal.
      const std::complex<double> got = std::polar(signal(e.name).Values.values[k],
                                                  signal(e.name).Values2.values[k]);
      EXPECT_NEAR(std::abs(got - e.current), 0.0, 1e-9 * std::abs(e.current))
          << e.name << " at " << frequencies[k] << " Hz";
    }
    // The power is the squared magnitude of the voltage across the part over its effective
    // resistance, with no factor of one half.
    const TCSignal& power = signal("r1[p]");
    EXPECT_NEAR(power.Values.values[k], std::norm(dv) / 2000.0, 1e-12);
  }
  // The 7 set beforehand is still there, so the pass skipped this point.
  EXPECT_EQ(signal("r1[i]").Values.values[0], 7.0) << "the point at 0 Hz keeps its value";
}

// The multiplier labels are optional: left empty or 0 the part counts once.
TEST_F(OperatingPointValuesTest, AnEmptyOrZeroMultiplierCountsAsOne) {
  TCOutputWaveformDataRecord& ac = Record(1);
  const double f = 1e3;
  AddSignal(ac, "frequency", {f}, {0.0});
  // Node a at 2 V and b at 1 V, both with phase 0, put exactly 1 V across each part. The current
  // is then 1/R or wC: 1 mA for 1K and about 6.28 mA for 1u at 1 kHz.
  AddSignal(ac, "a", {2.0}, {0.0});
  AddSignal(ac, "b", {1.0}, {0.0});
  struct Case {
    const char* designator;
    const char* signal;
    uint8_t kind;
    const char* value;
    size_t label;
    const char* multiplier;
    double current;  // |I| for 1 V across one part
  };
  const double wc = 2 * kPi * f * 1e-6;
  const Case cases[] = {
      {"R1", "r1[i]", 4, "1K", 9, "", 1e-3},  {"R2", "r2[i]", 4, "1K", 9, "0", 1e-3},
      {"C1", "c1[i]", 5, "1u", 10, "", wc},   {"C2", "c2[i]", 5, "1u", 10, "0", wc},
  };
  int32_t y = 0;
  for (const Case& c : cases) {
    AddSignal(ac, c.signal, {7.0}, {0.0});
    const int32_t index = Passive(c.kind, c.designator, c.value, "a", "b", y);
    y += 100;
    // The multiplier is set both as the drawn text and as the record's value, so the two copies
    // agree whichever is read.
    TCSchematicManager::SetLabelText(Object(index), c.label, c.multiplier);
    Object(index).record.LabelAt(c.label).value = c.multiplier;
  }
  page_.ComputePassiveAcCurrents(*run_);
  // Checked in a second loop because a single call computes all four parts, and every signal has
  // to be in the record before it.
  for (const Case& c : cases) {
    const TCSignal& signal = ac.Signals.at(size_t(ac.Header.FindSignal(c.signal)));
    ASSERT_EQ(signal.Values.values.size(), 1u) << c.designator;
    EXPECT_NEAR(signal.Values.values[0], c.current, 1e-9 * c.current)
        << c.designator << " with multiplier '" << c.multiplier << "'";
  }
}

TEST_F(OperatingPointValuesTest, ResistorDesignBothCurrentConventions) {
  struct Case {
    float entry;
    const char* current;
    const char* value;
    const char* why;
  };
  const Case cases[] = {
      {2.0f, "2ma", "1K", "as is: (5 - 3) / 2m"},
      {1.0f, "-2ma", "1K", "entry 1: the current taken the other way"},
      {2.0f, "0a", "keep", "no current: the value stays"},
      {2.0f, "A?", "keep", "a placeholder is no current"},
      {0.0f, "2ma", "keep", "the designer is off"},
  };
  for (const Case& c : cases) {
    // The page is emptied for each case so that only the resistor of that case is designed.
    page_.DeleteAllObjects();
    const int32_t r = Passive(4, "R1", "keep", "a", "b", 0);
    TCSchematicObject& object = Object(r);
    // The entry decides the sign: 2 takes pin 0's current as it stands, 1 takes it negated, 0
    // leaves the part alone. With entry 1, -2ma becomes 2 mA and (5 - 3) V / 2 mA gives 1K again.
    object.record.extension.Values[4] = c.entry;
    TCSchematicManager::SetPinSlotText(object, 0, 2, "5v");
    TCSchematicManager::SetPinSlotText(object, 1, 2, "3v");
    // Only pin 0 gets a current. The design needs both voltages but just this one current.
    TCSchematicManager::SetPinSlotText(object, 0, 3, c.current);
    page_.DesignResistorValues(1);
    EXPECT_EQ(Object(r).GetLabelText(2), c.value) << c.why;
    page_.DesignResistorValues(0);
  }
}

TEST_F(OperatingPointValuesTest, DeviceOperatingPointLists) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // The library is shared by the whole program, so its tables are copied before being rebuilt.
  const auto savedTable = library.deviceQuantityTable;
  const auto savedCounts = library.deviceQuantityCounts;
  vel::builtin::BuildDeviceQuantityTable(library);
  // Puts the saved tables back when the test body ends, also when it ends early. It holds
  // references only, so the copies have to be declared before it and thereby outlive it.
  struct Restore {
    TCVelmoranthDataBase& library;
    const decltype(savedTable)& table;
    const decltype(savedCounts)& counts;
    ~Restore() {
      library.deviceQuantityTable = table;
      library.deviceQuantityCounts = counts;
    }
  } restore{library, savedTable, savedCounts};
  TCOutputWaveformDataRecord& op = Record(13);
  AddSignal(op, "r1[i]", {1e-3});
  AddSignal(op, "r1[p]", {2e-3});
  AddSignal(op, "m1[id]", {5e-6});
  AddSignal(op, "m1[gds]", {1e-5});
  AddSignal(op, "m1[cgs]", {1e-15});  // the 14th MOSFET quantity: never listed
  AddSignal(op, "m1[vth]", {});       // no value: not listed
  // The lists are filled only while this option is on. The scoped object keeps it on until the
  // narrower scope further down replaces it.
  ProgramOptionsView listing;
  listing.deviceOperatingPoints = true;
  ScopedProgramOptionsView listed(listing);
  // Joins the list into one string, so that a comparison checks the names, the values and their
  // order at once.
  auto names = [](const TCSchematicObject& object) {
    std::string text;
    for (const TCNameValueData& pair : object.record.parameterPairs) {
      text += pair.name + "=" + FormatSpiceValue(pair.value) + " ";
    }
    return text;
  };
  // A resistor's current is listed twice, as i and as -i. Both read the same signal, so both show
  // 1m.
  const int32_t r = Passive(4, "R1", "1K", "a", "b", 0);
  page_.FillDeviceOperatingPoint(op, Object(r));
  EXPECT_EQ(names(Object(r)), "i=1m -i=1m ") << "the power is left out; dashes do not count";
  const int32_t m = Passive(3, "M1", "", "a", "b", 100);
  page_.FillDeviceOperatingPoint(op, Object(m));
  EXPECT_EQ(names(Object(m)), "id=5u gds=10u ");
  const int32_t x = Passive(0, "X1", "", "a", "b", 200);
  // An old pair is put in first to show that filling replaces the list and does not add to it.
  Object(x).record.parameterPairs.emplace_back("old", 1.0);
  page_.FillDeviceOperatingPoint(op, Object(x));
  EXPECT_EQ(names(Object(x)), "") << "a letter without quantities gives an empty list";

  ProgramOptionsView options;
  options.deviceOperatingPoints = false;
  ScopedProgramOptionsView scoped(options);
  page_.FillDeviceOperatingPoint(op, Object(x));
  // The list is emptied by hand, so anything found in it afterwards would have been added with the
  // option off.
  Object(r).record.parameterPairs.clear();
  page_.FillDeviceOperatingPoint(op, Object(r));
  EXPECT_EQ(names(Object(r)), "") << "device operating points switched off";
}

// Compares the index with the plain search instead of with fixed numbers, since the index has to
// give the same answer for every query. The names include "out" and "OUT", which match each other,
// and "r-1[i]" asks for a name with a dash that does not count.
TEST(SignalIndexTest, AnswersAsFindSignal) {
  TCOutputWaveformDataRecord record;
  for (const char* name : {"frequency", "V(OUT)", "out", "r1[i]", "OUT", "x1.n2"}) {
    AddSignal(record, name, {1.0});
  }
  // Built from the header once all signals have been added, so the index and the search work on
  // the same list.
  const TCSignalIndex index(record.Header);
  for (const char* query : {"out", "OUT", "r1[i]", "R1[I]", "r-1[i]", "x1.n2", "absent", ""}) {
    EXPECT_EQ(index.Find(query), record.Header.FindSignal(query)) << query;
  }
  // An index built from nothing answers -1 and needs no header.
  EXPECT_EQ(TCSignalIndex().Find("out"), -1);

  // A page's worth of names, repeats among them: the table probes past
  // its collisions and still answers as the search does.
  TCOutputWaveformDataRecord many;
  // Of the 600 signals the last 200 repeat names: n0[I] stands at index 0 and again at 400.
  for (int i = 0; i < 600; ++i) AddSignal(many, "n" + std::to_string(i % 400) + "[I]", {1.0});
  const TCSignalIndex big(many.Header);
  for (const std::string query : {"n0[i]", "N399[I]", "n-17[i]", "n400[i]", "n1"}) {
    EXPECT_EQ(big.Find(query), many.Header.FindSignal(query)) << query;
  }
  for (int i = 0; i < 400; i += 7) {
    const std::string query = "N" + std::to_string(i) + "[i]";
    // Names 0 to 399 stand at their own number, so the answer must be i itself. For n7 that is 7
    // and not 407.
    EXPECT_EQ(big.Find(query), i) << query << ": the first of two equal names";
  }
}

}  // namespace

// ---- against the engine: run records filled from its own output --------------------------------

namespace {

// Replaces hand-written signals with the simulator's own results. A test runs a deck, builds the
// same circuit on the page, lets the page compute, and compares the two. Each test skips itself
// when the simulator is not installed.
class OperatingPointEngineTest : public OperatingPointValuesTest {
 protected:
  // Runs `deck` (whose control block writes `raw`) and fills record
  // `plotType` of the run from it.
  bool RunDeck(const std::string& deck, const std::string& raw, int plotType) {
    // The deck has to write its raw file in ASCII and under the name given in raw, because the
    // file is then read from the same folder. False means that the simulator did not run or that
    // the file could not be read; the record is stamped with its plot type only in the second
    // case.
    const vel::testing::NgspiceRun result = vel::testing::RunNgspiceBatch(folder_, "deck", deck);
    if (!result.ran) return false;
    return vel::testing::ReadAsciiRawPlot(folder_.File(raw), Record(plotType), plotType);
  }
  vel::testing::TempFolder folder_;
};

TEST_F(OperatingPointEngineTest, AcCurrentsOfALadderMatchTheEnginesSenseSources) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  // The page's resistor has M = 2 and is written with its reciprocal, as the
  // netlist writes it; the capacitor has M = 3. Zero-volt sources sense the
  // currents the engine computes.
  const std::string deck =
      "* ladder\nvin in 0 dc 0 ac 1\nr1 in a 1k m=0.5\nvsr a a2 0\nc1 a2 0 1u m=3\n"
      "l1 a2 b 10m\nvsl b b2 0\nr2 b2 0 500\nvsc a2 a3 0\nc2 a3 0 1n\n"
      ".control\nac dec 5 10 1meg\nset filetype=ascii\nwrite ac.raw\n.endc\n.end\n";
  // Asserted, since every later step needs the simulator's signals.
  ASSERT_TRUE(RunDeck(deck, "ac.raw", 1));
  TCOutputWaveformDataRecord& ac = run_->Records.at(1);
  // The engine gives no device currents in an AC analysis: the slots the
  // currents are written into start empty.
  for (const char* name : {"r1[i]", "c1[i]", "l1[i]"}) AddSignal(ac, name, {});

  // On both sides the resistor comes to 2k: the page multiplies 1K by 2, and the deck divides 1k
  // by m=0.5.
  const int32_t r = Passive(4, "R1", "1K", "in", "a", 0);
  Object(r).record.LabelAt(9).value = "2";
  const int32_t c = Passive(5, "C1", "1u", "a2", "0", 100);
  Object(c).record.LabelAt(10).value = "3";
  Passive(6, "L1", "10m", "a2", "b", 200);
  page_.ComputePassiveAcCurrents(*run_);

  // The lambda returns a reference, so it cannot use ASSERT, which returns nothing. A missing name
  // is reported by EXPECT, and index 0 then stands in so that at() does not throw.
  auto at = [&](const std::string& name) -> const TCSignal& {
    const int index = ac.Header.FindSignal(name);
    EXPECT_GE(index, 0) << name;
    return ac.Signals.at(size_t(std::max(index, 0)));
  };
  auto phasor = [&](const TCSignal& s, size_t k) {
    return std::polar(s.Values.values.at(k), s.Values2.values.at(k));
  };
  const TCSignal& frequency = at("frequency");
  // C1's own current is what flows into a2 from vsr less what leaves to L1
  // and to C2 through vsc.
  size_t checked = 0;
  for (size_t k = 0; k < frequency.Values.values.size(); ++k) {
    if (frequency.Values.values[k] <= 0.0) continue;
    // Each zero-volt source is in series with one branch, so its current is that of the branch:
    // vsr for the resistor and vsl for the inductor.
    const std::complex<double> ir = phasor(at("vsr[i]"), k);
    const std::complex<double> il = phasor(at("vsl[i]"), k);
    const std::complex<double> ic = ir - il - phasor(at("vsc[i]"), k);
    struct Pair {
      const char* ours;
      std::complex<double> engine;
    };
    for (const Pair& p : {Pair{"r1[i]", ir}, Pair{"c1[i]", ic}, Pair{"l1[i]", il}}) {
      // The tolerance is relative, with a tiny absolute part so that a current near zero does not
      // demand an exact match.
      EXPECT_NEAR(std::abs(phasor(at(p.ours), k) - p.engine), 0.0, 1e-6 * std::abs(p.engine) + 1e-15)
          << p.ours << " at " << frequency.Values.values[k] << " Hz";
    }
    ++checked;
  }
  // Five points per decade from 10 Hz to 1 MHz give 26 points. Without this check the test would
  // also pass if the loop had compared nothing.
  EXPECT_GT(checked, 20u);
}

// A run of an AC analysis alone has no operating-point record: binding it
// to the page still writes the passives' currents into it, with a window
// and without one.
TEST_F(OperatingPointEngineTest, AnAcOnlyRunGetsItsPassiveCurrentsWhenBound) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  const std::string deck =
      "* divider\nvin in 0 dc 0 ac 1\nr1 in a 1k\nvs a a2 0\nr2 a2 0 3k\n"
      ".control\nac dec 2 10 1k\nset filetype=ascii\nwrite ac.raw\n.endc\n.end\n";
  ASSERT_TRUE(RunDeck(deck, "ac.raw", 1));
  // Without an operating point the currents can only come from the AC part of the binding.
  ASSERT_LT(run_->FindRecord(13), 0) << "the run holds no operating point";
  TCOutputWaveformDataRecord& ac = run_->Records.at(1);
  // The signal starts with no points, so the page also has to bring it to the length of the sweep.
  AddSignal(ac, "r1[i]", {});
  Passive(4, "R1", "1K", "in", "a", 0);

  // Looks the signals up anew on each call, because it runs twice. With 1 V across 1k + 3k the
  // current is 0.25 mA at every frequency, which checks the simulator's value along with the
  // page's.
  auto expectEngineCurrent = [&](const char* when) {
    const int ours = ac.Header.FindSignal("r1[i]");
    const int sensed = ac.Header.FindSignal("vs[i]");
    ASSERT_GE(ours, 0);
    ASSERT_GE(sensed, 0);
    const TCSignal& mine = ac.Signals.at(size_t(ours));
    const TCSignal& engine = ac.Signals.at(size_t(sensed));
    ASSERT_EQ(mine.Values.values.size(), engine.Values.values.size()) << when;
    for (size_t k = 0; k < engine.Values.values.size(); ++k) {
      EXPECT_NEAR(mine.Values.values[k], engine.Values.values[k], 1e-9) << when;
      EXPECT_NEAR(mine.Values.values[k], 0.25e-3, 1e-9) << when << ": 1 V over 4k";
    }
  };
  EXPECT_TRUE(page_.AttachRunToGraphsAndLabels(*run_));
  expectEngineCurrent("with a window");

  // The first result is erased, otherwise the second check would pass on values left over from the
  // binding with a window.
  TCSignal& written = ac.Signals.at(size_t(ac.Header.FindSignal("r1[i]")));
  written.Values.values.clear();
  written.Values2.values.clear();
  view_.hasWindow = false;
  // False only says that nothing could be drawn. The currents are expected in the run all the
  // same.
  EXPECT_FALSE(page_.AttachRunToGraphsAndLabels(*run_)) << "no window to draw in";
  expectEngineCurrent("without a window");
}

// Checks the powers in two ways: each resistor against its own voltage drop, and all parts
// together against the balance of the circuit. By hand, node a lies at about 2.88 V, so the source
// gives about 10.6 mW and R1 alone takes about 4.5 mW.
TEST_F(OperatingPointEngineTest, DcPowersAreDvSquaredOverRAndSumToZero) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  const std::string deck =
      "* op\nv1 in 0 5\nr1 in a 1k\nr2 a b 2k\nr3 a 0 3k\nr4 b 0 500\n"
      ".control\nsave all @r1[i] @r2[i] @r3[i] @r4[i]\nop\nset filetype=ascii\nwrite op.raw\n"
      ".endc\n.end\n";
  ASSERT_TRUE(RunDeck(deck, "op.raw", 13));
  struct Part {
    const char* designator;
    const char* value;
    const char* n0;
    const char* n1;
    double ohms;
  };
  // Zero ohms marks the source. It is placed with component kind 0 instead of 4, and it has no
  // resistance to check its power against.
  const Part parts[] = {{"V1", "5", "in", "0", 0},    {"R1", "1K", "in", "a", 1000},
                        {"R2", "2K", "a", "b", 2000}, {"R3", "3K", "a", "0", 3000},
                        {"R4", "500", "b", "0", 500}};
  std::vector<int32_t> indexes;
  for (size_t i = 0; i < std::size(parts); ++i) {
    const Part& p = parts[i];
    indexes.push_back(Passive(p.ohms == 0 ? 0 : 4, p.designator, p.value, p.n0, p.n1,
                              int32_t(100 * i)));
  }
  // The powers are read from this one call: the label pass also fills entry 2, with no separate
  // call to ComputeDcPower.
  page_.ShowOperatingPointLabels();

  const TCOutputWaveformDataRecord& op = run_->Records.at(13);
  // Ground has no signal in the raw data and is taken as 0 V without a lookup.
  auto volts = [&](const std::string& net) {
    return net == "0" ? 0.0 : op.Signals.at(size_t(op.Header.FindSignal(net))).Values.values[0];
  };
  double sum = 0.0;
  double largest = 0.0;
  for (size_t i = 0; i < std::size(parts); ++i) {
    const double power = Object(indexes[i]).record.extension.Values.at(2);
    sum += power;
    largest = std::max(largest, std::fabs(power));
    // The source is already in the sum at this point; it is left out only of the check against dv
    // * dv / R.
    if (parts[i].ohms == 0) continue;
    const double dv = volts(parts[i].n0) - volts(parts[i].n1);
    EXPECT_NEAR(power, dv * dv / parts[i].ohms, 1e-5 * dv * dv / parts[i].ohms)
        << parts[i].designator;
  }
  // If no power had been written the sum would be zero too, and the balance below would hold for
  // no reason.
  EXPECT_GT(largest, 0.0);
  EXPECT_NEAR(sum, 0.0, 1e-5 * largest) << "the source delivers what the resistors take";
}

}  // namespace

// ---- the MOSFET designer ---------------------------------------------------------------------------

namespace {

// Adds one transistor model to the shared library and builds parts that refer to it by name,
// folder and file. The designer reads a part's pin voltages and drain current and writes the width
// into label 4. Expected() runs the same solver directly, so these tests check what the page
// passes to it and not the solver's formula.
class MosfetDesignTest : public OperatingPointValuesTest {
 protected:
  void SetUp() override {
    OperatingPointValuesTest::SetUp();
    TCModelDataBaseData library;
    // The folder, file and model name have to match those set in Mosfet(), or the part does not
    // refer to this model.
    library.folder = "F/";
    library.fileName = "design.lib";
    TCSpiceParameters model;
    model.identity.name = "NM_XN";
    model.identity.modelType = "nmos";
    model.SetValue("kp", 2e-5);
    model.SetValue("gamma", 0.5);
    // The threshold is an expression: a design must leave it one.
    model.assignmentContext = "vt=0.7";
    // The text refers to vt from the assignment context, which gives 0.7, the plain number
    // Expected() uses.
    model.SetText("vto", "{vt}");
    library.models.entries.push_back(model);
    GetVelmoranthDataBase().modelDataBase.libraries.push_back(library);
  }
  void TearDown() override {
    // Takes off the last library, which is the one SetUp added as long as a test leaves no other
    // behind it.
    GetVelmoranthDataBase().modelDataBase.libraries.pop_back();
    OperatingPointValuesTest::TearDown();
  }
  // A MOSFET with the designer on (entry `entry`), pins D G S (and B).
  int32_t Mosfet(size_t pins, float entry, const char* current, const char* count = "") {
    std::vector<vel::Point> points;
    for (size_t i = 0; i < pins; ++i) points.push_back({int32_t(1000 + 50 * i), 0});
    const int32_t index = Part(0, points, 3);
    TCSchematicObject& m = Object(index);
    m.record.SetLabelCount(11);
    TCSchematicManager::SetLabelText(m, 3, "M1");
    // The width starts at 9u, so a part the designer skipped can be told from one it sized.
    m.record.LabelAt(4).value = "9u";
    m.record.LabelAt(5).value = "1u";
    // Holds how many devices share the drain current. Left empty it counts as one.
    m.record.LabelAt(6).value = count;
    m.record.model.identity.name = "NM_XN";
    m.record.model.identity.folder = "F/";
    m.record.model.identity.fileName = "design.lib";
    m.record.extension.Values.assign(7, 0.0f);
    m.record.extension.Values[4] = entry;
    // In pin order this is 2 V at the drain, 1.7 V at the gate, 0 V at the source and -1 V at the
    // bulk. With three pins the last one is not used and the expected bulk voltage is 0.
    const char* volts[] = {"2v", "1.7v", "0v", "-1v"};
    for (size_t i = 0; i < pins; ++i) TCSchematicManager::SetPinSlotText(m, i, 2, volts[i]);
    // Only the drain is given a current.
    TCSchematicManager::SetPinSlotText(m, 0, 3, current);
    return index;
  }
  std::string Width(int32_t index) { return Object(index).record.LabelAt(4).value; }
  // The width the solver gives for the operating point, as a label shows it.
  static std::string Expected(double vbs, double id) {
    // The same model values as in SetUp, but with the threshold as a plain number, so no
    // expression has to be evaluated here.
    TCSpiceParameters model;
    model.identity.modelType = "nmos";
    model.SetValue("kp", 2e-5);
    model.SetValue("gamma", 0.5);
    model.SetValue("vto", 0.7);
    // The solver's answer comes back in this variable. It is formatted as a label would show it,
    // since the tests compare texts.
    double size = 1e-6;
    EXPECT_TRUE(model.SolveMosSize(2.0, 1.7, vbs, id, size));
    return FormatSpiceValue(size);
  }
};

TEST_F(MosfetDesignTest, WidthsForTheOperatingPoint) {
  struct Case {
    size_t pins;
    float entry;
    const char* current;
    const char* count;
    double vbs, id;
    const char* why;
  };
  // The third case reverses both the sign of the current and the entry, so it must give the width
  // of the first. In the fourth, 10 uA over two devices leaves 5 uA for each, and the width is
  // that of a single device.
  const Case cases[] = {
      {4, 2.0f, "10ua", "", -1.0, 1e-5, "four pins: the bulk's own voltage"},
      {3, 2.0f, "10ua", "", 0.0, 1e-5, "three pins: bulk tied to the source"},
      {4, 1.0f, "-10ua", "", -1.0, 1e-5, "entry 1: the current taken the other way"},
      {4, 2.0f, "10ua", "2", -1.0, 5e-6, "two devices share the current"},
  };
  for (const Case& c : cases) {
    page_.DeleteAllObjects();
    const int32_t m = Mosfet(c.pins, c.entry, c.current, c.count);
    page_.DesignMosfetSizes(1);
    EXPECT_EQ(Width(m), Expected(c.vbs, c.id)) << c.why;
  }
}

TEST_F(MosfetDesignTest, WhatTheDesignerLeavesAlone) {
  struct Case {
    float entry;
    const char* current;
    int32_t mode;
    const char* why;
  };
  // Only the mode or one input departs from a working setup in each case, so a changed width
  // points at the condition that was missed.
  const Case cases[] = {
      {2.0f, "A?", 1, "a current the run lacked"},
      {2.0f, "0a", 1, "no current"},
      {0.0f, "10ua", 1, "the designer is off for the part"},
      {2.0f, "10ua", 0, "mode 0"},
      {2.0f, "-10ua", 1, "a current against the drive: no width"},
  };
  for (const Case& c : cases) {
    page_.DeleteAllObjects();
    const int32_t m = Mosfet(4, c.entry, c.current);
    page_.DesignMosfetSizes(c.mode);
    // 9u is the width the part was given, so nothing was written, not even after a solve that
    // found no answer.
    EXPECT_EQ(Width(m), "9u") << c.why;
  }
  // The library's expression survives every solve.
  std::string text;
  // The last model of the last library is the one SetUp added, and the parts above were designed
  // from it.
  const TCSpiceParameters& stored =
      GetVelmoranthDataBase().modelDataBase.libraries.back().models.entries.back();
  ASSERT_TRUE(stored.GetText("vto", text));
  EXPECT_EQ(text, "{vt}");
}

}  // namespace
