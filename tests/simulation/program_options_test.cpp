/*
 * Pins down the byte layout of the program options record and of the general and engine blocks
 * inside it. Records are stored and compared with bytes built by hand, and such bytes are loaded
 * back and checked field by field. The two default block builders serve both the tests of the
 * single blocks and the test of the whole record, so a changed default or file place has to be
 * changed there too. The last test covers failure: a load that runs out of bytes must not alter
 * the target.
 */
#include "simulation/records/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// The general block of a new record, from the file order of its ints.
Bytes DefaultGeneralBlock() {
  // The ints go out in three rows of ten, and each row's values pair up with the names above it in
  // order. In the second row the seventh value is FlatNetlist = 1, which is why later tests set it
  // to 0 to get a record that differs from the default.
  ByteBuilder b;
  b.I32(0).I32(0);  // empty spare block
  // SaveWorkspaceOnExit .. AutoDisplayGraphs
  for (int32_t v : {1, 1, 0, 0, 0, 1, 1, 1, 1, 1}) b.I32(v);
  // GroundFloatingAnalogInputs/Outputs, TieFloatingDigitalInputs,
  // LoadLastOutputData, SpareG, SpareH, FlatNetlist, InterpolatedPoints,
  // AddSubcktCurrentSources, AlwaysUseGraphDefaults
  for (int32_t v : {1, 1, 0, 1, 0, 0, 1, 0, 1, 0}) b.I32(v);
  // X2CursorMode, AutoUpdateMathData, CheckSources, FlattenNestedSubckts,
  // LockGraphSize, SpareB..SpareF
  for (int32_t v : {0, 0, 1, 1, 1, 0, 0, 0, 0, 0}) b.I32(v);
  // The empty text still takes one byte, the final 1 in the size check of
  // GeneralBlockIsThirtyIntsInFileOrder.
  b.Str("");
  return b.bytes();
}

// After the two empty list counts come three flags that default to 1, the engine path and the
// command line as empty texts, then BeepWhenFinished = 1 and the two display flags at 0.
Bytes DefaultEngineBlock() {
  return ByteBuilder().I32(0).I32(0).I32(1).I32(1).I32(1).Str("").Str("").I32(1).I32(0).I32(0).bytes();
}

TEST(ProgramOptionsTest, GeneralBlockIsThirtyIntsInFileOrder) {
  TCProgramOptionsGeneral general;
  const Bytes bytes = Store(general);
  EXPECT_EQ(bytes, DefaultGeneralBlock());
  // Two list counts take 8 bytes, thirty ints of four bytes take 120 and the empty text takes 1,
  // together 129.
  EXPECT_EQ(bytes.size(), 8u + 120u + 1u);
}

// Each int gets the number of its place in the file, so a swapped pair
// shows as two numbers out of order.
TEST(ProgramOptionsTest, GeneralFieldsComeFromTheirPlaces) {
  ByteBuilder b;
  b.I32(0).I32(0);
  for (int32_t i = 0; i < 30; ++i) b.I32(100 + i);
  b.Str("spare");
  TCProgramOptionsGeneral g;
  EXPECT_EQ(Load(g, b.bytes()), 0u);
  const std::vector<int32_t> inDeclarationOrder = {
      g.SaveWorkspaceOnExit,  g.LoadLastWorkspace,           g.PromptSaveModels,
      g.PromptSaveSymbols,    g.PromptSaveCircuits,          g.SpareA,
      g.SaveModelsOnExit,     g.SaveSymbolsOnExit,           g.SaveCircuitsOnExit,
      g.AutoDisplayGraphs,    g.GroundFloatingAnalogInputs,  g.GroundFloatingAnalogOutputs,
      g.TieFloatingDigitalInputs, g.AlwaysUseGraphDefaults,  g.X2CursorMode,
      g.AutoUpdateMathData,   g.CheckSources,                g.SpareB,
      g.SpareC,               g.SpareD,                      g.SpareE,
      g.SpareF,               g.LoadLastOutputData,          g.SpareG,
      g.SpareH,               g.FlatNetlist,                 g.InterpolatedPoints,
      g.AddSubcktCurrentSources, g.FlattenNestedSubckts,     g.LockGraphSize};
  // Entry n is the file number expected in the nth declared field. AlwaysUseGraphDefaults is
  // declared fourteenth but stored as number 119, and LoadLastOutputData is declared twenty-third
  // but stored as 113. Reordering the declarations must not move anything in the file.
  const std::vector<int32_t> filePlaces = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                                           110, 111, 112, 119, 120, 121, 122, 125, 126, 127,
                                           128, 129, 113, 114, 115, 116, 117, 118, 123, 124};
  EXPECT_EQ(inDeclarationOrder, filePlaces);
  EXPECT_EQ(g.SpareText, "spare");
  EXPECT_EQ(Store(g), b.bytes());
}

TEST(ProgramOptionsTest, EngineBlockOrder) {
  TCSpiceEngineOptions engine;
  EXPECT_EQ(Store(engine), DefaultEngineBlock());
  EXPECT_TRUE(engine.EnginePath.empty());
  // Each flag is the opposite of its default, so a field that the load missed would keep the old
  // value and fail below.
  const Bytes stored = ByteBuilder()
                           .I32(0)
                           .I32(0)
                           .I32(0)  // Spice3Compatible
                           .I32(0)  // UseDefaultCommandLine
                           .I32(0)  // RunMinimised
                           .Str("/opt/xspice")
                           .Str("-b x")
                           .I32(0)  // BeepWhenFinished
                           .I32(1)  // ShowLoadingMeter
                           .I32(1)  // ShowStatusWindow
                           .bytes();
  EXPECT_EQ(Load(engine, stored), 0u);
  EXPECT_EQ(engine.Spice3Compatible, 0);
  EXPECT_EQ(engine.UseDefaultCommandLine, 0);
  EXPECT_EQ(engine.RunMinimised, 0);
  EXPECT_EQ(engine.EnginePath, "/opt/xspice");
  EXPECT_EQ(engine.CommandLine, "-b x");
  EXPECT_EQ(engine.BeepWhenFinished, 0);
  EXPECT_EQ(engine.ShowLoadingMeter, 1);
  EXPECT_EQ(engine.ShowStatusWindow, 1);
  EXPECT_EQ(Store(engine), stored);
}

// The record opens with its own pair of list counts, and each block then brings another pair. The
// general block is followed directly by the engine block, with no count or padding between them.
TEST(ProgramOptionsTest, WholeRecordHasNothingBetweenGeneralAndEngine) {
  TCProgramOptions options;
  Bytes expected = ByteBuilder().I32(0).I32(0).bytes();
  const Bytes general = DefaultGeneralBlock();
  const Bytes engine = DefaultEngineBlock();
  expected.insert(expected.end(), general.begin(), general.end());
  expected.insert(expected.end(), engine.begin(), engine.end());
  EXPECT_EQ(Store(options), expected);

  // One change in each of the three parts, the general block, the engine block and the record's
  // own spare list, shows that loading and copying reach all of them.
  options.General.FlatNetlist = 0;
  options.Engine.EnginePath = "/x";
  options.Reserved.Values = {1.5f};
  TCProgramOptions loaded;
  EXPECT_EQ(Load(loaded, Store(options)), 0u);
  EXPECT_EQ(loaded, options);
  TCProgramOptions copy;
  copy.Copy(options);
  EXPECT_EQ(copy, options);
}

TEST(ProgramOptionsTest, ShortRecordLeavesTheOptionsAsTheyWere) {
  TCProgramOptions options;
  // Both values differ from those in the written record, where the path is "/after" and
  // FlatNetlist is 1, so even a partly applied load would be visible.
  options.Engine.EnginePath = "/before";
  options.General.FlatNetlist = 0;
  const TCProgramOptions before = options;
  TCProgramOptions written;
  written.Engine.EnginePath = "/after";
  const Bytes bytes = Store(written);
  // The cuts fall inside the first count, among the general ints and in the last int of the engine
  // block. At the last cut the general block and the engine path have already been read, so the
  // load can't assign fields to the target until the whole record has arrived.
  for (size_t cut : {size_t(3), size_t(60), bytes.size() - 1}) {
    EXPECT_THROW(Load(options, Bytes(bytes.begin(), bytes.begin() + long(cut))),
                 vel::ArchiveException)
        << cut;
    // The same object goes through all three failed loads, so it has to be intact after each one.
    EXPECT_EQ(options, before) << cut;
  }
}

}  // namespace
