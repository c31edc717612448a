/*
 * Checks the complete analysis setup: its file form, its recovery from damaged input, its two
 * kinds of copy and its parameter evaluation, followed by the sweep, parametric and node list
 * records it contains. Expected files are put together by SetupBytes from the stored form of each
 * default record, framed by a start and an end marker, so these tests pin the order of the records
 * and leave their inner layout to other tests. Storing is not free of side effects: it rebuilds
 * the parameter text and moves the collated plot into the re-run record. Expression variables are
 * shared between tests, which therefore clear them around their use.
 */
#include "simulation/records/analysis_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "foundation/expression_evaluator.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// The bytes between the start marker and the path strings, each record in
// its own (separately tested) form, in file order.
Bytes RecordBytes(TCAnalysisSetup& s) {
  // The sequence of these calls is the file order being tested. The argument is changed on the
  // way, as the loop below clears re-run texts 12 to 17, so pass a setup made for this purpose.
  Bytes out;
  Append(out, Store(s.AC));
  Append(out, Store(s.DC));
  Append(out, Store(s.Noise));
  Append(out, Store(s.Transient));
  Append(out, Store(s.Statistics));
  Append(out, Store(s.Sensitivity));
  Append(out, Store(s.Temperature));
  Append(out, Store(s.Parametric));
  Append(out, Store(s.SpiceOptions));
  Append(out, Store(s.PoleZero));
  Append(out, Store(s.Distortion));
  Append(out, Store(s.SpiceNodes));
  Append(out, Store(s.Sources));
  Append(out, Store(s.PoleZeroNodes));
  Append(out, Store(s.OutputNodes));
  Append(out, Store(s.OutputSelect));
  Append(out, Store(s.DeviceOutputs));
  // The collated plot (empty in a new setup) goes over the "None" defaults
  // of its spare texts before the re-run record is written.
  for (size_t slot = 12; slot <= 17; ++slot) s.ReRun.Reserved.Texts[slot] = "";
  Append(out, Store(s.ReRun));
  return out;
}

// A whole stored setup: defaults for every record, then the given path,
// extra-texts string and file lists, then `endMarker`.
Bytes SetupBytes(const std::string& schematicPath, const std::string& extraTexts,
                 const std::vector<std::string>& libraries = {},
                 const std::vector<std::string>& includes = {},
                 int32_t endMarker = TCAnalysisSetup::kMarker) {
  TCAnalysisSetup defaults;
  // The start marker is spelled out as a number to pin the value in the file, whereas the end
  // marker is a parameter so that a test can spoil it.
  Bytes out = ByteBuilder().I32(12345678).bytes();
  Append(out, RecordBytes(defaults));
  ByteBuilder tail;
  tail.Str(schematicPath).Str(extraTexts);
  // Each list is a 32-bit count followed by that many strings; an empty list is just a count of 0.
  tail.I32(int32_t(libraries.size()));
  for (const std::string& s : libraries) tail.Str(s);
  tail.I32(int32_t(includes.size()));
  for (const std::string& s : includes) tail.Str(s);
  tail.I32(endMarker);
  Append(out, tail.bytes());
  return out;
}

TCOutput Output(const char* text, const char* name, int32_t type) {
  TCOutput output;
  output.Text = text;
  output.Name = name;
  output.Type = type;
  return output;
}

TCNameValueData Number(const char* name, double value) { return TCNameValueData(name, value); }

TCNameValueData Expression(const char* name, const char* text) {
  // The 0.0 is a filler: isText says that textValue holds the item's content, as an expression
  // still to be evaluated.
  TCNameValueData item(name, 0.0);
  item.isText = true;
  item.textValue = text;
  return item;
}

// Pins the smallest file and then the round trip. A setup that was merely constructed does not
// have its option table built, so the first bytes and those stored after a load differ.
TEST(AnalysisSetupTest, DefaultSetupIsMarkersAroundItsRecords) {
  TCAnalysisSetup setup;
  const Bytes bytes = Store(setup);
  EXPECT_EQ(bytes, SetupBytes("", "\n\n\n")) << "three empty slots, each closed by LF";
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), ByteBuilder().I32(12345678).bytes());
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), ByteBuilder().I32(12345678).bytes());
  EXPECT_EQ(setup.ExtraTexts.lines.size(), 3u);

  // Loading starts from the built-in option table, so the program's
  // default setup (whose table is built) comes back identical.
  TCAnalysisSetup loaded;
  EXPECT_EQ(Load(loaded, bytes), 0u);
  EXPECT_EQ(loaded.SpiceOptions.ValueOptions.size(), 33u);
  // Has to come after the first Store, whose bytes are compared with a setup without the table.
  // From here on both sides hold the 33 built-in options and their stored forms can be compared.
  setup.SpiceOptions.BuildDefaultOptions();
  const Bytes built = Store(setup);
  EXPECT_EQ(Store(loaded), built);
  TCAnalysisSetup reloaded;
  EXPECT_EQ(Load(reloaded, built), 0u);
  EXPECT_EQ(Store(reloaded), built);
}

// The netlist path and the parameter text share one string, each slot closed by LF, and the
// library and include lists follow it.
TEST(AnalysisSetupTest, PathsTextsAndListsFollowTheReRunRecord) {
  TCAnalysisSetup setup;
  setup.SchematicPath = "/w/amp.qvs";
  setup.NetlistFilePath = "/w/amp.cir";
  setup.Parameters.items = {Number("R1", 1000.0)};
  // The empty name is deliberate: it counts as an entry and has to survive the round trip.
  setup.LibraryFiles = {"a.lib", ""};
  setup.IncludeFiles = {"/w/ampInc.lib", "/w/ampModels.lib"};
  const Bytes bytes = Store(setup);
  EXPECT_EQ(bytes, SetupBytes("/w/amp.qvs", "/w/amp.cir\nR1=1K \n\n", {"a.lib", ""},
                              {"/w/ampInc.lib", "/w/ampModels.lib"}));
  // Store wrote this text from Parameters: the number 1000 became 1K, and a space follows each
  // assignment.
  EXPECT_EQ(setup.ParameterText, "R1=1K ");

  TCAnalysisSetup loaded;
  EXPECT_EQ(Load(loaded, bytes), 0u);
  EXPECT_EQ(loaded.SchematicPath, "/w/amp.qvs");
  EXPECT_EQ(loaded.NetlistFilePath, "/w/amp.cir");
  EXPECT_EQ(loaded.LibraryFiles, setup.LibraryFiles);
  EXPECT_EQ(loaded.IncludeFiles, setup.IncludeFiles);
  EXPECT_EQ(loaded.ParameterText, "R1=1K ");
  // Loading fills the run copy of the text and of the list too, so a parameter run starts from the
  // stored values.
  EXPECT_EQ(loaded.RunParameterText, "R1=1K ");
  ASSERT_EQ(loaded.Parameters.items.size(), 1u);
  EXPECT_EQ(loaded.Parameters.items[0].name, "R1");
  EXPECT_EQ(loaded.Parameters.items[0].value, 1000.0);
  EXPECT_EQ(loaded.RunParameters, loaded.Parameters);
}

TEST(AnalysisSetupTest, ExtraTextsSplitIntoExactlyThreeSlots) {
  struct Case {
    std::string stored;
    std::vector<std::string> slots;
  };
  // Missing slots are filled with empty texts and surplus ones dropped: "a\nb" gives a, b and an
  // empty slot, while "a\nb\nc\nd\n" loses d. Spaces within a slot are kept, as in "R1=1k ".
  const std::vector<Case> cases = {
      {"p\nR1=1k \n\n", {"p", "R1=1k ", ""}},
      {"", {"", "", ""}},
      {"only", {"only", "", ""}},
      {"a\nb", {"a", "b", ""}},
      {"a\nb\nc\nd\n", {"a", "b", "c"}},
      {"\n\n\n\n\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    TCAnalysisSetup setup;
    EXPECT_EQ(Load(setup, SetupBytes("", c.stored)), 0u) << c.stored;
    EXPECT_EQ(setup.ExtraTexts.lines, c.slots) << c.stored;
    // The first two slots are also handed to their own fields, the netlist path and the parameter
    // text.
    EXPECT_EQ(setup.NetlistFilePath, c.slots[0]);
    EXPECT_EQ(setup.ParameterText, c.slots[1]);
  }
  // Stored back, the first case is written as it was read.
  TCAnalysisSetup setup;
  // ParameterText is not set here, because Store derives it from the list; that is why the suffix
  // comes back as a capital K.
  setup.NetlistFilePath = "p";
  setup.Parameters.items = {Number("R1", 1000.0)};
  const Bytes bytes = Store(setup);
  TCAnalysisSetup reloaded;
  Load(reloaded, bytes);
  EXPECT_EQ(reloaded.ExtraTexts.lines, (std::vector<std::string>{"p", "R1=1K ", ""}));
}

// An empty second slot does not mean "no parameters": the list already in the setup stays and is
// copied to the run list. A text with content replaces the list.
TEST(AnalysisSetupTest, EmptyParameterTextKeepsTheParameters) {
  TCAnalysisSetup setup;
  setup.Parameters.items = {Number("A", 2.0)};
  EXPECT_EQ(Load(setup, SetupBytes("", "x\n\n")), 0u);
  ASSERT_EQ(setup.Parameters.items.size(), 1u);
  EXPECT_EQ(setup.Parameters.items[0].name, "A");
  EXPECT_EQ(setup.RunParameters, setup.Parameters);

  // A is gone afterwards, although B refers to it. Loading keeps the braces and does not evaluate
  // them, whereas the plain 3m is turned into the number 0.003.
  Load(setup, SetupBytes("", "x\nB={2*A} C=3m \n"));
  ASSERT_EQ(setup.Parameters.items.size(), 2u);
  EXPECT_TRUE(setup.Parameters.items[0].isText);
  EXPECT_EQ(setup.Parameters.items[0].textValue, "{2*A}");
  EXPECT_DOUBLE_EQ(setup.Parameters.items[1].value, 0.003);
}

// The collated plot has no fields of its own in the parametric block. Storing the setup places its
// six texts in re-run slots 12 to 17 and its switch in value 41, and loading brings them back.
TEST(AnalysisSetupTest, CollatedPlotTravelsInTheSpareSlots) {
  TCAnalysisSetup setup;
  setup.Parametric.CollatedSignal = "v(out)";
  setup.Parametric.CollatedDCValue = "1";
  setup.Parametric.CollatedACFrequency = "1k";
  setup.Parametric.CollatedNoiseFrequency = "10k";
  setup.Parametric.CollatedDistortionPoint = "2";
  setup.Parametric.CollatedTime = "1m";
  setup.Parametric.CollatedEnable = 1;
  const Bytes bytes = Store(setup);
  const std::vector<std::string>& texts = setup.ReRun.Reserved.Texts;
  EXPECT_EQ(texts[12], "v(out)");
  EXPECT_EQ(texts[13], "1");
  EXPECT_EQ(texts[14], "1k");
  EXPECT_EQ(texts[15], "10k");
  EXPECT_EQ(texts[16], "2");
  EXPECT_EQ(texts[17], "1m");
  EXPECT_EQ(setup.ReRun.Reserved.Values[41], 1.0f);

  TCAnalysisSetup loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Parametric.CollatedSignal, "v(out)");
  EXPECT_EQ(loaded.Parametric.CollatedDCValue, "1");
  EXPECT_EQ(loaded.Parametric.CollatedACFrequency, "1k");
  EXPECT_EQ(loaded.Parametric.CollatedNoiseFrequency, "10k");
  EXPECT_EQ(loaded.Parametric.CollatedDistortionPoint, "2");
  EXPECT_EQ(loaded.Parametric.CollatedTime, "1m");
  EXPECT_EQ(loaded.Parametric.CollatedEnable, 1);


  // Leaves slots 0 to 16, so the time in slot 17 has no place. Storing refuses with an exception
  // instead of writing past the end or losing the text.
  setup.ReRun.Reserved.Texts.resize(17);
  EXPECT_THROW(Store(setup), std::invalid_argument);
}

// The collated plot's switch travels as a float: one that is not a number
// or lies beyond an int, as a damaged file may hold, reads as off instead
// of an undefined conversion.
TEST(AnalysisSetupTest, DamagedCollatedSwitchReadsAsOff) {
  // Gives the float's bytes in the machine's own order. The archive stores the low byte first, so
  // the search below relies on a little-endian machine.
  auto floatBytes = [](float value) {
    Bytes out(sizeof value);
    std::memcpy(out.data(), &value, sizeof value);
    return out;
  };
  for (const float damaged : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e20f}) {
    SCOPED_TRACE(damaged);
    TCAnalysisSetup setup;
    setup.Parametric.CollatedEnable = 1;
    // Distinct neighbours find the switch's four bytes in the stream.
    setup.ReRun.Reserved.Values[40] = 1234.5f;
    setup.ReRun.Reserved.Values[42] = 6789.25f;
    Bytes bytes = Store(setup);
    Bytes pattern = floatBytes(1234.5f);
    Append(pattern, floatBytes(1.0f));
    Append(pattern, floatBytes(6789.25f));
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(at, bytes.end());
    const Bytes replacement = floatBytes(damaged);
    // Skips the four bytes of the 1234.5 neighbour, so that just the switch is overwritten and the
    // stream keeps its length.
    std::copy(replacement.begin(), replacement.end(), at + 4);

    TCAnalysisSetup loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.Parametric.CollatedEnable, 0);
  }
}

// A bad start marker ends the load before any record is read: the user sees one message, the
// caller gets an exception and the setup is unchanged.
TEST(AnalysisSetupTest, WrongStartMarkerSaysInvalidFileAndRaises) {
  vel::testing::ScriptedUiServices ui;
  TCAnalysisSetup setup;
  setup.SchematicPath = "kept";
  Bytes bytes = SetupBytes("other", "");
  // Flips the lowest bit of the first byte, which turns 12345678 into 12345679.
  bytes[0] ^= 1;
  vel::MemoryStream stream(bytes);
  // The archive is built by hand because its remaining byte count is needed after the exception.
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  EXPECT_THROW(setup.Serialize(ar), vel::ArchiveException);
  EXPECT_EQ(ar.BytesLeft(), bytes.size() - 4) << "only the marker was read";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Invalid file");
  EXPECT_EQ(ui.messages[0].buttons, vel::MessageButtons::Ok);
  EXPECT_EQ(setup.SchematicPath, "kept");
}

// By the time the end marker is compared the whole setup has been read, so a wrong one, here 7,
// brings up the message but no exception, and the loaded values stay.
TEST(AnalysisSetupTest, WrongEndMarkerSaysInvalidFileAndKeepsWhatWasRead) {
  vel::testing::ScriptedUiServices ui;
  TCAnalysisSetup setup;
  EXPECT_EQ(Load(setup, SetupBytes("read", "", {}, {}, 7)), 0u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Invalid file");
  EXPECT_EQ(setup.SchematicPath, "read");
}

// A load that fails part way must leave no mixture of old and new. The stored form taken
// beforehand serves as a snapshot, and each damaged file is loaded into the same setup, so a
// leftover from one would also upset the next.
TEST(AnalysisSetupTest, DamagedSetupLeavesTheSetupAsItWas) {
  TCAnalysisSetup setup;
  setup.SchematicPath = "before";
  setup.AC.Sweep.Start = 3.0;
  setup.Parameters.items = {Number("K", 1.0)};
  setup.OutputSelect.Selected = {"v(1)"};
  const Bytes before = Store(setup);

  const Bytes good = SetupBytes("after", "n\nK=2 \n", {"x.lib"});
  std::vector<Bytes> damaged;
  // The cuts leave the start marker alone, end inside the DC block after a complete AC block (45
  // bytes with the marker, DC up to 125), end halfway, and end two bytes into the include count.
  for (size_t cut : {size_t(4), size_t(100), good.size() / 2, good.size() - 6}) {
    damaged.emplace_back(good.begin(), good.begin() + long(cut));
  }
  Bytes hugeCount = good;
  // The library file count (after the path and the texts) claims a billion.
  const size_t countOffset = good.size() - 4 - 4 - 6 - 4;
  // The count's highest byte comes last, so 1 becomes 0x40000001, or 1,073,741,825. The load has
  // to fail as a damaged archive and not by trying to provide room for that many names.
  hugeCount[countOffset + 3] = 0x40;
  damaged.push_back(hugeCount);
  for (const Bytes& bytes : damaged) {
    EXPECT_THROW(Load(setup, bytes), vel::ArchiveException) << bytes.size();
    EXPECT_EQ(Store(setup), before) << bytes.size();
    // The selection points into its own setup, and a failed load must not leave it aimed at some
    // temporary list.
    EXPECT_EQ(setup.ParameterSelect.ParameterSet, &setup.Parameters);
  }
}

// ParameterSelect holds a pointer to the Parameters of the setup it is part of. Copied as it is,
// it would tie the target to the source's list and dangle once the source is gone.
TEST(AnalysisSetupTest, CopyRepointsTheParameterSelection) {
  TCAnalysisSetup source;
  source.Parameters.items = {Number("R", 5.0)};
  source.SchematicPath = "s";
  source.LibraryFiles = {"a", "b"};
  source.UseRunParameters = 1;
  source.Document = reinterpret_cast<TCVelmoranthDoc*>(&source);  // only compared
  source.Reserved1.Texts = {"r1"};
  source.Parametric.Entries.resize(2);
  TCAnalysisSetup target;
  // The source has no include files, so these three must disappear: Copy replaces lists and does
  // not add to them.
  target.IncludeFiles = {"x", "y", "z"};
  target.Copy(source);
  EXPECT_EQ(target.ParameterSelect.ParameterSet, &target.Parameters);
  EXPECT_EQ(target.ParameterSelect.ComponentName, "SchParams");
  EXPECT_EQ(target.Parameters, source.Parameters);
  EXPECT_EQ(target.LibraryFiles, source.LibraryFiles);
  EXPECT_TRUE(target.IncludeFiles.empty());
  // The run switch and the document pointer are not part of the file, so the comparison of stored
  // forms at the end could not reveal a missed copy.
  EXPECT_EQ(target.UseRunParameters, 1);
  EXPECT_EQ(target.Document, source.Document);
  EXPECT_EQ(target.Reserved1.Texts, source.Reserved1.Texts);
  EXPECT_EQ(target.Parametric.Entries.size(), 2u);
  EXPECT_EQ(Store(target), Store(source));
}

// In contrast to Copy, this carries over how analyses are run but not what refers to one drawing:
// sources, nodes, selected signals, paths and parameters stay the target's own.
TEST(AnalysisSetupTest, AnalysisSettingsCopyLeavesWhatNamesOneSchematic) {
  TCAnalysisSetup source;
  source.AC.Sweep.Stop = 1e6;
  source.DC.Sweep1.Enabled = 1;
  source.DC.Source1 = "V1";
  source.Noise.Enabled = 1;
  source.Noise.OutputNode = "out";
  source.Transient.MaxStep = 1e-3;
  source.Transient.Text1 = "t";
  source.Temperature.Sweep.Enabled = 1;
  source.Distortion.FrequencyFactor = 0.5;
  source.SpiceOptions.BuildDefaultOptions();
  source.ReRun.Mode = 1;
  source.OutputSelect.TextOutput = 1;
  source.OutputSelect.Selected = {"v(out)"};
  source.Statistics.Value = 4;
  source.Parametric.Sweep.Enabled = 1;
  source.SpiceNodes.Entries.resize(1);
  source.SchematicPath = "s";
  source.Parameters.items = {Number("R", 5.0)};
  TCAnalysisSetup target;
  target.CopyAnalysisSettings(source);
  EXPECT_EQ(target.AC, source.AC);
  EXPECT_EQ(target.DC.Sweep1.Enabled, 1);
  EXPECT_EQ(target.DC.Source1, "");
  EXPECT_EQ(target.Noise.Enabled, 1);
  EXPECT_EQ(target.Noise.OutputNode, "???");
  EXPECT_EQ(target.Transient.MaxStep, 1e-3);
  EXPECT_EQ(target.Transient.Text1, "");
  EXPECT_EQ(target.Temperature, source.Temperature);
  EXPECT_EQ(target.Distortion, source.Distortion);
  EXPECT_EQ(target.SpiceOptions, source.SpiceOptions);
  EXPECT_EQ(target.ReRun.Mode, 1);
  // One record is split here: the text output switch is taken over, the list of selected signals
  // is not.
  EXPECT_EQ(target.OutputSelect.TextOutput, 1);
  EXPECT_TRUE(target.OutputSelect.Selected.empty());
  EXPECT_EQ(target.Statistics.Value, 4);
  // The parametric record is left out altogether, down to its enabled switch.
  EXPECT_EQ(target.Parametric.Sweep.Enabled, 0);
  EXPECT_TRUE(target.SpiceNodes.Entries.empty());
  EXPECT_EQ(target.SchematicPath, "");
  EXPECT_TRUE(target.Parameters.items.empty());
}

TEST(AnalysisSetupTest, EvaluateValue) {
  // Variables live in the evaluator and not in the setup, so an R1 left by another test could
  // change the results below.
  ClearVariables();
  TCAnalysisSetup setup;
  EXPECT_EQ(setup.EvaluateValue(""), 0.0);
  // The suffix may stand in place of the decimal point: 4k7 is 4.7 times 1000.
  EXPECT_EQ(setup.EvaluateValue("4k7"), 4700.0);
  EXPECT_EQ(setup.EvaluateValue("2Meg"), 2e6);
  setup.Parameters.items = {Number("R1", 1000.0)};
  // Filling the list is not enough. While ParameterText is empty the list is not consulted, R1 is
  // unknown and the result is 0.
  EXPECT_EQ(setup.EvaluateValue("{2*R1}"), 0.0) << "no parameter text yet";
  setup.ParameterText = setup.Parameters.GetAssignmentText();
  EXPECT_DOUBLE_EQ(setup.EvaluateValue("{2*R1}"), 2000.0);

  // Expressions of the list are evaluated over its numbers first.
  setup.Parameters.items.push_back(Expression("R2", "{R1*3}"));
  // R2 is 3 * 1000 = 3000, and adding R1 gives 4000. ParameterText still names R1 alone, so the
  // values come from the list and not from that text.
  EXPECT_DOUBLE_EQ(setup.EvaluateValue("{R2+R1}"), 4000.0);
  EXPECT_TRUE(setup.Parameters.items[1].isText) << "the setup's list is left alone";

  // During a parameter run the run copy counts.
  setup.RunParameterText = setup.ParameterText;
  // The run list is still empty here. The call fills it from Parameters before it sets item 0, and
  // leaves the setup's own 1000 untouched.
  setup.SetRunParameterValue(0, 10.0);
  EXPECT_EQ(setup.RunParameters.items[0].value, 10.0);
  EXPECT_EQ(setup.Parameters.items[0].value, 1000.0);
  // Switches the lookup to the run list, where 2 * 10 gives 20; switching back restores 2000
  // without further steps.
  setup.UseRunParameters = 1;
  EXPECT_DOUBLE_EQ(setup.EvaluateValue("{2*R1}"), 20.0);
  setup.UseRunParameters = 0;
  EXPECT_DOUBLE_EQ(setup.EvaluateValue("{2*R1}"), 2000.0);
  ClearVariables();
}

// Setting a run value turns an expression into a plain number, because the swept value has to win
// over the formula. An index past the end is ignored, while a negative one throws.
TEST(AnalysisSetupTest, SetRunParameterValueRanges) {
  TCAnalysisSetup setup;
  setup.Parameters.items = {Number("A", 1.0), Expression("B", "{A}")};
  setup.SetRunParameterValue(1, 7.0);
  ASSERT_EQ(setup.RunParameters.items.size(), 2u);
  EXPECT_FALSE(setup.RunParameters.items[1].isText);
  EXPECT_EQ(setup.RunParameters.items[1].value, 7.0);
  const TCSpiceParameters run = setup.RunParameters;
  setup.SetRunParameterValue(2, 9.0);
  EXPECT_EQ(setup.RunParameters, run) << "an index past the end does nothing";
  EXPECT_THROW(setup.SetRunParameterValue(-1, 0.0), std::invalid_argument);
}

TEST(AnalysisSetupTest, BuildParameterAssignmentsEvaluatesExpressions) {
  ClearVariables();
  TCSpiceParameters set;
  set.items = {Number("A", 2.0), Expression("B", "{A*5}")};
  // B is evaluated with A = 2 to 10. The format is fixed at six decimals and a three-digit
  // exponent, unlike the short 1K form of the stored parameter text.
  EXPECT_EQ(BuildParameterAssignments(set), "A=2.000000e+000 B=1.000000e+001 ");
  EXPECT_TRUE(set.items[1].isText);
  ClearVariables();
}

// Names are compared without regard to case against both the node and the device lists. Entries
// that remain keep their own spelling, order and repetitions, so "out" and "OUT" both stay.
TEST(AnalysisSetupTest, PruneOutputSelectionKeepsKnownNamesInAnyCase) {
  TCAnalysisSetup setup;
  setup.SpiceNodes.Entries = {Output("v(Out)", "Out", 0)};
  setup.DeviceOutputs.Entries = {Output("i(R1)", "i(R1)", 0)};
  setup.OutputSelect.Selected = {"out", "gone", "I(r1)", "GONE", "OUT", "x"};
  setup.PruneOutputSelection();
  EXPECT_EQ(setup.OutputSelect.Selected, (std::vector<std::string>{"out", "I(r1)", "OUT"}));
  EXPECT_EQ(setup.FindSpiceNode("OUT"), 0);
  EXPECT_EQ(setup.FindDeviceOutput("i(r1)"), 0);
  // Each lookup searches its own list and answers -1 for no match; v(out) is a node's text and no
  // device output.
  EXPECT_EQ(setup.FindDeviceOutput("v(out)"), -1);
}

// Pins both layouts. AC starts out enabled, whereas the two DC sweeps do not, and the DC block
// ends in a word that packs two switches.
TEST(SweepSetupDataTest, AcAndDcBlocks) {
  TCACSetupData ac;
  EXPECT_EQ(Store(ac), ByteBuilder()
                           .F64(10)
                           .F64(100000000.0)
                           .F64(50)
                           .U8(2)
                           .U8(2)
                           .I16(0)
                           .I32(1)
                           .Str("")
                           .I32(0)
                           .I32(0)
                           .bytes());
  TCDCSetupData dc;
  dc.Source1 = "V1";
  dc.OperatingPoint = 0;
  dc.ShowDeviceOperatingPoints = 1;
  ByteBuilder sweep;
  sweep.F64(0).F64(5).F64(0.01).U8(1).U8(2).I16(0).I32(0).Str("");
  Bytes expected = sweep.bytes();
  Append(expected, sweep.bytes());
  // The last word is 2 because bit 0 is OperatingPoint, here off, and bit 1 is
  // ShowDeviceOperatingPoints, here on.
  Append(expected, ByteBuilder().Str("V1").Str("").I32(0).I32(0).I32(2).bytes());
  EXPECT_EQ(Store(dc), expected);
  TCDCSetupData loaded;
  EXPECT_EQ(Load(loaded, expected), 0u);
  EXPECT_EQ(loaded.OperatingPoint, 0);
  EXPECT_EQ(loaded.ShowDeviceOperatingPoints, 1);
  EXPECT_EQ(loaded, dc);

  // Other bits are ignored.
  expected[expected.size() - 4] = 0xFD;
  Load(loaded, expected);
  EXPECT_EQ(loaded.OperatingPoint, 1);
  EXPECT_EQ(loaded.ShowDeviceOperatingPoints, 0);

  TCDCSetupData target;
  // Set beforehand to show that CopySettings keeps an existing source name and does not clear it.
  target.Source2 = "I9";
  target.CopySettings(dc);
  EXPECT_EQ(target.Source1, "");
  EXPECT_EQ(target.Source2, "I9");
  EXPECT_EQ(target.ShowDeviceOperatingPoints, 1);
}

TEST(ParametricSetupTest, EntryBlockWithAndWithoutItsSweep) {
  TCSelectParameter entry;
  // Storing ignores this 0: it writes version 2, which announces the sweep that follows, and
  // updates the field to match.
  entry.Version = 0;
  entry.ParameterIndex = 3;
  entry.ParameterName = "BF";
  entry.ComponentName = "Q1";
  ByteBuilder head;
  head.I32(3).Str("BF").Str("Q1").I32(2);
  Bytes expected = head.bytes();
  Append(expected, Store(entry.Sweep));
  EXPECT_EQ(Store(entry), expected);
  EXPECT_EQ(entry.Version, 2) << "storing sets the version";

  // The 77 stands for whatever comes next in a file. With version 0 it must remain unread, and the
  // sweep keeps the start value of 9 set below.
  const Bytes older = ByteBuilder().I32(1).Str("W").Str("M1").I32(0).I32(77).bytes();
  TCSelectParameter loaded;
  loaded.Sweep.Start = 9.0;
  EXPECT_EQ(Load(loaded, older), 4u) << "no sweep after version 0";
  EXPECT_EQ(loaded.Version, 0);
  EXPECT_EQ(loaded.Sweep.Start, 9.0);
}

TEST(ParametricSetupTest, BlockAndQueries) {
  TCParametricSetupData parametric;
  // With no entries the queries answer neutral values, -1 for an index, 0 for a count or value and
  // an empty name, so callers need no check of their own.
  EXPECT_EQ(parametric.Sweep.SweepTarget, 5);
  EXPECT_EQ(parametric.FindFirstEnabled(), -1);
  EXPECT_FALSE(parametric.EnabledAreDevices());
  EXPECT_EQ(parametric.FirstSweepValue(), 0.0);
  EXPECT_EQ(parametric.CountSweepPoints(), 0);
  EXPECT_EQ(parametric.GetSweepParameterIndex(), -1);
  EXPECT_EQ(parametric.GetSweepParameterName(), "");

  parametric.Entries.resize(3);
  parametric.Entries[0].ComponentName = "SchParams";
  parametric.Entries[1].ComponentName = "r5";
  parametric.Entries[1].ParameterName = "R";
  parametric.Entries[1].ParameterIndex = 4;
  // A linear sweep from 1 to 3 in steps of 1 has the three points 1, 2 and 3. As the one enabled
  // entry it supplies the answers of the queries below.
  parametric.Entries[1].Sweep = {1, 3, 1, TCSweepData::kLinear, 1};
  parametric.Entries[2].ComponentName = "Q1";
  EXPECT_EQ(parametric.FindFirstEnabled(), 1);
  EXPECT_TRUE(parametric.EnabledAreDevices());
  // The argument is matched with the entry's component name, r5, and not with its parameter name,
  // R.
  EXPECT_TRUE(parametric.IsSweptParameter("r5"));
  EXPECT_FALSE(parametric.IsSweptParameter("R5")) << "case counts";
  EXPECT_EQ(parametric.CountSweepPoints(), 3);
  // FirstSweepValue starts the iteration that NextSweepValue continues, so the order of the two
  // calls matters.
  EXPECT_EQ(parametric.FirstSweepValue(), 1.0);
  EXPECT_EQ(parametric.NextSweepValue(), 2.0);
  EXPECT_EQ(parametric.GetSweepParameterName(), "R");
  EXPECT_EQ(parametric.GetSweepParameterIndex(), 4);

  parametric.Entries[2].Sweep.Enabled = 1;
  // Entry 0 belongs to SchParams, the schematic's own parameters, so the enabled entries no longer
  // count as devices. DisableSchematicParameters switches it off again and entry 1 is first once
  // more.
  parametric.Entries[0].Sweep.Enabled = 1;
  EXPECT_EQ(parametric.CountEnabled(), 3);
  EXPECT_FALSE(parametric.EnabledAreDevices());
  parametric.DisableSchematicParameters();
  EXPECT_EQ(parametric.FindFirstEnabled(), 1);

  parametric.SelectedIndex = 1;
  parametric.ComponentName = "r5";
  parametric.ReRunFileName = "a.rrn";
  parametric.ModelName = "not stored";
  parametric.CollatedSignal = "not stored here";
  Bytes expected = Store(parametric.Sweep);
  // After the record's own sweep come the selected index, the component name, the re-run file name
  // and the entry count. ModelName and the collated signal have no place here and load as empty.
  Append(expected, ByteBuilder().I32(1).Str("r5").Str("a.rrn").I32(3).bytes());
  for (TCSelectParameter& entry : parametric.Entries) Append(expected, Store(entry));
  EXPECT_EQ(Store(parametric), expected);
  TCParametricSetupData loaded;
  EXPECT_EQ(Load(loaded, expected), 0u);
  EXPECT_EQ(Store(loaded), expected) << "entries come back (the iteration index aside)";
  EXPECT_EQ(loaded.ModelName, "");
  EXPECT_EQ(loaded.CollatedSignal, "");

  parametric.DisableAll();
  EXPECT_EQ(parametric.CountEnabled(), 0);
}

TEST(SpiceNodeListTest, BlockAndDamagedCount) {
  TCSpiceNodeList list;
  list.Entries = {Output("v(1)", "1", 2)};
  // Each entry is stored as text, name and type, after the count.
  const Bytes stored = ByteBuilder().I32(1).Str("v(1)").Str("1").I32(2).bytes();
  EXPECT_EQ(Store(list), stored);
  TCSpiceNodeList loaded;
  EXPECT_EQ(Load(loaded, stored), 0u);
  EXPECT_EQ(loaded, list);
  // The count promises three entries but the bytes hold one. The exception must leave the list
  // loaded before intact, including that one readable entry.
  EXPECT_THROW(Load(loaded, ByteBuilder().I32(3).Str("v(1)").Str("1").I32(2).bytes()),
               vel::ArchiveException);
  EXPECT_EQ(loaded, list);
}

}  // namespace
