// Descending into blocks: child documents linked with their hierarchical
// ids, the windows-list entries of the files the blocks use, new block
// schematics with their connectors, and every block refused that would
// hold a schematic above itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/document_links.h"
#include "foundation/file_helpers.h"
#include "libraries/symbol_library_sheet_link.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_core_classes.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/document/hierarchy_fixture.h"

namespace vel::testing {
namespace {

using Entry = TCDocumentWindowsList::Entry;

const Entry* SubSchematicEntry(TCVelmoranthDoc* doc, const std::string& path) {
  const Entry* entry = doc->WindowsList().FindEntry(path);
  return entry != nullptr && entry->kind == TCDocumentWindowsList::kSubSchematic ? entry : nullptr;
}

int KindOneEntries(TCVelmoranthDoc* doc) {
  int count = 0;
  for (const Entry& entry : doc->WindowsList().Entries()) count += entry.kind == TCDocumentWindowsList::kSubSchematic;
  return count;
}

// A data folder of the test's own where the user symbol file and the
// list of symbol files can be written, and the records a symbol file
// holds known: a block linked to a new schematic stores its symbol there.
class UserSymbolFileWritable {
 public:
  explicit UserSymbolFileWritable(const TempFolder& folder)
      : folders_(MadeDataFolder(folder), {}), locations_(GetVelmoranthDataBase().databaseLocations) {
    RegisterSchematicCoreClasses();
    GetVelmoranthDataBase().databaseLocations.symbolFolder = folder.File("data") + "/";
  }
  ~UserSymbolFileWritable() { GetVelmoranthDataBase().databaseLocations = locations_; }
  UserSymbolFileWritable(const UserSymbolFileWritable&) = delete;
  UserSymbolFileWritable& operator=(const UserSymbolFileWritable&) = delete;

 private:
  static std::string MadeDataFolder(const TempFolder& folder) {
    const std::string data = folder.File("data");
    std::filesystem::create_directories(data + "/System");
    return data;
  }
  ScopedDataFolders folders_;
  TCComponentDataBaseData locations_;
};

// top: X1, X2 on amp.qvs; amp.qvs: Y1, Y2 on filt.qvs.
class TwoLevelTest : public HierarchyTest {
 protected:
  void SetUp() override {
    filt = WriteSchematic("filt.qvs");
    amp = WriteSchematic("amp.qvs", {"Y1", "Y2"}, filt);
    top = WriteSchematic("top.qvs", {"X1", "X2"}, amp);
    root = Open(top);
    ASSERT_NE(root, nullptr);
  }
  std::string filt, amp, top;
  TCVelmoranthDoc* root = nullptr;
};

TEST_F(TwoLevelTest, DescendingTwoLevelsGivesEachChildItsIdsAndTitle) {
  struct Row {
    const char* block;     // descended into, in the document of the row before
    const char* path;      // "amp" or "filt"
    std::vector<std::string> ids;
    const char* id;
  };
  const Row rows[] = {
      {"X1", "amp", {"X1", "X2"}, "X1"},
      {"Y2", "filt", {"X1:Y1", "X1:Y2", "X2:Y1", "X2:Y2"}, "X1:Y2"},
  };
  // The top's frame maximised: every child's frame follows it.
  WindowPlacement maximised = FirstView(root)->GetFramePlacement();
  maximised.showCommand = WindowPlacement::kShowMaximised;
  FirstView(root)->SetFramePlacement(maximised);
  TCVelmoranthDoc* parent = root;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.block);
    const std::string& path = std::string(row.path) == "amp" ? amp : filt;
    Descend(parent, row.block);
    TCVelmoranthDoc* child = OpenDocumentOf(path);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetInstanceIds(), row.ids);
    EXPECT_EQ(child->GetHierarchicalId(), row.id);
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_EQ(child->GetRootDocument(), root);
    EXPECT_EQ(child->IsTopLevel(), 0);
    const std::string title = FirstView(child)->GetFrameTitle();
    EXPECT_NE(title.find(std::string(" (Subcircuit Schematic) - ") + row.id), std::string::npos) << title;
    EXPECT_EQ(FirstView(child)->GetFramePlacement().showCommand, WindowPlacement::kShowMaximised);
    // One entry for the file of both blocks, holding the open child.
    EXPECT_EQ(KindOneEntries(parent), 1);
    const Entry* entry = SubSchematicEntry(parent, path);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->instanceIds, row.ids);
    EXPECT_EQ(entry->document.Get(), &child->AsAssociatedDocument());
    parent = child;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TwoLevelTest, InstancesUnderAChildOfTwoIdsAreEachBlockUnderEachId) {
  TCVelmoranthDoc* child = schematicTemplate.OpenHiddenDocument(amp);
  ASSERT_NE(child, nullptr);
  child->LinkToParent(root, amp, {"X1", "X5"}, "X1");
  EXPECT_EQ(child->CollectSubcircuitPins("Y1"), (std::vector<std::string>{"X1:Y1", "X1:Y2", "X5:Y1", "X5:Y2"}));
  EXPECT_EQ(child->MakeHierarchicalId("Y2"), "X1:Y2");
  EXPECT_EQ(root->CollectSubcircuitPins("X2"), (std::vector<std::string>{"X1", "X2"}));
  EXPECT_TRUE(root->CollectSubcircuitPins("X9").empty()) << "no such block";
  child->OnCloseDocument();
}

TEST_F(TwoLevelTest, AFileMovedBesideTheRootIsFoundAndTheBlockFollowsIt) {
  const int32_t index = AddBlock(root, "X3", "/nowhere/at/all/amp.qvs");
  Descend(root, "X3");
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_NE(OpenDocumentOf(amp), nullptr);
  EXPECT_EQ(FirstView(root)->GetManager()->GetObjectAt(size_t(index)).record.symbol.schematicPath, amp);
  EXPECT_TRUE(root->IsModified()) << "the new link is a change to save";
}

TEST_F(TwoLevelTest, YesOnAMissingFileMakesItWithOneConnectorPerPin) {
  const std::string made = folder.File("stage.qvs");
  AddBlock(root, "X7", folder.File("gone.qvs"), 20);
  // A second view of the page: the new link reaches both.
  TCVelmoranthViewPort* second = root->OpenPageInNewView(FirstView(root));
  ASSERT_NE(second, nullptr);
  root->SetModifiedFlag(false);
  const UserSymbolFileWritable userSymbols(folder);
  ui.QueueAnswer(MessageAnswer::Yes);
  ui.QueueFileChoice(made);
  Descend(root, "X7");
  const std::vector<std::string> library = LibrarySymbols();
  EXPECT_NE(std::find(library.begin(), library.end(), "UserSymbols.qvm/stage -> " + made), library.end())
      << "the block's symbol names the new file";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Cannot find schematic. Do you wish to create a new schematic?");
  ASSERT_FALSE(ui.fileChoosers.empty());
  EXPECT_EQ(ui.fileChoosers.back().filter, "Schematic Files  (*.qvs)| *.qvs||");
  EXPECT_EQ(root->GetLastSchematicFileName(), made);
  TCVelmoranthDoc* child = OpenDocumentOf(made);
  ASSERT_NE(child, nullptr) << "reopened as a linked child";
  EXPECT_EQ(child->GetHierarchicalId(), "X7");
  for (TCVelmoranthViewPort* view : {static_cast<TCVelmoranthViewPort*>(FirstView(root)), second}) {
    EXPECT_EQ(view->GetManager()->GetObjectAt(size_t(IndexOf(root, "X7"))).record.symbol.schematicPath, made);
  }
  EXPECT_TRUE(root->IsModified());
  const std::vector<const TCSchematicObject*> connectors = Connectors(child);
  ASSERT_EQ(connectors.size(), 20u);
  const Point first = connectors[0]->GetScreenPosition();
  for (size_t i = 0; i < connectors.size(); ++i) {
    SCOPED_TRACE(i);
    const Point at = connectors[i]->GetScreenPosition();
    // 16 a row, 48 apart; the next row 64 lower, x still growing.
    EXPECT_EQ(at.x - first.x, 48 * int32_t(i));
    EXPECT_EQ(at.y - first.y, 64 * int32_t(i / 16));
    EXPECT_EQ(connectors[i]->GetLabelText(2), std::to_string(i));
    EXPECT_EQ(connectors[i]->GetPinLabelText(0, 4), "P" + std::to_string(i));
  }
  EXPECT_TRUE(FileExists(made));
}

// A new schematic that cannot be written (its folder is missing) is
// reported; the block keeps its link and nothing opens.
TEST_F(TwoLevelTest, ASchematicThatCannotBeMadeSaysSoAndLinksNothing) {
  const std::string gone = folder.File("gone.qvs");
  const int32_t index = AddBlock(root, "X7", gone);
  root->SetModifiedFlag(false);
  const size_t documents = schematicTemplate.DocumentCount();
  const UserSymbolFileWritable userSymbols(folder);
  const std::vector<std::string> library = LibrarySymbols();
  ui.QueueAnswer(MessageAnswer::Yes);
  ui.QueueFileChoice(folder.File("no such folder/stage.qvs"));
  Descend(root, "X7");
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Unable to create schematic " + folder.File("no such folder/stage.qvs"));
  EXPECT_EQ(schematicTemplate.DocumentCount(), documents);
  EXPECT_EQ(LibrarySymbols(), library) << "no symbol names the file never made";
  EXPECT_EQ(root->GetManagers().front()->GetObjectAt(size_t(index)).record.symbol.schematicPath, gone);
  EXPECT_FALSE(root->IsModified());
  EXPECT_FALSE(std::filesystem::exists(folder.File("no such folder")));
}

TEST_F(TwoLevelTest, RefusedBlocksLeaveEveryFileAsItWas) {
  Descend(root, "X1");
  TCVelmoranthDoc* child = OpenDocumentOf(amp);
  ASSERT_NE(child, nullptr);
  const std::string other = WriteSchematic("other.qvs");
  const std::vector<std::string> files{top, amp, filt, other};
  std::vector<std::string> before;
  for (const std::string& file : files) before.push_back(ReadFileBytes(file));
  const size_t documents = schematicTemplate.DocumentCount();
  struct Case {
    const char* name;
    TCVelmoranthDoc* in;
    std::string attached;  // placed, or for a block "Xn" descended into
    bool viaDescend;
    std::string chosen;    // the file picked at "create"
  };
  const Case cases[] = {
      {"A in A", root, top, false, ""},
      {"A in B under A", child, top, false, ""},
      {"B in B", child, amp, false, ""},
      {"an attachment edited to name the root", child, top, true, ""},
      {"the parent's own file chosen at create", child, folder.File("missing.qvs"), true, top},
  };
  int block = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "Z" + std::to_string(++block);
    ui.messages.clear();
    if (!c.viaDescend) {
      EXPECT_FALSE(c.in->CheckRecursiveSymbol(c.attached));
    } else {
      AddBlock(c.in, name, c.attached);
      if (!c.chosen.empty()) {
        ui.QueueAnswer(MessageAnswer::Yes);
        ui.QueueFileChoice(c.chosen);
      }
      Descend(c.in, name);
    }
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "Invalid recussive symbol");
    EXPECT_EQ(schematicTemplate.DocumentCount(), documents);
  }
  EXPECT_TRUE(root->CheckRecursiveSymbol(filt)) << "a file below may be placed";
  EXPECT_TRUE(root->CheckRecursiveSymbol("")) << "so may a block without a file";
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadFileBytes(files[i]), before[i]) << files[i];
}

TEST_F(TwoLevelTest, AnExistingFileChosenAtCreateIsAttachedAsItIs) {
  const std::string other = WriteSchematic("other.qvs", {"Q1"}, filt);
  const std::string bytes = ReadFileBytes(other);
  AddBlock(root, "X8", folder.File("missing.qvs"));
  ui.QueueAnswer(MessageAnswer::Yes);
  ui.QueueFileChoice(other);
  Descend(root, "X8");
  EXPECT_EQ(ReadFileBytes(other), bytes) << "never replaced by an empty schematic";
  TCVelmoranthDoc* child = OpenDocumentOf(other);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(IndexOf(child, "Q1") >= 0, true) << "opened as it is";
  EXPECT_EQ(child->GetHierarchicalId(), "X8");
}

TEST_F(TwoLevelTest, ABlockWithoutAFileAndAMissingFileSaySo) {
  AddBlock(root, "X4", "");
  Descend(root, "X4");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Unable to decend into symbol, the file name is null");
  ui.messages.clear();
  EXPECT_EQ(root->OpenSubSchematic(folder.File("none.qvs"), "X1"), nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Unable to find file " + folder.File("none.qvs"));
  ui.messages.clear();
  AddBlock(root, "X5", folder.File("none.qvs"));
  ui.QueueAnswer(MessageAnswer::No);
  const size_t documents = schematicTemplate.DocumentCount();
  Descend(root, "X5");
  EXPECT_EQ(schematicTemplate.DocumentCount(), documents) << "No creates nothing";
}

TEST_F(TwoLevelTest, UpdatingTheLinksKeepsOneEntryPerFile) {
  AddBlock(root, "X3", amp);
  AddBlock(root, "X4", filt);
  root->UpdateSubSchematicLinks(true);
  EXPECT_EQ(KindOneEntries(root), 2);
  const Entry* ampEntry = SubSchematicEntry(root, amp);
  ASSERT_NE(ampEntry, nullptr);
  EXPECT_EQ(ampEntry->instanceIds, (std::vector<std::string>{"X1", "X2", "X3"}));
  const Entry* filtEntry = SubSchematicEntry(root, filt);
  ASSERT_NE(filtEntry, nullptr);
  EXPECT_EQ(filtEntry->instanceIds, (std::vector<std::string>{"X4"}));
  EXPECT_EQ(filtEntry->instanceId, "X4");
}

// What each document's netlister was told: whether it writes a top-level
// circuit and which list its parts go into.
struct NetlisterLink {
  uint8_t topLevel = 1;
  std::vector<TCBillOfMaterials>* materials = nullptr;
};
using NetlisterLinkMap = std::map<const TCVelmoranthDoc*, NetlisterLink>;

class LinkRecordingNetlister final : public TCDocumentNetlister {
 public:
  LinkRecordingNetlister(std::shared_ptr<NetlisterLinkMap> links, const TCVelmoranthDoc& doc)
      : links_(std::move(links)), doc_(&doc) {
    (*links_)[doc_] = {};
  }
  void SetTopLevel(uint8_t topLevel) override { (*links_)[doc_].topLevel = topLevel; }
  void SetMaterials(std::vector<TCBillOfMaterials>* materials) override { (*links_)[doc_].materials = materials; }

 private:
  std::shared_ptr<NetlisterLinkMap> links_;
  const TCVelmoranthDoc* doc_;
};

// Stands in for the output reader: records what opening a schematic asked for.
class OutputLoadRecorder final : public TCRunReloader {
 public:
  OutputLoadRecorder() : previous_(InstallRunReloader(this)) {}
  ~OutputLoadRecorder() override { InstallRunReloader(previous_); }
  OutputLoadRecorder(const OutputLoadRecorder&) = delete;
  OutputLoadRecorder& operator=(const OutputLoadRecorder&) = delete;
  bool ReloadRuns(TCVelmoranthDoc&, const std::string& base, int) override {
    bases.push_back(base);
    return true;
  }
  std::vector<std::string> bases;

 private:
  TCRunReloader* previous_;
};

// `count` runs whose transient record holds the signal "out" with the
// values `first`, `first` + 1 in each run.
void FillRootRuns(TCWaveformDataRuns& runs, int count, double first) {
  runs.SetRunCount(count);
  for (int i = 0; i < count; ++i) {
    TCOutputWaveformData& run = *runs.GetRun(i);
    run.LinkRecordsToRuns(&runs);
    TCOutputWaveformDataRecord& record = run.Records.at(3);
    record.Header.PlotType = 3;
    TCSignal time, out;
    time.Name = "time";
    time.Values.values = {0.0, 1e-3};
    out.Name = "out";
    out.Values.values = {first, first + 1.0};
    record.Signals = {time, out};
    record.BindHeader();
  }
}

// The values of "out" in run 0 of `runs`; empty when there is none.
std::vector<double> FirstRunOut(const TCWaveformDataRuns& runs) {
  const TCOutputWaveformData* run = runs.GetRun(0);
  if (run == nullptr) return {};
  for (const TCSignal& signal : run->Records.at(3).Signals) {
    if (signal.Name == "out") return signal.Values.values;
  }
  return {};
}

// Every document made here gets a netlister that records its links.
class ChildLinkTest : public TwoLevelTest {
 protected:
  ChildLinkTest()
      : previousMaker_(InstallNetlisterMaker([links = links](TCVelmoranthDoc& doc) {
          return std::make_unique<LinkRecordingNetlister>(links, doc);
        })) {}
  ~ChildLinkTest() override { InstallNetlisterMaker(previousMaker_); }

  std::shared_ptr<NetlisterLinkMap> links = std::make_shared<NetlisterLinkMap>();

 private:
  TCNetlisterMaker previousMaker_;
};

// A child starts from a copy of the root's runs, whatever level it is on,
// and its netlister writes a subcircuit whose parts go into the root's
// bill of materials. A later run of the root is not seen by a child linked
// before it.
TEST_F(ChildLinkTest, AChildSharesTheRootsRunsAndBillOfMaterials) {
  FillRootRuns(root->Data().m_runs, 2, 0.5);
  Descend(root, "X1");
  TCVelmoranthDoc* ampDoc = OpenDocumentOf(amp);
  ASSERT_NE(ampDoc, nullptr);
  EXPECT_EQ(ampDoc->Data().m_runs.GetRunCount(), 2);
  EXPECT_EQ(FirstRunOut(ampDoc->Data().m_runs), (std::vector<double>{0.5, 1.5}));

  FillRootRuns(root->Data().m_runs, 3, 7.0);
  Descend(ampDoc, "Y1");
  TCVelmoranthDoc* filtDoc = OpenDocumentOf(filt);
  ASSERT_NE(filtDoc, nullptr);
  EXPECT_EQ(filtDoc->Data().m_runs.GetRunCount(), 3) << "the root's runs, not its parent's";
  EXPECT_EQ(FirstRunOut(filtDoc->Data().m_runs), (std::vector<double>{7.0, 8.0}));
  EXPECT_EQ(ampDoc->Data().m_runs.GetRunCount(), 2) << "linked before the root's new run";
  EXPECT_EQ(FirstRunOut(ampDoc->Data().m_runs), (std::vector<double>{0.5, 1.5}));

  struct Row {
    const char* name;
    TCVelmoranthDoc* doc;
    uint8_t topLevel;
    std::vector<TCBillOfMaterials>* materials;
  };
  const Row rows[] = {{"root", root, 1, nullptr},
                      {"X1", ampDoc, 0, &root->GetBillOfMaterials()},
                      {"X1:Y1", filtDoc, 0, &root->GetBillOfMaterials()}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(links->contains(row.doc));
    EXPECT_EQ(links->at(row.doc).topLevel, row.topLevel);
    EXPECT_EQ(row.doc->IsTopLevel(), row.topLevel);
    EXPECT_EQ(links->at(row.doc).materials, row.materials);
    EXPECT_EQ(row.doc->HasLinkPath(), row.topLevel == 0) << "a linked child carries its link text";
  }
}

// A child is opened with "load last output" off, whatever the option says:
// it shows its root's runs, never those of its own file's last run. The
// option is the user's again afterwards.
TEST_F(TwoLevelTest, AChildOpensWithoutReadingItsOwnLastOutput) {
  TCVelmoranthDoc* withRuns = schematicTemplate.OpenHiddenDocument(amp);
  ASSERT_NE(withRuns, nullptr);
  withRuns->Data().m_runs.SetRunCount(2);
  ASSERT_TRUE(withRuns->DoSave(amp));
  withRuns->OnCloseDocument();
  OutputLoadRecorder reloader;
  int32_t& option = GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData;
  option = 1;
  // Opened on its own, the file's last output is read.
  TCVelmoranthDoc* alone = Open(amp);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(reloader.bases, (std::vector<std::string>{folder.File("amp.out")}));
  alone->OnCloseDocument();
  reloader.bases.clear();

  Descend(root, "X1");
  ASSERT_NE(OpenDocumentOf(amp), nullptr);
  EXPECT_TRUE(reloader.bases.empty()) << ::testing::PrintToString(reloader.bases);
  EXPECT_EQ(option, 1);
}

// A child takes its parent's analyses with the re-run file, and its
// parts' net names that carry a level (text before a colon) are put under
// its own id.
TEST_F(TwoLevelTest, AChildTakesItsParentsAnalysesAndItsIdIntoItsNets) {
  TCVelmoranthDoc* written = schematicTemplate.OpenHiddenDocument(amp);
  ASSERT_NE(written, nullptr);
  TCSchematicObject& y1 = written->GetManagers().front()->GetObjectAt(size_t(IndexOf(written, "Y1")));
  TCSchematicManager::SetPinSlotText(y1, 0, 4, "in:X7");
  TCSchematicManager::SetPinSlotText(y1, 1, 4, "plain");
  ASSERT_TRUE(written->DoSave(amp));
  written->OnCloseDocument();
  root->GetAnalysisSetup()->AC.Sweep.Stop = 5e6;
  root->GetAnalysisSetup()->Parametric.ReRunFileName = "corners.txt";

  Descend(root, "X2");
  TCVelmoranthDoc* child = OpenDocumentOf(amp);
  ASSERT_NE(child, nullptr);
  EXPECT_DOUBLE_EQ(child->GetAnalysisSetup()->AC.Sweep.Stop, 5e6);
  EXPECT_EQ(child->GetAnalysisSetup()->Parametric.ReRunFileName, "corners.txt");
  const TCSchematicObject& placed = child->GetManagers().front()->GetObjectAt(size_t(IndexOf(child, "Y1")));
  EXPECT_EQ(placed.GetPinLabelText(0, 4), "in:X2");
  EXPECT_EQ(placed.GetPinLabelText(1, 4), "plain");
}

// "Open the schematic" in the symbol sheet places nothing: the symbol's
// schematic opens linked below this one, a missing one made first (on Yes)
// with a connector for each of the symbol's pins.
TEST_F(TwoLevelTest, TheSymbolSheetOpensTheSymbolsSchematicAsAChild) {
  struct SheetAnswersOpen {
    SheetAnswersOpen()
        : previous(RegisterSymbolLibrarySheet([](TCComponentDataBaseData& selection) {
            selection.symbolFileIndex = 0;
            selection.symbolIndex = 0;
            return SymbolSheetAnswer::kOpenSchematic;
          })) {}
    ~SheetAnswersOpen() { RegisterSymbolLibrarySheet(previous); }
    SymbolLibrarySheet previous;
  } sheet;
  struct Case {
    const char* name;
    std::string path;
    bool asked;
    int savesLeft;  // negative: every save written
  };
  const Case cases[] = {{"an existing file", amp, false, -1},
                        {"a missing file", folder.File("stage.qvs"), true, -1},
                        {"a new file whose connectors cannot be saved", folder.File("full.qvs"), true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    GetVelmoranthDataBase().symbolDataBase.files.front().symbols.front().symbol.schematicPath = c.path;
    if (c.asked) ui.QueueAnswer(MessageAnswer::Yes);
    const size_t objects = root->GetManagers().front()->GetObjectCount();
    const size_t documents = schematicTemplate.DocumentCount();
    file_.savesLeft = c.savesLeft;
    TCSchematicObjectData record;
    EXPECT_FALSE(root->ChooseLibrarySymbol(record)) << "nothing is placed";
    file_.savesLeft = -1;
    EXPECT_EQ(root->GetManagers().front()->GetObjectCount(), objects);
    if (c.savesLeft >= 0) {
      ASSERT_FALSE(ui.messages.empty());
      EXPECT_EQ(ui.messages.back().text, "Unable to create schematic " + c.path);
      EXPECT_EQ(schematicTemplate.DocumentCount(), documents) << "the new document is closed";
      continue;
    }
    EXPECT_EQ(ui.messages.size(), c.asked ? 1u : 0u);
    TCVelmoranthDoc* child = OpenDocumentOf(c.path);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(child->IsTopLevel(), 0);
    if (c.asked) {
      std::vector<std::string> ports;
      for (const TCSchematicObject* connector : Connectors(child)) {
        ports.push_back(connector->GetLabelText(2) + " " + connector->GetPinLabelText(0, 4));
      }
      EXPECT_EQ(ports, (std::vector<std::string>{"0 P0", "1 P1"}));
      EXPECT_TRUE(FileExists(c.path));
    }
  }
}

// The shipped example: its block names its schematic by file name alone,
// found beside the top wherever the pair is copied.
TEST_F(HierarchyTest, TheShippedExampleDescendsIntoItsFilter) {
  TCVelmoranthDoc* top = OpenShippedExample();
  ASSERT_NE(top, nullptr);
  // The stored name alone is found beside the top as the links are made.
  EXPECT_EQ(top->GetManagers().front()->GetObjectAt(size_t(IndexOf(top, "X1"))).record.symbol.schematicPath,
            folder.File("HierarchyFilter.qvs"));
  EXPECT_GT(top->GetAnalysisSetup()->Transient.Sweep.Enabled, 0);
  Descend(top, "X1");
  EXPECT_TRUE(ui.messages.empty());
  TCVelmoranthDoc* filter = OpenDocumentOf(folder.File("HierarchyFilter.qvs"));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->GetHierarchicalId(), "X1");
  std::vector<std::string> ports;
  for (const TCSchematicObject* connector : Connectors(filter)) {
    ports.push_back(connector->GetLabelText(2) + " " + connector->GetPinLabelText(0, 4));
  }
  EXPECT_EQ(ports, (std::vector<std::string>{"0 IN", "1 OUT"}));
}

// A block pin renamed: the closed filter's connector and the wires at it
// carry the new net name, so the netlist still finds the port.
TEST_F(HierarchyTest, APortSyncNamesTheWiresAtTheConnector) {
  TCVelmoranthDoc* top = OpenShippedExample();
  ASSERT_NE(top, nullptr);
  TCSchematicObject& block = top->GetManagers().front()->GetObjectAt(size_t(IndexOf(top, "X1")));
  TCSchematicManager::SetPinSlotText(block, 0, 0, "DRIVE");
  top->SyncSubcircuitPorts(&block);
  TCVelmoranthDoc* filter = schematicTemplate.OpenHiddenDocument(folder.File("HierarchyFilter.qvs"));
  ASSERT_NE(filter, nullptr);
  const TCSchematicManager& page = *filter->GetManagers().front();
  std::vector<std::string> wireNets;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (page.GetObjectAt(i).IsWire()) wireNets.push_back(page.GetObjectAt(i).GetLabelText(3));
  }
  EXPECT_EQ(Connectors(filter)[0]->GetPinLabelText(0, 4), "DRIVE");
  EXPECT_NE(std::find(wireNets.begin(), wireNets.end(), "DRIVE"), wireNets.end()) << ::testing::PrintToString(wireNets);
  EXPECT_EQ(std::find(wireNets.begin(), wireNets.end(), "IN"), wireNets.end()) << ::testing::PrintToString(wireNets);
  filter->OnCloseDocument();
}


// Everything of the shipped example copied and pasted into a new schematic,
// dropped twice: each block keeps the block's letter and the numbers run on
// from the new schematic's counters, the other parts keep theirs apart.
TEST_F(HierarchyTest, BlocksPastedIntoANewSchematicKeepTheirLetter) {
  TCVelmoranthDoc* top = OpenShippedExample();
  ASSERT_NE(top, nullptr);
  HeadlessView* from = FirstView(top);
  from->GetManager()->SelectAll();
  top->CopySelection(from);
  TCVelmoranthDoc* fresh = NewDocument();
  ASSERT_NE(fresh, nullptr);
  HeadlessView* view = FirstView(fresh);
  TCSchematicManager& page = *view->GetManager();
  page.SetView(view);
  const size_t start = page.GetObjectCount();
  ASSERT_EQ(fresh->PasteClipboard(view, 200, 200), 5);
  for (const int32_t x : {220, 1220}) {
    fresh->RouteMouseEvent(view, TCVelmoranthDoc::MouseEvent::kDown, view->GetPageId(), TCSchematicManager::kLeftButton, x, 220);
  }
  fresh->RouteCancel(view);
  std::vector<std::string> blocks;
  std::vector<std::string> others;
  for (size_t i = start; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& pasted = page.GetObjectAt(i);
    if (pasted.IsWire() || pasted.record.LabelCount() <= 3 || pasted.GetLabelText(3).empty()) continue;
    const bool block = pasted.record.modelKind == TCSchematicObjectData::kSchematicModel;
    (block ? blocks : others).push_back(pasted.GetLabelText(3));
  }
  std::sort(blocks.begin(), blocks.end());
  EXPECT_EQ(blocks, (std::vector<std::string>{"X1", "X2"}));
  for (const std::string& other : others) EXPECT_NE(other.front(), 'X') << other;
}

// A file's bytes and the moment it was last written: a file written again
// with the same bytes is written all the same.
std::string HierarchyFileStamp(const std::filesystem::path& path) {
  return ReadFileBytes(path.string()) + "@" +
         std::to_string(std::filesystem::last_write_time(path).time_since_epoch().count());
}

// A block's schematic read only to compare its ports, with nothing to
// change, is let go unwritten: no save of it, no graph layout or workspace
// made beside it.
TEST_F(HierarchyTest, APortSyncWithNothingToChangeWritesNothing) {
  TCVelmoranthDoc* top = OpenShippedExample();
  ASSERT_NE(top, nullptr);
  TCSchematicObject& block = top->GetManagers().front()->GetObjectAt(size_t(IndexOf(top, "X1")));
  // The ports as the block names them already.
  top->SyncSubcircuitPorts(&block);
  std::map<std::string, std::string> before;
  for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
    if (item.is_regular_file()) before[item.path().string()] = HierarchyFileStamp(item.path());
  }
  top->SyncSubcircuitPorts(&block);
  std::map<std::string, std::string> after;
  for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
    if (item.is_regular_file()) after[item.path().string()] = HierarchyFileStamp(item.path());
  }
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace vel::testing
