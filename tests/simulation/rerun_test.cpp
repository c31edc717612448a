/*
 * Pins the byte layout of three saved records and the rules their fields follow. Helpers build the
 * expected bytes by hand in file order (spare slots, doubles, mode word, groups, texts); these are
 * compared with what Store writes or given to Load, so a changed order or width fails even where
 * writing and reading still agree with each other. Other tests set flags or spare slots on a new
 * re-run record and check what is derived from them, such as the corner run count and the
 * converter names. Each test makes its own records, so none depends on another.
 */
#include "simulation/records/rerun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulation/records/output_select_data.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

const char* const kPrefixes[18] = {"N", "P", "nM", "pM", "QRC", "RLC", "G", "X", "T",
                                   "",  "",  "",   "",   "",    "",    "",  "",  ""};

// The spare slots of a new record, written out by hand from their table.
void AppendDefaultSpares(ByteBuilder& b) {
  // Each array is written with its count in front, 43 floats and then 21 texts. Later tests
  // address the slots by number: text 11, 5V, is the voltage the converter names are made of.
  std::vector<float> values(43, 0.0f);
  values[1] = -180;
  values[4] = 1;
  values[5] = 1;
  values[6] = 2;
  values[26] = 1;
  values[33] = 3;
  values[34] = 5e-12f;
  values[35] = 100;
  values[37] = 1e-9f;
  b.I32(43);
  for (float v : values) b.F32(v);
  b.I32(21);
  for (int i = 0; i < 21; ++i) {
    if (i == 4 || i == 8 || i == 10) {
      b.Str("Single Run");
    } else if (i == 11) {
      b.Str("5V");
    } else if (i >= 12 && i <= 17) {
      b.Str("None");
    } else {
      b.Str("");
    }
  }
}

void AppendDefaultDoubles(ByteBuilder& b) {
  // Thirteen doubles with no count in front, unlike the arrays around them: a reader has to know
  // the number, and a fourteenth would shift the mode word and what follows it.
  for (double v : {27.0, -40.0, 125.0, 5.0, 5.0, 5.0, 100.0, 1.0, 10.0, 8.0, 1.0, 5.0, 1.0}) {
    b.F64(v);
  }
}

void AppendGroup(ByteBuilder& b, int32_t strong, int32_t nominal, int32_t weak,
                 const char* prefix) {
  // A group is five 32-bit words and a prefix. The model type is not among them, so a file cannot
  // bring it back.
  b.I32(0).I32(0).I32(strong).I32(nominal).I32(weak).Str(prefix);
}

// A re-run block with `groups` groups (prefix "Z" each) and `texts` texts.
Bytes ReRunBlock(int groups, int texts, int32_t modeWord = 0) {
  ByteBuilder b;
  AppendDefaultSpares(b);
  AppendDefaultDoubles(b);
  b.I32(modeWord);
  b.I32(groups);
  for (int i = 0; i < groups; ++i) AppendGroup(b, 1, 0, 1, "Z");
  b.I32(texts);
  for (int i = 0; i < texts; ++i) b.Str("t");
  return b.bytes();
}

TEST(ReRunTest, DefaultBlockByteForByte) {
  TCReRun reRun;
  ByteBuilder b;
  AppendDefaultSpares(b);
  AppendDefaultDoubles(b);
  b.I32(0);  // mode and distribution
  b.I32(18);
  for (const char* prefix : kPrefixes) AppendGroup(b, 0, 1, 0, prefix);
  b.I32(38);
  for (int i = 0; i < 38; ++i) b.Str("");
  EXPECT_EQ(Store(reRun), b.bytes());
}

TEST(ReRunTest, DefaultsBeyondTheFile) {
  const TCReRun reRun;
  EXPECT_EQ(reRun.VoltageSourcePrefix, "VPSWC");
  EXPECT_EQ(reRun.CurrentSourcePrefix, "IPSWC");
  EXPECT_EQ(reRun.ResistorPrefix, "XRR_");
  EXPECT_EQ(reRun.ResistorQwcPrefix, "RQWC");
  EXPECT_EQ(reRun.CapacitorQwcPrefix, "CQWC");
  const std::vector<std::string> modelTypes = {"NPN", "PNP", "NMOS", "PMOS", "", "RLC",
                                               "",    "",    ""};
  for (size_t i = 0; i < modelTypes.size(); ++i) {
    EXPECT_EQ(reRun.WorstCase[i].ModelType, modelTypes[i]) << i;
  }
  // Values is still zero although Nominal is 1 in a new group; the bytes follow the flags once
  // UpdateCornerValues has run.
  EXPECT_EQ(reRun.WorstCase[0].Values, (std::vector<uint8_t>{0, 0, 0}));
}

TEST(ReRunTest, ModeWordCarriesModeAndDistribution) {
  TCReRun reRun;
  reRun.Mode = TCReRun::kModeMonteCarlo;
  reRun.Distribution = TCReRun::kGaussian;
  const Bytes bytes = Store(reRun);
  ByteBuilder head;
  AppendDefaultSpares(head);
  AppendDefaultDoubles(head);
  // The offset is the size of what stands before the mode word. The word is mode + 256 *
  // distribution: 2 + 256 * 1 = 258.
  const size_t modeOffset = head.bytes().size();
  EXPECT_EQ(Bytes(bytes.begin() + long(modeOffset), bytes.begin() + long(modeOffset) + 4),
            ByteBuilder().I32(258).bytes());

  TCReRun loaded;
  // The low byte 05 is the mode; the rest, FFFFFE shifted down with its sign, is -2.
  Load(loaded, ReRunBlock(18, 38, int32_t(0xFFFFFE05)));
  EXPECT_EQ(loaded.Mode, 5);
  EXPECT_EQ(loaded.Distribution, -2) << "the high bits keep their sign";
}

TEST(ReRunTest, LoadingGrowsTextsAndGroupsAndResetsFixedPrefixes) {
  TCReRun reRun;
  reRun.Texts.assign(38, "old");
  // Groups 0 to 9 come from the file, 10 to 17 from the defaults. Prefixes 4 to 7 go back to QRC,
  // RLC, G and X whatever the file says, while 8 and 9 keep Z. Texts past the five in the file are
  // emptied, so old does not survive a load.
  EXPECT_EQ(Load(reRun, ReRunBlock(10, 5)), 0u);
  ASSERT_EQ(reRun.Texts.size(), 38u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(reRun.Texts[i], "t");
  for (size_t i = 5; i < 38; ++i) EXPECT_EQ(reRun.Texts[i], "") << i;

  ASSERT_EQ(reRun.WorstCase.size(), 18u) << "an older file still gives the page its groups";
  const std::vector<std::string> prefixes = {"Z", "Z", "Z", "Z", "QRC", "RLC", "G", "X", "Z", "Z"};
  for (size_t i = 0; i < prefixes.size(); ++i) {
    EXPECT_EQ(reRun.WorstCase[i].Prefix, prefixes[i]) << i;
    EXPECT_EQ(reRun.WorstCase[i].Strong, 1) << i;
  }
  for (size_t i = 10; i < 18; ++i) {
    EXPECT_EQ(reRun.WorstCase[i].Nominal, 1) << i;
    EXPECT_EQ(reRun.WorstCase[i].Strong, 0) << i;
  }
  EXPECT_EQ(reRun.CountCornerRuns(), 512) << "nine groups of two corners";

  TCReRun longer;
  Load(longer, ReRunBlock(20, 40));
  EXPECT_EQ(longer.WorstCase.size(), 20u);
  EXPECT_EQ(longer.Texts.size(), 40u);
}

TEST(ReRunTest, ChangedPrefixOfAFixedGroupLoadsBack) {
  TCReRun reRun;
  reRun.WorstCase[4].Prefix = "Z";
  reRun.WorstCase[0].Prefix = "Q";
  TCReRun loaded;
  Load(loaded, Store(reRun));
  EXPECT_EQ(loaded.WorstCase[4].Prefix, "QRC");
  EXPECT_EQ(loaded.WorstCase[0].Prefix, "Q");
}

TEST(ReRunTest, SpareArraysNeverShrinkBelowTheirSlots) {
  // A file of 20 spare texts and 2 values: the rest keep their values.
  ByteBuilder b;
  // Two floats overwrite slots 0 and 1 with 7 and 8, and 20 texts leave slot 20 alone. Unlike the
  // record's own Texts, spares past the file's count keep what they held before. Eight groups is
  // the smallest count Load accepts.
  b.I32(2).F32(7).F32(8).I32(20);
  for (int i = 0; i < 20; ++i) b.Str("s");
  AppendDefaultDoubles(b);
  b.I32(0).I32(8);
  for (int i = 0; i < 8; ++i) AppendGroup(b, 0, 1, 0, "");
  b.I32(0);
  TCReRun reRun;
  reRun.Reserved.Texts[20] = "previous";
  EXPECT_EQ(Load(reRun, b.bytes()), 0u);
  ASSERT_EQ(reRun.Reserved.Texts.size(), 21u);
  ASSERT_EQ(reRun.Reserved.Values.size(), 43u);
  EXPECT_EQ(reRun.Reserved.Texts[20], "previous");
  EXPECT_EQ(reRun.Reserved.Values[1], 8.0f);
  EXPECT_EQ(reRun.Reserved.Values[35], 100.0f);

  TCReRun copy;
  copy.Copy(reRun);
  EXPECT_EQ(copy.Reserved.Values.size(), 43u);
  EXPECT_EQ(copy.Reserved.Texts.size(), 21u);
  EXPECT_EQ(copy, reRun);
}

TEST(ReRunTest, DamagedBlocksAreRefusedAndLeaveTheRecord) {
  struct Case {
    Bytes bytes;
    bool archiveFault;
    const char* why;
  };
  const Bytes whole = ReRunBlock(18, 38);
  const Bytes cut(whole.begin(), whole.end() - 3);
  const Bytes groupsCut(whole.begin(), whole.begin() + 420);
  const std::vector<Case> cases = {
      {ReRunBlock(7, 38), false, "fewer than eight groups"},
      {ReRunBlock(0, 0), false, "no groups at all"},
      {cut, true, "the texts cut short"},
      {groupsCut, true, "the group count larger than the bytes left"},
  };
  for (const Case& c : cases) {
    TCReRun reRun;
    // The mode stands before the groups in the block and the texts after them. Marking all three
    // shows that a load failing late has not already changed an early field.
    reRun.Mode = 1;
    reRun.WorstCase[0].Prefix = "before";
    reRun.Texts[0] = "before";
    const TCReRun before = reRun;
    // Bytes that run out raise the archive's exception; a complete block with too few groups
    // raises invalid_argument.
    if (c.archiveFault) {
      EXPECT_THROW(Load(reRun, c.bytes), vel::ArchiveException) << c.why;
    } else {
      EXPECT_THROW(Load(reRun, c.bytes), std::invalid_argument) << c.why;
    }
    EXPECT_EQ(reRun, before) << c.why;
  }
}

TEST(ReRunTest, CopyKeepsTheGroupsOwnModelTypes) {
  TCReRun source;
  source.Mode = 2;
  source.MonteCarloRuns = 50;
  source.WorstCase[2].ModelType = "OTHER";
  source.WorstCase[2].Strong = 1;
  source.WorstCase.resize(12);
  source.Texts.resize(40, "x");
  TCReRun target;
  // Copy takes over the source's sizes, 18 groups becoming 12, and its flags, but leaves ModelType
  // as the target had it.
  target.Copy(source);
  EXPECT_EQ(target.Mode, 2);
  EXPECT_EQ(target.MonteCarloRuns, 50);
  EXPECT_EQ(target.WorstCase.size(), 12u);
  EXPECT_EQ(target.Texts.size(), 40u);
  EXPECT_EQ(target.WorstCase[2].Strong, 1);
  EXPECT_EQ(target.WorstCase[2].ModelType, "NMOS");
}

TEST(ReRunTest, CornerPresets) {
  struct Case {
    void (TCReRun::*preset)();
    int strong, nominal, weak;
    int temperatureStrong, temperatureNominal, temperatureWeak;
    int runs;
  };
  // The run count is the product, over the nine page groups, of the corners set in each: three
  // give 3^9 = 19683, two give 2^9 = 512, one gives 1 and none gives 0. Maximum temperature is the
  // strong flag of the temperature group and minimum its weak flag, so that group has columns of
  // its own.
  const std::vector<Case> cases = {
      {&TCReRun::SelectAllCorners, 1, 1, 1, 1, 1, 1, 19683},
      {&TCReRun::ClearAllCorners, 0, 0, 0, 0, 0, 0, 0},
      {&TCReRun::SelectMaxMinCorners, 1, 0, 1, 1, 0, 1, 512},
      {&TCReRun::SelectNominalCorners, 0, 1, 0, 0, 1, 0, 1},
      {&TCReRun::SelectWeakMaxTemperature, 0, 0, 1, 1, 0, 0, 1},
      {&TCReRun::SelectWeakMinTemperature, 0, 0, 1, 0, 0, 1, 1},
      {&TCReRun::SelectStrongMaxTemperature, 1, 0, 0, 1, 0, 0, 1},
      {&TCReRun::SelectStrongMinTemperature, 1, 0, 0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    TCReRun reRun;
    (reRun.*c.preset)();
    for (size_t i = 0; i < reRun.WorstCase.size(); ++i) {
      const TCWorstCaseData& g = reRun.WorstCase[i];
      const bool temperature = i == TCReRun::kTemperatureGroup;
      EXPECT_EQ(g.Strong, temperature ? c.temperatureStrong : c.strong) << i;
      EXPECT_EQ(g.Nominal, temperature ? c.temperatureNominal : c.nominal) << i;
      EXPECT_EQ(g.Weak, temperature ? c.temperatureWeak : c.weak) << i;
    }
    EXPECT_EQ(reRun.CountCornerRuns(), c.runs);
  }
}

TEST(ReRunTest, CornerRunCountEdges) {
  TCReRun reRun;
  EXPECT_EQ(reRun.CountCornerRuns(), 1) << "all nominal";
  // Group 3 now has strong and nominal, 2 corners, times 1 for each of the other eight; 7 counts
  // as set, not as seven.
  reRun.WorstCase[3].Strong = 7;  // a damaged flag is one corner
  EXPECT_EQ(reRun.CountCornerRuns(), 2);
  reRun.WorstCase[12].SetAllCorners();
  EXPECT_EQ(reRun.CountCornerRuns(), 2) << "only the page's nine groups count";
  // Five groups are too few for the nine that are counted and throw, but an empty list is accepted
  // as zero runs.
  reRun.WorstCase.resize(5);
  EXPECT_THROW(reRun.CountCornerRuns(), std::invalid_argument);
  reRun.WorstCase.clear();
  EXPECT_EQ(reRun.CountCornerRuns(), 0);
}

TEST(ReRunTest, CornerValuesFollowTheFlags) {
  TCReRun reRun;
  reRun.WorstCase[0].Strong = 4;
  reRun.WorstCase[0].Nominal = 0;
  reRun.WorstCase[1].Values.resize(2);
  reRun.UpdateCornerValues();
  // Values holds strong, nominal and weak in that order, each reduced to 0 or 1: a flag of 4
  // becomes 1.
  EXPECT_EQ(reRun.WorstCase[0].Values, (std::vector<uint8_t>{1, 0, 0}));
  EXPECT_EQ(reRun.WorstCase[1].Values, (std::vector<uint8_t>{0, 0})) << "not three: untouched";
  EXPECT_EQ(reRun.WorstCase[2].Values, (std::vector<uint8_t>{0, 1, 0}));
}

TEST(ReRunTest, ConverterNames) {
  struct Case {
    const char* voltage;
    const char* ad;
  };
  // The voltage goes in upper case with V in place of the point: 3.3V and 3.3v both give 3V3, and
  // 2.5 gives 2V5. Without a point a V is added where there is none, so 12 gives 12V while v5
  // becomes V5.
  for (const Case& c : {Case{"5V", "5V_QV_Auto_A/D_XN"}, Case{"3.3V", "3V3_QV_Auto_A/D_XN"},
                        Case{"3.3v", "3V3_QV_Auto_A/D_XN"}, Case{"12", "12V_QV_Auto_A/D_XN"},
                        Case{"2.5", "2V5_QV_Auto_A/D_XN"}, Case{"v5", "V5_QV_Auto_A/D_XN"}}) {
    TCReRun reRun;
    reRun.Reserved.Texts[11] = c.voltage;
    EXPECT_EQ(reRun.MakeAutoADConverterName(), c.ad) << c.voltage;
    std::string da = c.ad;
    da.replace(da.find("A/D"), 3, "D/A");
    EXPECT_EQ(reRun.MakeAutoDAConverterName(), da) << c.voltage;
  }
  TCReRun shortSpares;
  shortSpares.Reserved.Texts.resize(11);
  EXPECT_THROW(shortSpares.MakeAutoADConverterName(), std::invalid_argument);
}

TEST(ReRunTest, SignalAnalysisSettingsGoToTheirSlots) {
  TCSignalAnalysisSlots s;
  s.PulseReport = 1;
  s.PulseMaximum = 2;
  s.PeriodFirstEdgeTime = 23;
  s.PowerMouseProbing = 0;
  s.AveragesEnd = 31;
  s.PulseSignal = "v(out)";
  s.AveragesRun = "Run 2";
  s.LastText = "1k";
  TCReRun reRun;
  reRun.StoreSignalAnalysisSettings(s);
  const std::vector<float>& v = reRun.Reserved.Values;
  EXPECT_EQ(v[8], 1);
  EXPECT_EQ(v[9], 2);
  EXPECT_EQ(v[23], 23);
  EXPECT_EQ(v[24], 0) << "not a signal-analysis slot";
  EXPECT_EQ(v[26], 0);
  EXPECT_EQ(v[31], 31);
  EXPECT_EQ(v[33], 3) << "not a signal-analysis slot";
  const std::vector<std::string>& t = reRun.Reserved.Texts;
  EXPECT_EQ(t[2], "v(out)");
  EXPECT_EQ(t[4], "");
  EXPECT_EQ(t[10], "Run 2");
  EXPECT_EQ(t[11], "5V");
  EXPECT_EQ(t[20], "1k");

  // AveragesEnd goes to slot 31, and 31 floats end at slot 30, so the record is refused rather
  // than grown.
  reRun.Reserved.Values.resize(31);
  EXPECT_THROW(reRun.StoreSignalAnalysisSettings(s), std::invalid_argument);
}

TEST(OutputSelectTest, BlockOrderAndFlags) {
  TCOutputSelectData output;
  EXPECT_EQ(Store(output),
            ByteBuilder().I32(1).I32(1).I32(0).I32(0).I32(0).I32(0).Str("").I32(0).bytes());
  output.AutoConverters = 1;
  output.TextOutput = TCOutputSelectData::kTextOutput;
  output.NodeListIndex = 4;
  output.SelectedListIndex = 5;
  output.DeviceListIndex = 6;
  output.Text = "x";
  output.Selected = {"v(out)", "i(R1)"};
  const Bytes stored = ByteBuilder()
                           .I32(1)
                           .I32(3)  // both flags
                           .I32(1)
                           .I32(4)
                           .I32(5)
                           .I32(6)
                           .Str("x")
                           .I32(2)
                           .Str("v(out)")
                           .Str("i(R1)")
                           .bytes();
  EXPECT_EQ(Store(output), stored);
  TCOutputSelectData loaded;
  EXPECT_EQ(Load(loaded, stored), 0u);
  EXPECT_EQ(loaded, output);

  TCOutputSelectData flags;
  // The second word holds bits: 6 is 4 + 2, of which 2 is AutoConverters. The flag loads as 1, not
  // as the bit's own 2.
  Load(flags, ByteBuilder().I32(0).I32(6).I32(0).I32(0).I32(0).I32(0).Str("").I32(0).bytes());
  EXPECT_EQ(flags.OutputAllVoltages, 0);
  EXPECT_EQ(flags.AutoConverters, 1);
}

TEST(OutputSelectTest, RemoveSelectedAndSettingsCopy) {
  TCOutputSelectData output;
  output.Selected = {"a", "OUT", "out"};
  // The match ignores case and takes out the first hit alone: Out removes OUT and leaves out.
  EXPECT_TRUE(output.RemoveSelected("Out"));
  EXPECT_EQ(output.Selected, (std::vector<std::string>{"a", "out"}));
  EXPECT_FALSE(output.RemoveSelected("b"));

  TCOutputSelectData target;
  output.OutputAllCurrents = 0;
  output.TextOutput = 1;
  output.AutoConverters = 1;
  // The output settings are taken over, but AutoConverters and the selected list stay the target's
  // own.
  target.CopySettings(output);
  EXPECT_EQ(target.OutputAllCurrents, 0);
  EXPECT_EQ(target.TextOutput, 1);
  EXPECT_EQ(target.AutoConverters, 0);
  EXPECT_TRUE(target.Selected.empty());
}

TEST(StatisticsTest, SparesThenValue) {
  TCStatisticsSetupData statistics;
  statistics.Value = 9;
  statistics.Reserved.Texts = {"a"};
  // The spares come first with their two counts, 0 floats and 1 text, and Value follows them.
  const Bytes stored = ByteBuilder().I32(0).I32(1).Str("a").I32(9).bytes();
  EXPECT_EQ(Store(statistics), stored);
  TCStatisticsSetupData loaded;
  EXPECT_EQ(Load(loaded, stored), 0u);
  EXPECT_EQ(loaded, statistics);
  TCStatisticsSetupData target;
  target.CopySettings(statistics);
  EXPECT_EQ(target.Value, 9);
  EXPECT_TRUE(target.Reserved.Texts.empty());
}

}  // namespace
