// Stored forms of records, runs and run sets, the run set's sizing, and
// the owner links.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "results/model/results_model_classes.h"
#include "results/model/waveform_data_runs.h"
#include "tests/results/waveform_record_bytes.h"
#include "tests/results/waveform_test_owner.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::AppendDefaultHeader;
using vel::testing::AppendDefaultSignal;
using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Stands in for the engine output reader: "reads" the files it knows,
// answering false for the others, and remembers every call.
class FakeRunReader : public TCRunReader {
 public:
  // Installing returns the reader that was active before, which the destructor puts back. Tests
  // that declare a FakeRunReader therefore leave the global reader as they found it, and
  // WithoutAReaderRunsLoadEmpty depends on that.
  FakeRunReader() { previous_ = InstallRunReader(this); }
  ~FakeRunReader() override { InstallRunReader(previous_); }

  // Gives the loader three outcomes to handle: an exception after some values were stored, false
  // with the run untouched, and true with record 3 filled with the values listed for that path.
  bool ReadRun(TCOutputWaveformData& run, const std::string& path, TCWaveformDataRuns& runs,
               TCWaveformOwnerLink owner, TCWaveformAnalyisisData& settings) override {
    calls.push_back(path);
    // Addresses are compared, not contents, since a copy of the settings would be equal too but
    // changes made to it would be lost.
    EXPECT_EQ(&settings, &runs.Analysis) << "the run set's own measurement settings";
    EXPECT_EQ(owner, runs.Owner);
    if (path == "damaged.out") {
      // A reader that fails part way has already stored some values.
      run.LinkRecordsToRuns(&runs);
      run.Records[3].Header.PlotType = 3;
      run.Records[3].Signals.resize(1);
      run.Records[3].Signals[0].Values.values = {7.0, 8.0};
      throw vel::ArchiveException(vel::ArchiveException::Kind::EndOfFile, "short");
    }
    auto found = files.find(path);
    if (found == files.end()) return false;
    // Has to come before Records[3] is used: a run that has not been read holds no records, and
    // linking is what provides them.
    run.LinkRecordsToRuns(&runs);
    run.Records[3].Header.PlotType = 3;
    run.Records[3].Signals.resize(1);
    run.Records[3].Signals[0].Values.values = found->second;
    return true;
  }

  // Output file path to the values its only signal receives. A path missing here plays a file that
  // no longer exists.
  std::map<std::string, std::vector<double>> files;
  // Paths in the order asked for, including those that fail, so a test can check that each run was
  // tried once.
  std::vector<std::string> calls;

 private:
  TCRunReader* previous_;
};

TEST(WaveformRecordStoredFormTest, RecordIsItsHeaderThenItsSignals) {
  TCOutputWaveformDataRecord record;
  record.Signals.resize(2);
  record.Signals[0].Name = "time";
  record.Signals[1].Name = "out";
  // These numbers are absent from the expected bytes below: a signal stores its name and display
  // settings but not its values, so it loads with an empty array.
  record.Signals[1].Values.values = {1, 2, 3};
  ByteBuilder b;
  AppendDefaultHeader(b).I32(2);
  AppendDefaultSignal(b, "time");
  AppendDefaultSignal(b, "out");
  EXPECT_EQ(Store(record), b.bytes());

  TCOutputWaveformDataRecord loaded;
  // Starts with more signals than are stored, so the load has to drop the surplus and not just
  // overwrite the first two.
  loaded.Signals.resize(5);
  EXPECT_EQ(Load(loaded, b.bytes()), 0u);
  ASSERT_EQ(loaded.Signals.size(), 2u) << "the signal array takes the stored count";
  EXPECT_EQ(loaded.Signals[1].Name, "out");
  EXPECT_TRUE(loaded.Signals[1].Values.IsEmpty());
  // The header points to the signal array of its own record. The pointer is not stored, so it must
  // be right again after a load.
  EXPECT_EQ(loaded.Header.Signals, &loaded.Signals);
}

TEST(WaveformRecordStoredFormTest, RunIsFileNameRunNameRecordsAndTexts) {
  TCOutputWaveformData run;
  EXPECT_EQ(run.RunName, "Single Run");
  EXPECT_EQ(run.ExtraTexts.size(), 46u);
  EXPECT_EQ(run.MarchingPlotType, -1);
  run.OutputFile = "/tmp/a.out";
  run.Records.resize(16);
  // The last of the 46 texts is the one set, so a loader that stops one short loses it.
  run.ExtraTexts[45] = "corner W";

  ByteBuilder b;
  b.Str("/tmp/a.out").Str("Single Run").I32(16);
  // A stored record is a header followed by its signal count, here 0 for each of the sixteen.
  for (int i = 0; i < 16; ++i) AppendDefaultHeader(b).I32(0);
  b.I32(46);
  for (int i = 0; i < 45; ++i) b.Str("");
  b.Str("corner W");
  EXPECT_EQ(Store(run), b.bytes());

  TCOutputWaveformData loaded;
  EXPECT_EQ(Load(loaded, b.bytes()), 0u);
  EXPECT_EQ(loaded.Records.size(), 16u);
  EXPECT_EQ(loaded.ExtraTexts[45], "corner W");
  EXPECT_EQ(Store(loaded), b.bytes());
  // Checked for each record because loading fills an array of them: a link left on another
  // record's signals would pass unnoticed in a test with one record.
  for (const auto& record : loaded.Records) EXPECT_EQ(record.Header.Signals, &record.Signals);
}

TEST(WaveformRecordStoredFormTest, TheSmallestRecordsStillLoad) {
  // The count checks must not refuse what a file can really hold.
  TCOutputWaveformDataRecord smallest;
  TCOutputWaveformDataHeader& h = smallest.Header;
  // Of the header's texts only these four have non-empty defaults, so clearing them gives the
  // shortest header that can be stored.
  h.GraphTitle = h.GraphHint = h.PlotName = h.FileName = "";
  // The constant must equal the true minimum. If it were larger, a check of count times size
  // against the bytes left would refuse a valid file of small records.
  EXPECT_EQ(Store(smallest).size(), TCOutputWaveformDataRecord::kSmallestStoredSize);
  TCOutputWaveformData run;
  run.Records.assign(3, smallest);
  // Without extra texts only their count follows the records, which leaves almost no spare bytes
  // to hide a minimum size that is too large.
  run.ExtraTexts.clear();
  const Bytes bytes = Store(run);
  TCOutputWaveformData loaded;
  EXPECT_EQ(Load(loaded, bytes), 0u);
  EXPECT_EQ(loaded.Records.size(), 3u);
  EXPECT_TRUE(loaded.ExtraTexts.empty());
}

TEST(WaveformRecordStoredFormTest, DamagedCountsFailBeforeAllocating) {
  struct Case {
    Bytes bytes;
    const char* why;
  };
  // In each case the bytes end soon after the bad count, so the count has to be checked against
  // what is left. The third claims 1000 texts and supplies one.
  const std::vector<Case> cases = {
      {ByteBuilder().Str("f").Str("r").I32(0x7FFFFFFF).bytes(), "record count far beyond the file"},
      {ByteBuilder().Str("f").Str("r").I32(-1).bytes(), "negative record count"},
      {ByteBuilder().Str("f").Str("r").I32(0).I32(1000).Str("a").bytes(), "more texts than bytes"},
  };
  for (const Case& c : cases) {
    TCOutputWaveformData run;
    EXPECT_THROW(Load(run, c.bytes), vel::ArchiveException) << c.why;
  }
  ByteBuilder b;
  AppendDefaultHeader(b).I32(1000000);
  TCOutputWaveformDataRecord record;
  EXPECT_THROW(Load(record, b.bytes()), vel::ArchiveException) << "more signals than bytes";
}

TEST(WaveformRunsTest, RunSetIsSizedAndEmptied) {
  TCWaveformDataRuns runs;
  EXPECT_EQ(runs.MathFunctions.size(), 4u);
  EXPECT_EQ(runs.RunCount, 1);
  runs.SetRunCount(3, 4);
  ASSERT_EQ(runs.GetRunCount(), 3);
  TCOutputWaveformData* first = runs.GetRun(0);
  first->RunName = "kept";
  runs.SetRunCount(1);
  EXPECT_EQ(runs.GetRunCount(), 1);
  EXPECT_EQ(runs.GetRun(0)->RunName, "kept") << "shrinking deletes the surplus only";
  // AddRun answers the index of the new run: with one run present that is 1, so index 2 is the
  // first past the end.
  EXPECT_EQ(runs.AddRun(), 1);
  EXPECT_EQ(runs.GetRun(2), nullptr);
  EXPECT_EQ(runs.GetRun(-1), nullptr);
  // A negative count is treated as zero and empties the set.
  runs.SetRunCount(-3);
  EXPECT_EQ(runs.GetRunCount(), 0);
  runs.AddRun();
  runs.DeleteAllRuns();
  EXPECT_EQ(runs.GetRunCount(), 0);
}

TEST(WaveformRunsTest, StoredRunSetIsReadAgainFromEachOutputFile) {
  vel::testing::TestWaveformOwner owner;
  TCWaveformDataRuns runs;
  runs.BaseName = "amp";
  runs.Owner = &owner;
  runs.SetRunCount(3);
  const char* files[] = {"amp.out", "amp1.out", "amp2.out"};
  for (int i = 0; i < 3; ++i) runs.GetRun(i)->OutputFile = files[i];
  // Only row 2 differs from the defaults, so rows written or read out of order change the result.
  runs.MathFunctions[2].FunctionCode = 4;
  runs.MathFunctions[2].CalculatorEnabled = 1;

  ByteBuilder b;
  // A set stores its base name, the output file of each run and the calculator rows. Signals and
  // run names are not in it; signals come back only through the run reader.
  b.Str("amp").I32(3).Str("amp.out").Str("amp1.out").Str("amp2.out").I32(4);
  for (int row = 0; row < 4; ++row) {
    b.I32(row == 2 ? 4 : 0).I32(0).I32(1).I32(1).I32(-1).I32(-1).I32(row == 2 ? 1 : 0).I32(0).I32(0);
  }
  const Bytes bytes = Store(runs);
  EXPECT_EQ(bytes, b.bytes());

  FakeRunReader reader;
  reader.files = {{"amp.out", {1.0}}, {"amp2.out", {3.0}}};  // amp1.out has been deleted
  TCWaveformDataRuns loaded;
  // Set before Load because the owner is handed on to the reader while loading, and the fake
  // compares it with the set's own.
  loaded.Owner = &owner;
  // Seven runs are there beforehand; the three stored ones must replace them, not be added to
  // them.
  loaded.SetRunCount(7);
  EXPECT_EQ(Load(loaded, bytes), 0u);
  EXPECT_EQ(reader.calls, (std::vector<std::string>{"amp.out", "amp1.out", "amp2.out"}));
  ASSERT_EQ(loaded.GetRunCount(), 3);
  EXPECT_EQ(loaded.BaseName, "amp");
  EXPECT_EQ(loaded.GetRun(1)->OutputFile, "amp1.out") << "a run whose file is gone keeps its name";
  EXPECT_TRUE(loaded.GetRun(1)->Records.empty()) << "and no records";
  EXPECT_EQ(loaded.GetRun(2)->Records[3].Signals[0].Values.values, std::vector<double>{3.0});
  // The link must lead to the set being loaded, as the headers reach the other runs through it.
  EXPECT_EQ(loaded.GetRun(2)->Records[3].Header.RunsLink, &loaded);
  EXPECT_EQ(loaded.MathFunctions, runs.MathFunctions);
  // Storing again gives the same bytes although amp1.out could not be read, so saving does not
  // lose a run whose file is missing for now.
  EXPECT_EQ(Store(loaded), bytes);
}

TEST(WaveformRunsTest, ADamagedRunFileLosesOnlyThatRun) {
  FakeRunReader reader;
  reader.files = {{"good.out", {2.0}}};
  ByteBuilder b;
  b.Str("").I32(2).Str("damaged.out").Str("good.out").I32(1);
  // Nine ints make one row. Spare is the last of them, so its value 9 below shows that the row was
  // read from the right position to its end.
  for (int32_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9}) b.I32(v);
  TCWaveformDataRuns loaded;
  // The reader's ArchiveException must not leave Load. It concerns the output file, not the
  // archive being read, whose position is still good for the second run and the rows.
  EXPECT_EQ(Load(loaded, b.bytes()), 0u);
  ASSERT_EQ(loaded.GetRunCount(), 2);
  // Passes for signals without values as well as for no signals at all; what must not survive are
  // the 7 and 8 stored before the exception.
  for (const TCSignal& signal : loaded.GetRun(0)->Records[3].Signals) {
    EXPECT_TRUE(signal.Values.values.empty()) << "a run that failed to read stays empty";
  }
  EXPECT_EQ(loaded.GetRun(0)->OutputFile, "damaged.out");
  EXPECT_EQ(loaded.GetRun(1)->Records[3].Signals[0].Values.values, std::vector<double>{2.0});
  ASSERT_EQ(loaded.MathFunctions.size(), 1u) << "the rows after the runs still load";
  EXPECT_EQ(loaded.MathFunctions[0].Spare, 9);
}

// A display settings cache that is there but cannot be read is reported
// once, as a damaged one is, and left as it is; a missing one is quiet.
TEST(WaveformRunsTest, CacheThatCannotBeReadIsReportedAndLeftAlone) {
  vel::testing::TempFolder folder;
  const std::filesystem::path cache = folder.Path() / "run.qvd";
  // A folder with the cache's name exists but cannot be read as a file. The name is that of the
  // output file with its extension replaced, run.out giving run.qvd.
  std::filesystem::create_directory(cache);
  vel::testing::TestWaveformOwner owner;
  TCOutputWaveformData run;
  run.Owner = &owner;
  run.LoadCache(folder.File("run.out"), nullptr);
  ASSERT_EQ(owner.lines.size(), 1u);
  EXPECT_EQ(owner.lines[0].first, "Warning");
  EXPECT_EQ(owner.lines[0].second,
            "Display settings file " + cache.string() + " cannot be read; ignored");
  EXPECT_TRUE(std::filesystem::is_directory(cache));
  owner.lines.clear();
  // No other.qvd was created, so this is the ordinary case of a run without saved display
  // settings.
  run.LoadCache(folder.File("other.out"), nullptr);
  EXPECT_TRUE(owner.lines.empty());
}

TEST(WaveformRunsTest, WithoutAReaderRunsLoadEmpty) {
  // Stops the test if a reader is still installed, since the load below would then call it.
  ASSERT_EQ(GetRunReader(), nullptr);
  ByteBuilder b;
  b.Str("").I32(1).Str("gone.out").I32(0);
  TCWaveformDataRuns loaded;
  EXPECT_EQ(Load(loaded, b.bytes()), 0u);
  ASSERT_EQ(loaded.GetRunCount(), 1);
  // A new set has four rows, so an empty list shows that the stored count of 0 replaced them.
  EXPECT_TRUE(loaded.MathFunctions.empty()) << "the stored row count holds";
  TCWaveformAnalyisisData settings;
  EXPECT_FALSE(loaded.GetRun(0)->ReadRun("gone.out", loaded, nullptr, settings));
}

TEST(WaveformRunsTest, DamagedRunSetsFailBeforeAllocating) {
  // The second case passes the run count with 0 and then claims 5 rows. At nine ints each they
  // need 180 bytes, and only 4 follow.
  const std::vector<Bytes> cases = {
      ByteBuilder().Str("").I32(0x7FFFFFFF).bytes(),
      ByteBuilder().Str("").I32(0).I32(5).I32(0).bytes(),
      ByteBuilder().Str("").I32(-4).bytes(),
  };
  for (const Bytes& bytes : cases) {
    TCWaveformDataRuns runs;
    EXPECT_THROW(Load(runs, bytes), vel::ArchiveException);
  }
}

// Does nothing beyond what the interface demands and can be copied, which the owner test needs.
struct PlainOwner : TCWaveformOwner {
  const TCAnalysisSetup* GetAnalysisSetup() const override { return nullptr; }
  void ReportMessage(std::string_view, std::string_view) override {}
};

TEST(WaveformRunsTest, OwnerLinksReadAsAbsentOnceTheOwnerHasGone) {
  // Declared outside the block so that it outlives the owner it is about to point to.
  TCWaveformOwnerLink link;
  EXPECT_EQ(link.Get(), nullptr);
  {
    PlainOwner owner;
    link = &owner;
    EXPECT_EQ(link.Get(), &owner);
    // Copying an owner must not carry over the tracking that links use. If it did, a link to the
    // original could end up at the copy or be cleared when the copy is destroyed.
    PlainOwner copy(owner);
    EXPECT_EQ(link.Get(), &owner) << "a copy of an owner is another owner";
    TCWaveformOwnerLink copyLink = &copy;
    EXPECT_FALSE(copyLink == link);
  }
  EXPECT_EQ(link.Get(), nullptr);
  EXPECT_FALSE(link);
  EXPECT_TRUE(link == TCWaveformOwnerLink()) << "a gone owner equals no owner";
}

// A graph's header copied from a run keeps links to that run's signals
// and to the runs; once they are gone the links read as absent, never as
// freed memory (the sanitizers see any read of it).
TEST(WaveformRunsTest, LinksOfAHeaderThatOutlivesItsRunReadAsAbsent) {
  constexpr int kTransient = 3;
  auto runs = std::make_unique<TCWaveformDataRuns>();
  runs->SetRunCount(2);
  for (int i = 0; i < 2; ++i) {
    TCOutputWaveformData& run = *runs->GetRun(i);
    run.LinkRecordsToRuns(runs.get());
    TCOutputWaveformDataRecord& record = run.Records[kTransient];
    record.Header.PlotType = kTransient;
    record.Signals.resize(2);
    record.Signals[0].Name = "time";
    record.Signals[1].Name = "vout";
    record.Signals[1].Values.values = {1.0, 2.0};
  }
  // A copy, not a reference: it stays alive while first its run and then the whole set is
  // destroyed, and its links have to notice both.
  const TCOutputWaveformDataHeader graph = runs->GetRun(1)->Records[kTransient].Header;
  // The lookup finds "vout" under "v-out", so the hyphen does not count in the comparison.
  ASSERT_EQ(graph.FindSignal("v-out"), 1);
  ASSERT_EQ(graph.RunsLink, runs.get());

  // Deletes run 1, the one the copied header came from. Its two links have separate lifetimes: the
  // signals go now, the set only at the reset further down.
  runs->SetRunCount(1);
  EXPECT_EQ(graph.Signals, nullptr) << "run 1 and its signals have gone";
  EXPECT_EQ(graph.FindSignal("vout"), -1);
  EXPECT_EQ(graph.RunsLink, runs.get()) << "the runs themselves are still there";

  // A header of run 0 still finds its own signals; a record that moves
  // (the record array regrows) takes its header's link along.
  TCOutputWaveformDataHeader kept = runs->GetRun(0)->Records[kTransient].Header;
  EXPECT_EQ(kept.FindSignal("vout"), 1);
  // Asks for far more room than the records need so that the array is reallocated and its records
  // move to new addresses.
  runs->GetRun(0)->Records.reserve(64);
  EXPECT_EQ(kept.FindSignal("vout"), -1) << "the record it linked to moved away";
  // The record's own header is pointed at the signals' new place during the move. The outside copy
  // is not, and so it reads as absent instead of following.
  EXPECT_EQ(runs->GetRun(0)->Records[kTransient].Header.FindSignal("vout"), 1);

  runs.reset();
  EXPECT_EQ(graph.RunsLink, nullptr) << "the runs have gone";
  // A second copy because graph is const. Copying a header whose links have already lapsed must
  // work too.
  TCOutputWaveformDataHeader orphan = graph;
  double max = 0.0;
  double min = 0.0;
  EXPECT_FALSE(orphan.Y1RangeOverRuns(max, min));
  // Nothing is left to copy to, so the call only has to return without touching the destroyed
  // runs.
  orphan.CopySettingsToAllRuns();
}

TEST(WaveformRunsTest, ModelClassesAreCreatedByNameWithSchema100) {
  // Must come before the lookups, as Find answers null for a name that is not registered.
  RegisterResultsModelClasses();
  for (const char* name : {"TCSignal", "TCOutputWaveformDataRecord", "TCOutputWaveformData",
                           "TCWaveformDataRuns", "TCWaveformAnalyisisData", "TCMathFunctionData",
                           "TCGainPhaseMargin"}) {
    const auto* entry = vel::ClassRegistry::Instance().Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->runtimeClass->schema, 100) << name;
    // The created object has to report the name it was looked up by, which catches a factory
    // registered under another class's name.
    EXPECT_STREQ(entry->create()->GetRuntimeClass().name, name);
  }
}

}  // namespace
