/*
 * Pins down how a plot header starts out, is stored, loaded, copied and created by class name. The
 * expected bytes are built by hand and compared with what Store writes, then fed to Load, so
 * writer and reader are each held to the same fixed layout. A header with distinct values in its
 * fields serves both the storage and the copy tests, because a swapped or forgotten field then
 * shows up as a wrong number. Fields fall into groups: stored ones, ones that are copied but never
 * stored, and per-slot ones that neither loading nor copying may change, apart from the slot
 * index, which is stored.
 */
#include "results/model/output_waveform_data_header.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "results/model/results_model_classes.h"
#include "results/model/waveform_data_runs.h"
#include "tests/results/waveform_record_bytes.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

constexpr const char* kTitle = vel::testing::kDefaultGraphTitle;
constexpr const char* kHint = vel::testing::kDefaultGraphHint;
constexpr const char* kPlotName = vel::testing::kDefaultPlotName;
constexpr const char* kFileName = vel::testing::kDefaultFileName;
constexpr const char* kBadMarker = "Invalid waveform signal data file";

using vel::testing::Doubles;
using vel::testing::Ints;

// Stops just before the name count, so that a test can append a list and an end marker of its own,
// sound or damaged.
ByteBuilder DefaultHeaderBytesWithoutNames() {
  ByteBuilder b;
  vel::testing::AppendDefaultHeaderWithoutNames(b);
  return b;
}

// Completes the default record with a name count of 0 and the end marker 12345678.
Bytes DefaultHeaderBytes() {
  ByteBuilder b = DefaultHeaderBytesWithoutNames();
  b.I32(0).I32(12345678);
  return b.bytes();
}

// A minimal owner: the tests need only an object to link to, so it has no setup to offer and drops
// its messages.
struct NoSetupOwner : TCWaveformOwner {
  const TCAnalysisSetup* GetAnalysisSetup() const override { return nullptr; }
  void ReportMessage(std::string_view, std::string_view) override {}
};

// The static object outlives every header linked to it, so copies of the link stay usable across
// tests.
TCWaveformOwner& Owner() {
  static NoSetupOwner owner;
  return owner;
}

// Every field away from its initial value, links and trace lists included.
TCOutputWaveformDataHeader FilledHeader() {
  // The header is returned by value with its links still set, so their targets have to be static;
  // locals would be gone by the time a test compares the links.
  static const TCLinkTarget kSignalsHolder;
  static std::vector<TCSignal> kSignals;
  static TCWaveformDataRuns kRuns;

  TCOutputWaveformDataHeader h;
  h.SlotIndex = 3;
  h.GraphTitle = "T";
  h.GraphHint = "H";
  h.PlotName = "Transient Analysis";
  h.RawTexts = {"r1", "r2", "No. Points: 5", "r4", "r5"};
  h.VariableNames = {"time", "v(out)"};
  h.SectionLine = "Values:";
  h.PlotType = 3;
  h.FileName = "run.raw";
  h.XAxisName = "Time";
  h.PlotTitle = "not stored";
  h.Colour1 = vel::Color(1);
  h.Colour2 = vel::Color(2);
  h.Colour3 = vel::Color(3);
  h.GridColour = vel::Color(4);
  h.BackgroundColour = vel::Color(0xFF000005);  // the top byte survives too
  h.DefaultsPending = 0;
  // The 35 integers get 1000 to 1034 in list order: XPixelsPerDivision is 1000, PhaseAxisSignal
  // 1029 and SelectedRun 1034. The stored-order test spells out these numbers, so adding or moving
  // an entry here shifts its expected bytes.
  int32_t next = 1000;
  for (int32_t* v : {&h.XPixelsPerDivision, &h.XReserved, &h.XDivisions, &h.XMinorDivisions,
                     &h.XLogarithmic, &h.XManualScale, &h.MagnitudePixelsPerDivision,
                     &h.MagnitudeReserved, &h.MagnitudeDivisions, &h.MagnitudeMinorDivisions,
                     &h.MagnitudeLogarithmic, &h.MagnitudeManualScale, &h.PhasePixelsPerDivision,
                     &h.PhaseReserved, &h.PhaseDivisions, &h.PhaseMinorDivisions, &h.PhaseLogarithmic,
                     &h.PhaseManualScale, &h.XDivisionsSetting, &h.MagnitudeDivisionsSetting,
                     &h.PhaseDivisionsSetting, &h.XMinorSetting, &h.MagnitudeMinorSetting,
                     &h.PhaseMinorSetting, &h.SelectedSignal, &h.XAxisSignal, &h.MultipleMagnitudes,
                     &h.MultiplePhases, &h.MagnitudeAxisSignal, &h.PhaseAxisSignal,
                     &h.IntelligentDefault, &h.DefaultMagnitudeDisplay, &h.DefaultPhaseDisplay,
                     &h.DisplayThisRun, &h.SelectedRun})
    *v = next++;
  // The 13 doubles run from 0.5 to 12.5, all exact in binary, so they can be compared for
  // equality. The last four, 9.5 to 12.5, are the common limits, which must not turn up in the
  // stored bytes.
  double value = 0.5;
  for (double* d : {&h.XUnitsPerDivision, &h.XMax, &h.XMin, &h.MagnitudeUnitsPerDivision,
                    &h.MagnitudeMax, &h.MagnitudeMin, &h.PhaseUnitsPerDivision, &h.PhaseMin,
                    &h.PhaseMax, &h.CommonMagnitudeMax, &h.CommonMagnitudeMin, &h.CommonPhaseMax,
                    &h.CommonPhaseMin})
    *d = value++;
  h.DisplayedSignals = {TCDisplayedSignals{nullptr, 0, 1, 0, 0, -1}, TCDisplayedSignals{nullptr, 0, 1, 2, 0, 0}};
  h.SignalEnables.resize(1);
  h.SignalEnables[0].EnableA = 7;
  h.PlotRect = vel::Rect(1, 2, 3, 4);
  h.Signals = {&kSignals, kSignalsHolder};
  h.RunsLink = &kRuns;
  h.Owner = &Owner();
  // These three stay behind in both loading and copying; 9, 8 and 7 differ from the defaults -1, 1
  // and 0, so a reset would be noticed.
  h.DefaultsState = 9;
  h.Spare4 = 8;
  h.Spare5 = 7;
  return h;
}

TEST(OutputWaveformDataHeaderTest, NewHeaderHasThePlotDefaults) {
  const TCOutputWaveformDataHeader h;
  EXPECT_EQ(h.SlotIndex, 0);
  EXPECT_EQ(h.PlotType, 15);
  EXPECT_EQ(h.GraphTitle, kTitle);
  EXPECT_EQ(h.GraphHint, kHint);
  EXPECT_EQ(h.PlotName, kPlotName);
  EXPECT_EQ(h.FileName, kFileName);
  // Grouping fields into vectors makes a failure print the whole set, with the position of the
  // wrong one.
  EXPECT_EQ((std::vector<uint32_t>{h.Colour1.ref, h.Colour2.ref, h.Colour3.ref, h.GridColour.ref,
                                   h.BackgroundColour.ref}),
            (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0xFFFF00, 0xFFFFFF, 0}));
  EXPECT_EQ(h.Colour1, vel::Color::Rgb(0, 0, 255)) << "blue in the low-red layout";
  EXPECT_EQ((std::vector<int32_t>{h.XDivisions, h.MagnitudeDivisions, h.PhaseDivisions}),
            (std::vector<int32_t>{10, 4, 5}));
  EXPECT_EQ((std::vector<double>{h.PhaseUnitsPerDivision, h.PhaseMin, h.PhaseMax}),
            (std::vector<double>{30.0, -180.0, 180.0}));
  EXPECT_EQ((std::vector<int32_t>{h.MagnitudeAxisSignal, h.PhaseAxisSignal, h.DefaultsState, h.DisplayThisRun,
                                  h.Spare4, h.DefaultsPending, h.IntelligentDefault}),
            (std::vector<int32_t>{-1, -1, -1, 1, 1, 1, 1}));
  EXPECT_EQ((std::vector<double>{h.CommonMagnitudeMax, h.CommonMagnitudeMin, h.CommonPhaseMax,
                                 h.CommonPhaseMin}),
            (std::vector<double>{1.0, 0.0, 1.0, 0.0}));
  EXPECT_TRUE(h.VariableNames.empty());
  EXPECT_TRUE(h.DisplayedSignals.empty());
  EXPECT_EQ(h.Signals, nullptr);
  EXPECT_EQ(h.RunsLink, nullptr);
  EXPECT_TRUE(h.PlotRect.IsRectNull());

  // Both display modes start at -1, the value that stands for not shown; 0 would already select a
  // trace.
  const TCDisplayedSignals trace;
  EXPECT_EQ((std::vector<int32_t>{trace.Reserved, trace.SignalIndex, trace.DisplayKind,
                                  trace.MagnitudeDisplay, trace.PhaseDisplay}),
            (std::vector<int32_t>{0, 0, 0, -1, -1}));
  const TCSignalEnables enables;
  EXPECT_EQ(enables.EnableA, -1);
  EXPECT_EQ(enables.EnableB, -1);
}

TEST(OutputWaveformDataHeaderTest, NewHeaderIsStoredInTheFixedFieldOrder) {
  TCOutputWaveformDataHeader h;
  EXPECT_EQ(Store(h), DefaultHeaderBytes());

  // Captures any message shown while loading, so that the check below can prove the default marker
  // was accepted.
  vel::testing::ScriptedUiServices ui;
  TCOutputWaveformDataHeader loaded;
  Load(loaded, DefaultHeaderBytes());
  EXPECT_EQ(loaded, h);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(OutputWaveformDataHeaderTest, StoresSettingsOnlyAndRoundTripsByteForByte) {
  TCOutputWaveformDataHeader h = FilledHeader();
  const Bytes bytes = Store(h);
  // Distinct values everywhere, so that no two fields can trade places.
  ByteBuilder b;
  // The slot index leads the record, and the plot type follows only after the texts and the
  // colours.
  b.I32(3).Str("T").Str("H").Str("Transient Analysis");
  b.Str("r1").Str("r2").Str("No. Points: 5").Str("r4").Str("r5").Str("Values:").Str("run.raw");
  b.U32(1).U32(2).U32(3).U32(4).U32(0xFF000005);
  b.I32(3).Str("Time");
  // Each axis is stored as six integers and then three doubles, in the order x, magnitude, phase;
  // x takes 1000 to 1005 with 0.5 to 2.5.
  Ints(b, {1000, 1001, 1002, 1003, 1004, 1005});
  Doubles(b, {0.5, 1.5, 2.5});
  Ints(b, {1006, 1007, 1008, 1009, 1010, 1011});
  Doubles(b, {3.5, 4.5, 5.5});
  Ints(b, {1012, 1013, 1014, 1015, 1016, 1017});
  Doubles(b, {6.5, 7.5, 8.5});
  // Twelve integers follow the three axis blocks, from XDivisionsSetting at 1018 to
  // PhaseAxisSignal at 1029.
  Ints(b, {1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029});
  // The order differs from the numbering in FilledHeader: DisplayThisRun and SelectedRun (1033,
  // 1034) come first, then DefaultsPending as 0, then IntelligentDefault and the two default
  // display modes.
  Ints(b, {1033, 1034, 0, 1030, 1031, 1032});  // spares 2 and 3 come before the defaults flags
  // The name count precedes the names, and the marker closes the record.
  b.I32(2).Str("time").Str("v(out)").I32(12345678);
  EXPECT_EQ(bytes, b.bytes());

  TCOutputWaveformDataHeader loaded;
  Load(loaded, bytes);
  // Storing the loaded header again shows that the reader put each stored field back where the
  // writer looks for it.
  EXPECT_EQ(Store(loaded), bytes);

  // What a file never holds stays as the loading header had it.
  TCOutputWaveformDataHeader expected = h;
  // The loading header was new, so each field that is not stored is expected at its default and
  // not at the value in h.
  expected.PlotTitle = "";
  expected.CommonMagnitudeMax = 1.0;
  expected.CommonMagnitudeMin = 0.0;
  expected.CommonPhaseMax = 1.0;
  expected.CommonPhaseMin = 0.0;
  expected.DisplayedSignals.clear();
  expected.SignalEnables.clear();
  expected.PlotRect = vel::Rect();
  expected.Signals = nullptr;
  expected.RunsLink = nullptr;
  expected.Owner = TCWaveformOwnerLink();
  expected.DefaultsState = -1;  // neither stored nor copied: the loading header's own
  expected.Spare4 = 1;
  expected.Spare5 = 0;
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(loaded.BackgroundColour.ref, 0xFF000005u);
}

TEST(OutputWaveformDataHeaderTest, LoadingKeepsTheFieldsThatAreNotStored) {
  TCOutputWaveformDataHeader target = FilledHeader();
  const TCOutputWaveformDataHeader before = target;
  // The target is already filled, unlike in the round trip, so this shows which of its values
  // survive a load. The default bytes hold a name count of 0, which must clear the two names it
  // had.
  Load(target, DefaultHeaderBytes());
  EXPECT_EQ(target.PlotTitle, "not stored");
  EXPECT_EQ(target.DisplayedSignals, before.DisplayedSignals);
  EXPECT_EQ(target.CommonPhaseMin, before.CommonPhaseMin);
  EXPECT_EQ(target.PlotRect, before.PlotRect);
  EXPECT_EQ(target.RunsLink, before.RunsLink);
  EXPECT_EQ((std::vector<int32_t>{target.DefaultsState, target.Spare4, target.Spare5}),
            (std::vector<int32_t>{9, 8, 7}));
  EXPECT_EQ(target.PlotType, 15) << "stored fields are replaced";
  EXPECT_TRUE(target.VariableNames.empty()) << "the name list is resized to the count read";
}

TEST(OutputWaveformDataHeaderTest, WrongMarkerIsReportedOnceAndKeepsWhatWasRead) {
  vel::testing::ScriptedUiServices ui;
  ByteBuilder b = DefaultHeaderBytesWithoutNames();
  // The name list is well formed and the marker is just one too high, so nothing but the marker
  // check can object.
  b.I32(1).Str("time").I32(12345679);
  TCOutputWaveformDataHeader loaded;
  // Differs from the stored 15, so finding 15 afterwards proves that the value came from the
  // bytes.
  loaded.PlotType = 3;
  Load(loaded, b.bytes());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kBadMarker);
  EXPECT_EQ(ui.messages[0].buttons, vel::MessageButtons::Ok);
  // A wrong marker is found only at the end of the record, and the fields read up to then are not
  // rolled back.
  EXPECT_EQ(loaded.PlotType, 15);
  EXPECT_EQ(loaded.VariableNames, std::vector<std::string>{"time"});
}

TEST(OutputWaveformDataHeaderTest, DamagedNameListsFailBeforeAllocating) {
  vel::testing::ScriptedUiServices ui;
  struct Case {
    Bytes tail;
    const char* why;
  };
  // Each tail follows a sound header, so the failure can only come from the name list or the
  // missing marker. A count of 0x7FFFFFFF has to be refused against the bytes that remain, before
  // the list is resized to it.
  const std::vector<Case> cases = {
      {ByteBuilder().I32(0x7FFFFFFF).bytes(), "name count far beyond the file"},
      {ByteBuilder().I32(-2).I32(12345678).bytes(), "negative name count"},
      {ByteBuilder().I32(5).Str("a").I32(12345678).bytes(), "more names than the bytes can hold"},
      {ByteBuilder().I32(0).bytes(), "marker missing"},
  };
  for (const Case& c : cases) {
    Bytes bytes = DefaultHeaderBytesWithoutNames().bytes();
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    TCOutputWaveformDataHeader h;
    // Damage of this kind throws, whereas a wrong marker gives a message and lets the load finish.
    EXPECT_THROW(Load(h, bytes), vel::ArchiveException) << c.why;
  }
  EXPECT_TRUE(ui.messages.empty()) << "an archive failure is not a wrong marker";
}

TEST(OutputWaveformDataHeaderTest, CopyTakesEverythingButTheSlotAndThePerSlotState) {
  const TCOutputWaveformDataHeader source = FilledHeader();

  TCOutputWaveformDataHeader target;
  // Four values found nowhere in the source, so a copy that overwrote one of these fields would be
  // caught.
  target.SlotIndex = 11;
  target.DefaultsState = 22;
  target.Spare4 = 33;
  target.Spare5 = 44;
  // Both lists start longer than the source's, four names and five traces against two each, so
  // leftovers at the end would show.
  target.VariableNames = {"a", "b", "c", "d"};
  target.DisplayedSignals.resize(5);
  target.Copy(source);

  // Compares the settings base alone; the whole headers cannot be equal, as the slot index and the
  // per-slot state differ on purpose.
  EXPECT_EQ(static_cast<const TCOutputWaveformDataHeaderSettings&>(target),
            static_cast<const TCOutputWaveformDataHeaderSettings&>(source));
  EXPECT_EQ(target.VariableNames.size(), 2u) << "arrays take the source's length";
  EXPECT_EQ(target.DisplayedSignals.size(), 2u);
  EXPECT_EQ(target.RunsLink, source.RunsLink) << "links are copied, not owned";
  EXPECT_EQ(target.PlotTitle, "not stored") << "copied although never stored";
  EXPECT_EQ((std::vector<int32_t>{target.SlotIndex, target.DefaultsState, target.Spare4, target.Spare5}),
            (std::vector<int32_t>{11, 22, 33, 44}));

  TCOutputWaveformDataHeader assigned;
  assigned.SlotIndex = 6;
  // Keeps slot 6 although the source has slot 3: assigning into a header changes its content, not
  // its place.
  assigned = source;
  EXPECT_EQ(assigned.SlotIndex, 6) << "assignment is the copy";
  EXPECT_EQ(assigned.SelectedSignal, source.SelectedSignal);

  // Records holding headers live in growing arrays: relocating one must not
  // lose its slot.
  std::vector<TCOutputWaveformDataHeader> slots(1, source);
  // Growing from one element to 40 moves the first into new storage by construction. If
  // construction skipped the slot as assignment does, slot 3 would be lost here.
  slots.resize(40);
  EXPECT_EQ(slots[0], source) << "construction duplicates the header whole";
}

TEST(ResultsModelClassesTest, HeaderRecordsAreCreatedByNameWithSchema100) {
  // Has to run before the lookups, which search the registry by class name.
  RegisterResultsModelClasses();
  for (const char* name : {"TCOutputWaveformDataHeader", "TCSignalEnables"}) {
    const auto* entry = vel::ClassRegistry::Instance().Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->runtimeClass->schema, 100) << name;
    // Creates an object through the registry entry and asks it for its class, which catches a name
    // registered with another class's factory.
    EXPECT_STREQ(entry->create()->GetRuntimeClass().name, name);
  }
  TCSignalEnables enables;
  // A value other than the default -1 makes sure the empty result means that nothing is written,
  // not merely that defaults are left out.
  enables.EnableA = 3;
  EXPECT_TRUE(Store(enables).empty()) << "never part of a file";
}

}  // namespace
