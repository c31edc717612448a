// Each page through the sheet with a scripted user: what it loads, what it
// offers, what leaving it and OK store.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <optional>

#include "results/model/waveform_analysis_data.h"
#include "simulation/setup/simulation_setup.h"
#include "simulation/setup/transient_frequency_target.h"
#include "tests/simulation_setup/scripted_sheet_user.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using namespace vel::testing;

using vel::testing::ClickControl;
using vel::testing::ClickRadio;
using vel::testing::NamedOutputs;
using vel::testing::ScriptedSheetUser;

// Drives the pages of the setup sheet with scripted edits and checks the records they leave in
// sheet.Setup, and in places what the controls showed. A test fills the setup through A(), calls
// Run with a start tab and an edit callback, and checks the records once the modal call has
// returned; the callback works on the open sheet. Expected values are literals, so a change to a
// page's storing rules shows up here. The constants are positions in the sheet's tab order, used
// as the start page and for SetActivePage and Page, so they must follow that order.
constexpr size_t kDCTab = 0, kACTab = 1, kNoiseTab = 2, kTransientTab = 3, kDistortionTab = 4,
                 kSensitivityTab = 5, kPoleZeroTab = 6, kTemperatureTab = 7;

// One sheet with its own scripted UI services. lastPage is declared before sheet because the sheet
// is constructed on it, and Run later writes the start tab there. ui is declared before user so
// that the services already exist when Run creates the user, which looks for them to queue its
// script.
struct PageRun {
  // The option list is built up front; the temperature test later indexes ValueOptions[8] in it.
  PageRun() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int32_t lastPage = 0;
  TCSimulationSetup sheet{lastPage};
  vel::testing::ScriptedUiServices ui;
  // The last showing's controls, read by the checks after the sheet closed.
  std::optional<ScriptedSheetUser> user;

  // Opens the sheet on `tab`, runs `edit` on it, then visits nothing else
  // and presses OK (or Cancel when `edit` answers false).
  int Run(size_t tab, const std::function<bool(TCSimulationSetup&)>& edit) {
    lastPage = static_cast<int32_t>(tab);
    // The script holds edit by reference, which works because DoModal runs it before Run returns.
    // A second Run replaces the earlier user and with it the controls of that showing.
    user.emplace([&](TCSimulationSetup& s) {
      if (!edit(s)) return TCSimulationSetup::kIdCancel;
      // A refused OK also ends as kIdCancel, so a test that expects kIdOk proves as well that the
      // sheet accepted the values.
      return s.PressOk() ? TCSimulationSetup::kIdOk : TCSimulationSetup::kIdCancel;
    });
    return sheet.DoModal();
  }
  TCAnalysisSetup& A() { return sheet.Setup; }
};

// Usable after the sheet has closed, because PageRun::user keeps the controls alive; the page must
// have been shown in that run.
std::vector<std::string> PageItems(TCSetupPage& page, int id) { return Items(Ctl(page), id); }

// The three pages filter differently. DC offers every source plus the resistor R3, but neither the
// unnamed parameter nor C1. AC puts None before the one voltage source. Noise offers every source,
// but drops I(V1) from the outputs because only node names count there.
TEST(SimulationSetupPages, ListsOfferedBySourceAndOutputNames) {
  PageRun run;
  run.A().Sources.Entries = NamedOutputs({"V1", "I1", "i2"});
  run.A().OutputNodes.Entries = NamedOutputs({"I(V1)", "out"});
  TCSelectParameter none, resistor, capacitor;
  resistor.ComponentName = "R3";
  capacitor.ComponentName = "C1";
  run.A().Parametric.Entries = {none, resistor, capacitor};
  // DC is the start tab; the other two are activated so that they have controls and filled lists
  // to read afterwards.
  ASSERT_EQ(run.Run(kDCTab, [](TCSimulationSetup& s) {
    EXPECT_TRUE(s.SetActivePage(kACTab));
    EXPECT_TRUE(s.SetActivePage(kNoiseTab));
    return true;
  }), TCSimulationSetup::kIdOk);
  TCSimulationSetup& s = run.sheet;
  EXPECT_EQ(PageItems(s.DC, TCDCSetup::kSource), (std::vector<std::string>{"V1", "I1", "i2", "R3"}));
  EXPECT_EQ(PageItems(s.AC, TCACSetup::kSource), (std::vector<std::string>{"None", "V1"}));
  EXPECT_EQ(PageItems(s.Noise, TCNoiseSetup::kSource), (std::vector<std::string>{"V1", "I1", "i2"}));
  EXPECT_EQ(PageItems(s.Noise, TCNoiseSetup::kOutput), (std::vector<std::string>{"out"}));
}

// V10 stands first so that a match on a mere prefix would pick index 0 instead of 1. The
// comparison ignores case, and OK then stores the list's spelling, so v1 becomes V1.
TEST(SimulationSetupPages, StoredNameSelectsOnlyAnEqualEntry) {
  PageRun run;
  run.A().Sources.Entries = NamedOutputs({"V10", "V1"});
  run.A().DC.Source1 = "v1";
  ASSERT_EQ(run.Run(kDCTab, [](TCSimulationSetup& s) {
    EXPECT_EQ(Ctl(s.DC).GetListSelection(TCDCSetup::kSource), 1);
    EXPECT_EQ(Ctl(s.DC).GetText(TCDCSetup::kSource), "V1") << "the entry's own spelling";
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.A().DC.Source1, "V1");
}

// Guards against a visit wiping names that are missing from freshly built lists. Only n3 is on
// offer, at index 1 of the output nodes, so its stale index 7 is corrected to 1, while the index 4
// beside the missing DC output stays as it was.
TEST(SimulationSetupPages, StoredNamesTheNewListsDoNotOfferSurviveAVisit) {
  PageRun run;
  TCAnalysisSetup& a = run.A();
  a.Sources.Entries = NamedOutputs({"V2"});
  a.OutputNodes.Entries = NamedOutputs({"n2", "n3"});
  a.PoleZeroNodes.Entries = NamedOutputs({"n2"});
  a.DC.Source1 = "V9";
  a.Noise.InputSource = "V9";
  a.Noise.OutputNode = "gone";
  a.ReRun.Reserved.Texts[1] = "gone";
  a.ReRun.Reserved.Texts[0] = "V9";
  a.PoleZero.InputPositive = "gone";
  a.PoleZero.OutputNegative = "gone";
  a.Sensitivity.DCOutput = "gone";
  a.Sensitivity.DCOutputIndex = 4;
  a.Sensitivity.ACOutput = "n3";
  a.Sensitivity.ACOutputIndex = 7;
  ASSERT_EQ(run.Run(kDCTab, [](TCSimulationSetup& s) {
    EXPECT_EQ(Ctl(s.DC).GetText(TCDCSetup::kSource), "V9");
    // Each page has to be shown, so that its names pass through the controls and back instead of
    // resting untouched in the record.
    for (size_t tab = 1; tab < TCSimulationSetup::kTabCount; ++tab) {
      EXPECT_TRUE(s.SetActivePage(tab));
    }
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(a.DC.Source1, "V9");
  EXPECT_EQ(a.Noise.InputSource, "V9");
  EXPECT_EQ(a.Noise.OutputNode, "gone");
  // No entry is selected for a missing name, so the noise index reads -1; the sensitivity page
  // instead keeps its old index.
  EXPECT_EQ(a.Noise.OutputIndex, -1);
  EXPECT_EQ(a.ReRun.Reserved.Texts[1], "gone");
  EXPECT_EQ(a.ReRun.Reserved.Texts[0], "V9");
  EXPECT_EQ(a.PoleZero.InputPositive, "gone");
  EXPECT_EQ(a.PoleZero.OutputNegative, "gone");
  EXPECT_EQ(a.Sensitivity.DCOutput, "gone");
  EXPECT_EQ(a.Sensitivity.DCOutputIndex, 4);
  EXPECT_EQ(a.Sensitivity.ACOutput, "n3") << "offered: selected";
  EXPECT_EQ(a.Sensitivity.ACOutputIndex, 1);
}

// Choosing from a list and typing a free name both end up as stored text. The noise page leaves
// out I(V1), so its list is a, b and entry 1 is b, although b has index 2 in OutputNodes.
TEST(SimulationSetupPages, TypedAndChosenNamesAreStored) {
  PageRun run;
  run.A().OutputNodes.Entries = NamedOutputs({"I(V1)", "a", "b"});
  run.A().PoleZeroNodes.Entries = NamedOutputs({"a", "b"});
  ASSERT_EQ(run.Run(kNoiseTab, [](TCSimulationSetup& s) {
    Choose(Ctl(s.Noise), TCNoiseSetup::kOutput, 1);
    EXPECT_TRUE(s.SetActivePage(kTransientTab));
    // The text equals no list entry, so Type clears the selection and only the text itself can be
    // stored.
    Type(Ctl(s.Transient), TCTransientSetup::kOutputNode, "typed");
    EXPECT_TRUE(s.SetActivePage(kPoleZeroTab));
    Choose(Ctl(s.PoleZero), TCPoleZeroSetup::kOutputPositive, 1);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.A().Noise.OutputNode, "b");
  EXPECT_EQ(run.A().Noise.OutputIndex, 1) << "counted among the offered entries";
  EXPECT_EQ(run.A().ReRun.Reserved.Texts[1], "typed");
  EXPECT_EQ(run.A().PoleZero.OutputPositive, "b");
}

TEST(SimulationSetupPages, SweepKindsWithoutARadio) {
  // checkedRadio is the position of the checked button within its group, or -1 when none is
  // checked; after is the kind expected in the record once OK is pressed. For example, DC kind -1
  // checks position 1 and is stored as 1, while kind 3 checks nothing and stays 3.
  struct Case { size_t tab; int32_t stored; int checkedRadio; int32_t after; const char* why; };
  const Case cases[] = {
      {kDCTab, -1, 1, 1, "DC: a negative kind reads as Linear"},
      {kDCTab, 3, -1, 3, "DC: a kind without a radio is kept"},
      {kACTab, 4, -1, 4, "AC: list kind kept"},
      {kACTab, 3, -1, 3, "AC: file kind kept"},
      {kACTab, 1, 1, 1, "AC: Octaves"},
      {kTemperatureTab, 2, 1, 1, "temperature: any non-zero kind is Linear"},
      {kTemperatureTab, 0, 0, 0, "temperature: Decades"},
  };
  for (const Case& c : cases) {
    PageRun run;
    run.A().DC.Sweep1.Kind = c.stored;
    run.A().AC.Sweep.Kind = c.stored;
    run.A().Temperature.Sweep.Kind = c.stored;
    ASSERT_EQ(run.Run(c.tab, [&](TCSimulationSetup& s) {
      vel::InMemoryControls& controls = Ctl(s.Page(c.tab));
      // Returns the position of the first checked id, or -1, which keeps a kind without a radio
      // distinct from position 0.
      const auto checkedRadio = [&](std::initializer_list<int> ids) {
        int index = 0;
        for (int id : ids) {
          if (controls.GetCheck(id)) return index;
          ++index;
        }
        return -1;
      };
      // The DC and temperature pages are probed with the same two ids, Decades first and Linear
      // second; AC has a third button, Octaves, between them.
      int checked = c.tab == kACTab
                        ? checkedRadio({TCACSetup::kDecades, TCACSetup::kOctaves, TCACSetup::kLinear})
                        : checkedRadio({1108, 1109});
      EXPECT_EQ(checked, c.checkedRadio) << c.why;
      return true;
    }), TCSimulationSetup::kIdOk);
    const int32_t stored = c.tab == kDCTab   ? run.A().DC.Sweep1.Kind
                           : c.tab == kACTab ? run.A().AC.Sweep.Kind
                                             : run.A().Temperature.Sweep.Kind;
    EXPECT_EQ(stored, c.after) << c.why;
  }
}

// Reserved.Values[42] holds the AC mode: 1 opens the page with the parameter labels, and clicking
// the frequency mode stores 0. The step label depends on the sweep kind instead, where 1 is
// octaves and 2 is linear. ClickRadio sends the page a command after setting the buttons, and the
// labels are expected to have changed by the time it returns.
TEST(SimulationSetupPages, ACLabelsFollowModeAndKind) {
  PageRun run;
  run.A().AC.Sweep.Kind = 1;
  run.A().ReRun.Reserved.Values[42] = 1.0f;
  ASSERT_EQ(run.Run(kACTab, [](TCSimulationSetup& s) {
    vel::InMemoryControls& c = Ctl(s.AC);
    EXPECT_EQ(c.GetText(TCACSetup::kStartLabel), "Param Start");
    EXPECT_EQ(c.GetText(TCACSetup::kStopLabel), "Param Stop");
    EXPECT_EQ(c.GetText(TCACSetup::kStepLabel), "# Points/Oct");
    ClickRadio(s.AC, {TCACSetup::kModeFrequency, TCACSetup::kModeDevice},
               TCACSetup::kModeFrequency);
    EXPECT_EQ(c.GetText(TCACSetup::kStartLabel), "Start Frequency");
    EXPECT_EQ(c.GetText(TCACSetup::kStopLabel), "Stop Frequency");
    ClickRadio(s.AC, {TCACSetup::kDecades, TCACSetup::kOctaves, TCACSetup::kLinear},
               TCACSetup::kLinear);
    EXPECT_EQ(c.GetText(TCACSetup::kStepLabel), "# Points");
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.A().ReRun.Reserved.Values[42], 0.0f);
  EXPECT_EQ(run.A().AC.Sweep.Kind, 2);
}

// A rejected field blocks both leaving the page and OK, takes the focus, and leaves the stored
// setup byte for byte as it was. The callback returns false so that Run ends with Cancel, as OK
// cannot close the sheet.
TEST(SimulationSetupPages, InvalidValuesKeepTheUserOnThePage) {
  struct Case { size_t tab; int id; const char* message; };
  const Case cases[] = {
      {kACTab, TCACSetup::kStart, "Invalid value"},
      {kACTab, TCACSetup::kZeroPhase, "Please enter a number."},
      {kTransientTab, TCTransientSetup::kFirstCycle,
       "Please enter a whole number from 0 to 4294967295."},
      {kTemperatureTab, TCTemperatureSetup::kTemperature, "Invalid value"},
  };
  for (const Case& c : cases) {
    PageRun run;
    const vel::testing::Bytes before = vel::testing::Store(run.A());
    EXPECT_EQ(run.Run(c.tab, [&](TCSimulationSetup& s) {
      Ctl(s.Page(c.tab)).SetText(c.id, "abc");
      // The distortion tab is not among the cases, so this is a real page change each time.
      EXPECT_FALSE(s.SetActivePage(kDistortionTab));
      EXPECT_EQ(s.GetActiveIndex(), c.tab);
      EXPECT_EQ(Ctl(s.Page(c.tab)).GetFocus(), c.id);
      EXPECT_FALSE(s.PressOk()) << "OK does not close the sheet either";
      return false;
    }), TCSimulationSetup::kIdCancel);
    ASSERT_FALSE(run.ui.messages.empty());
    // OK may add further messages, so the check takes the first one, raised by the attempted tab
    // change.
    EXPECT_EQ(run.ui.messages.front().text, c.message);
    EXPECT_EQ(vel::testing::Store(run.A()), before);
  }
}

// Covers the accepted number forms: 4k7 uses the suffix as decimal point and gives 4700, and MEG
// means 1e6, so 1.5MEG gives 1.5e6. The phase is stored as a float, and -180.5 is exactly
// representable, so it can be compared for equality.
TEST(SimulationSetupPages, ValuesTypedInTheLocaleIndependentForms) {
  PageRun run;
  ASSERT_EQ(run.Run(kACTab, [](TCSimulationSetup& s) {
    vel::InMemoryControls& c = Ctl(s.AC);
    c.SetText(TCACSetup::kStart, "4k7");
    c.SetText(TCACSetup::kStop, "1.5MEG");
    c.SetText(TCACSetup::kStep, "20");
    c.SetText(TCACSetup::kZeroPhase, "-180.5");
    EXPECT_TRUE(s.SetActivePage(kDistortionTab));
    Ctl(s.Distortion).SetText(TCDistortionSetup::kFactor, "1.5");
    ClickRadio(s.Distortion, {TCDistortionSetup::kHarmonic, TCDistortionSetup::kIntermodulation},
               TCDistortionSetup::kIntermodulation);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_DOUBLE_EQ(run.A().AC.Sweep.Start, 4700.0);
  EXPECT_DOUBLE_EQ(run.A().AC.Sweep.Stop, 1.5e6);
  EXPECT_DOUBLE_EQ(run.A().AC.Sweep.Step, 20.0);
  EXPECT_EQ(run.A().ReRun.Reserved.Values[1], -180.5f);
  EXPECT_DOUBLE_EQ(run.A().Distortion.FrequencyFactor, 1.5) << "the range is only stated";
  EXPECT_EQ(run.A().Distortion.Type, 1);
}

// Both directions are checked under a comma locale: the page must show -90.5 with a point, and
// must read -120.25 and 2.5k in full instead of stopping at the point.
TEST(SimulationSetupPages, NumbersReadTheSameUnderADecimalCommaLocale) {
  // Copied into a string because later setlocale calls may overwrite the buffer the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  bool found = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      found = true;
      break;
    }
  }
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  // Besides finding a locale, the probe confirms that printf really writes a comma; otherwise the
  // test would pass without showing anything. The locale is restored first, because GTEST_SKIP
  // returns from the function.
  if (!found || std::string(probe) != "1,5") {
    std::setlocale(LC_NUMERIC, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  PageRun run;
  run.A().ReRun.Reserved.Values[1] = -90.5f;
  // The result is kept and asserted only after the locale is restored, since a failing ASSERT
  // returns at once and would leave the comma locale to the tests that follow.
  const int result = run.Run(kACTab, [](TCSimulationSetup& s) {
    EXPECT_EQ(Ctl(s.AC).GetText(TCACSetup::kZeroPhase), "-90.5");
    Ctl(s.AC).SetText(TCACSetup::kZeroPhase, "-120.25");
    Ctl(s.AC).SetText(TCACSetup::kStart, "2.5k");
    return true;
  });
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(result, TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.A().ReRun.Reserved.Values[1], -120.25f);
  EXPECT_DOUBLE_EQ(run.A().AC.Sweep.Start, 2500.0);
}

// With a maximum step of 0, a span from 0 to 1m gives 1m / 50 = 20u, written to both MaxStep and
// Sweep.Step. The last cycle must exceed the first: 5 and 2 are stored as 5 and 6.
TEST(SimulationSetupPages, TransientMaximumStepAndCycleRule) {
  struct Case { const char* start; const char* stop; double step; const char* why; };
  const Case cases[] = {
      {"0", "1m", 20e-6, "a step of 0 becomes a fiftieth of the span"},
      {"1m", "1m", 0.0, "an empty span gives 0"},
  };
  for (const Case& c : cases) {
    PageRun run;
    ASSERT_EQ(run.Run(kTransientTab, [&](TCSimulationSetup& s) {
      vel::InMemoryControls& controls = Ctl(s.Transient);
      controls.SetText(TCTransientSetup::kStart, c.start);
      controls.SetText(TCTransientSetup::kStop, c.stop);
      controls.SetText(TCTransientSetup::kMaxStep, "0");
      controls.SetText(TCTransientSetup::kFirstCycle, "5");
      controls.SetText(TCTransientSetup::kLastCycle, "2");
      return true;
    }), TCSimulationSetup::kIdOk);
    EXPECT_NEAR(run.A().Transient.MaxStep, c.step, 1e-15) << c.why;
    EXPECT_NEAR(run.A().Transient.Sweep.Step, c.step, 1e-15) << c.why;
    EXPECT_EQ(run.A().Transient.FlagsValid, 1);
    EXPECT_EQ(run.A().ReRun.Reserved.Values[5], 5.0f);
    EXPECT_EQ(run.A().ReRun.Reserved.Values[6], 6.0f);
  }
}

// Counts the calls and copies the settings, so the test can examine them after the sheet has
// closed.
struct RecordingFrequencyTarget final : TCTransientFrequencyTarget {
  void SetTransientFrequencySettings(const TCWaveformAnalyisisData& settings) override {
    ++calls;
    last.Copy(settings);
  }
  int calls = 0;
  TCWaveformAnalyisisData last;
};

// Calculate passes on what the controls hold at that moment, before anything is stored. Cancel
// follows, so the setup must still equal the bytes taken beforehand.
TEST(SimulationSetupPages, CalculateHandsTheFrequencySettingsOverAndChangesNothingElse) {
  PageRun run;
  RecordingFrequencyTarget target;
  run.sheet.FrequencyTarget = &target;
  // The script touches no edge control, so the FrequencyEdge of -1 checked below stems from this
  // stored value.
  run.A().ReRun.Reserved.Values[4] = -1.0f;
  const vel::testing::Bytes before = vel::testing::Store(run.A());
  EXPECT_EQ(run.Run(kTransientTab, [](TCSimulationSetup& s) {
    vel::InMemoryControls& c = Ctl(s.Transient);
    ClickControl(s.Transient, TCTransientSetup::kAverageFrequency);
    c.SetText(TCTransientSetup::kCrossing, "2.5");
    c.SetText(TCTransientSetup::kFirstCycle, "3");
    c.SetText(TCTransientSetup::kLastCycle, "7");
    s.Transient.OnCommand(TCTransientSetup::kCalculate);
    return false;
  }), TCSimulationSetup::kIdCancel);
  ASSERT_EQ(target.calls, 1);
  EXPECT_EQ(target.last.FrequencyEnabled, 1);
  EXPECT_DOUBLE_EQ(target.last.FrequencyLevel, 2.5);
  EXPECT_EQ(target.last.FirstCrossing, 3);
  EXPECT_EQ(target.last.LastCrossing, 7);
  EXPECT_EQ(target.last.FrequencyEdge, -1);
  EXPECT_EQ(vel::testing::Store(run.A()), before);
}

// Run once with DC clicked first and once with AC first, so that a page clearing the other box in
// only one direction fails.
TEST(SimulationSetupPages, SensitivityEnablesExcludeEachOtherInEitherOrder) {
  for (bool dcFirst : {true, false}) {
    PageRun run;
    const int first = dcFirst ? TCSensitivitiesSetup::kEnableDC : TCSensitivitiesSetup::kEnableAC;
    const int second = dcFirst ? TCSensitivitiesSetup::kEnableAC : TCSensitivitiesSetup::kEnableDC;
    ASSERT_EQ(run.Run(kSensitivityTab, [&](TCSimulationSetup& s) {
      vel::InMemoryControls& c = Ctl(s.Sensitivity);
      // The first round starts with both boxes clear; later rounds start with the second one
      // checked, so the first click then has to clear it.
      for (int round = 0; round < 3; ++round) {
        ClickControl(s.Sensitivity, first);
        EXPECT_EQ(c.GetCheck(first), 1);
        EXPECT_EQ(c.GetCheck(second), 0) << "round " << round;
        ClickControl(s.Sensitivity, second);
        EXPECT_EQ(c.GetCheck(second), 1);
        EXPECT_EQ(c.GetCheck(first), 0) << "round " << round;
      }
      // The second box is checked after the loop, so this click clears it, and the first must not
      // come on in its place. The clicks that follow take the first box on, off and on again,
      // which leaves it as the one enabled when OK stores.
      ClickControl(s.Sensitivity, second);
      EXPECT_EQ(c.GetCheck(first), 0) << "unchecking leaves the other box alone";
      ClickControl(s.Sensitivity, first);
      ClickControl(s.Sensitivity, first);
      EXPECT_EQ(c.GetCheck(second), 0);
      ClickControl(s.Sensitivity, first);
      return true;
    }), TCSimulationSetup::kIdOk);
    EXPECT_EQ(dcFirst ? run.A().Sensitivity.EnableDC : run.A().Sensitivity.EnableAC, 1);
    EXPECT_EQ(dcFirst ? run.A().Sensitivity.EnableAC : run.A().Sensitivity.EnableDC, 0);
  }
}

// Choose only changes the control; the OnCommand call is what tells the page. The index must then
// be in the page's own Record while the page is still open, and OK carries it into the setup.
TEST(SimulationSetupPages, SensitivitySelectionIndexIsStoredAtOnce) {
  PageRun run;
  run.A().OutputNodes.Entries = NamedOutputs({"a", "b", "c"});
  ASSERT_EQ(run.Run(kSensitivityTab, [](TCSimulationSetup& s) {
    Choose(Ctl(s.Sensitivity), TCSensitivitiesSetup::kDCOutput, 2);
    s.Sensitivity.OnCommand(TCSensitivitiesSetup::kDCOutput);
    EXPECT_EQ(s.Sensitivity.Record.DCOutputIndex, 2);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.A().Sensitivity.DCOutput, "c");
  EXPECT_EQ(run.A().Sensitivity.DCOutputIndex, 2);
}

// The circuit temperature typed here lands in ValueOptions[8], outside the temperature record.
// SweepTarget is expected to be 1 although the script sets no control for it.
TEST(SimulationSetupPages, TemperatureSweepTargetAndCircuitTemperature) {
  PageRun run;
  ASSERT_EQ(run.Run(kTemperatureTab, [](TCSimulationSetup& s) {
    Ctl(s.Temperature).SetText(TCTemperatureSetup::kTemperature, "85");
    ClickControl(s.Temperature, TCTemperatureSetup::kEnable);
    return true;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.A().Temperature.Sweep.SweepTarget, 1);
  EXPECT_EQ(run.A().Temperature.Sweep.Enabled, 1);
  EXPECT_DOUBLE_EQ(run.A().SpiceOptions.ValueOptions[8].Value, 85.0);
}

TEST(SimulationSetupPages, DCAndPoleZeroAndNoiseFieldsStored) {
  PageRun run;
  run.A().Sources.Entries = NamedOutputs({"V1"});
  run.A().PoleZeroNodes.Entries = NamedOutputs({"in", "0"});
  ASSERT_EQ(run.Run(kDCTab, [](TCSimulationSetup& s) {
    vel::InMemoryControls& c = Ctl(s.DC);
    c.SetText(TCDCSetup::kStart, "-1");
    c.SetText(TCDCSetup::kStop, "1");
    c.SetText(TCDCSetup::kStep, "10m");
    // Linear is kind 1 on this page, while the AC page stores 2 for it.
    ClickRadio(s.DC, {TCDCSetup::kDecades, TCDCSetup::kLinear}, TCDCSetup::kLinear);
    ClickControl(s.DC, TCDCSetup::kEnable);
    Choose(c, TCDCSetup::kSource, 0);
    // Pages are visited out of tab order, pole-zero before noise, and the values entered on each
    // must survive until the final OK.
    EXPECT_TRUE(s.SetActivePage(kPoleZeroTab));
    Choose(Ctl(s.PoleZero), TCPoleZeroSetup::kInputPositive, 0);
    Choose(Ctl(s.PoleZero), TCPoleZeroSetup::kInputNegative, 1);
    ClickRadio(s.PoleZero, {TCPoleZeroSetup::kPoles, TCPoleZeroSetup::kZeros,
                            TCPoleZeroSetup::kBoth}, TCPoleZeroSetup::kZeros);
    EXPECT_TRUE(s.SetActivePage(kNoiseTab));
    ClickControl(s.Noise, TCNoiseSetup::kComponentNoise);
    Ctl(s.Noise).SetText(TCNoiseSetup::kPointsPerSummary, "5");
    Ctl(s.Noise).SetText(TCNoiseSetup::kReportFrequency, "1k");
    return true;
  }), TCSimulationSetup::kIdOk);
  const TCAnalysisSetup& a = run.A();
  EXPECT_EQ(a.DC.Sweep1, (TCSweepData{-1.0, 1.0, 10e-3, 1, 1}));
  EXPECT_EQ(a.DC.Source1, "V1");
  EXPECT_EQ(a.PoleZero.InputPositive, "in");
  EXPECT_EQ(a.PoleZero.InputNegative, "0");
  EXPECT_EQ(a.PoleZero.Type, 1);
  EXPECT_EQ(a.Noise.ComponentNoise, 1);
  // This field and the report frequency are kept as typed text, so 1k stays 1k and is not turned
  // into 1000.
  EXPECT_EQ(a.Noise.PointsPerSummary, "5");
  EXPECT_EQ(a.ReRun.Reserved.Texts[20], "1k");
}

}  // namespace
