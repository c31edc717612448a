// A schematic stream assembled byte by byte from the file layout, loaded
// into a document and saved again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/schematic_file.h"
#include "foundation/paths.h"
#include "platform/compound_file.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/document_fixture.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class SchematicFileFixtureTest : public DocumentTest {
 protected:
  SchematicFileFixtureTest() : previous_(InstallSchematicFileSteps(&file_)) {
    saved_ = GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData;
    GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData = 0;
  }
  ~SchematicFileFixtureTest() override {
    GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData = saved_;
    InstallSchematicFileSteps(previous_);
  }

  // Item 3 in its own record's form, as a setup once loaded holds it,
  // naming the schematic at `path` as the open makes it.
  static Bytes SetupBytes(const std::string& path, const std::string& stem) {
    TCAnalysisSetup setup;
    setup.Copy(GetVelmoranthGlobalData().AnalysisSetup);
    setup.SchematicPath = path;
    setup.NetlistFilePath = stem + ".cir";
    setup.IncludeFiles = {stem + ".lib", stem + "Models.lib"};
    TCAnalysisSetup settled;
    settled.Copy(setup);
    Load(settled, Store(setup));
    return Store(settled);
  }

  static void Page(ByteBuilder& b, int32_t number, const char* title, uint8_t shown) {
    b.I32(number).Str(title).Str("")   // page data
        .I32(number).U8(shown)         // page number, shown flag
        .Pt(0, 0).Pt(40, 24).Pt(1024, 1024)
        .U32(0x3F800000)               // zoom 1
        .Pt(0, 0).Str("W1")
        .I32(0);                       // no objects
  }

  static void Placement(ByteBuilder& b, uint32_t show, Rect normal) {
    b.U32(44).U32(0).U32(show).Pt(-1, -1).Pt(-1, -1).Rc(normal.left, normal.top, normal.right,
                                                           normal.bottom);
  }

  TempFolder folder;

 private:
  TCSchematicFile file_;
  TCSchematicFileSteps* previous_;
  int32_t saved_ = 0;
};

TEST_F(SchematicFileFixtureTest, AHandBuiltStreamLoadsAndSavesBackTheSame) {
  const std::string path = folder.File("bridge.qvs");
  const std::string stem = folder.File("bridge");
  ByteBuilder b;
  b.U32(0);  // 1: no embedded objects
  const Bytes setup = SetupBytes(path, stem);
  const size_t setupAt = b.bytes().size();
  Bytes stream = b.bytes();
  stream.insert(stream.end(), setup.begin(), setup.end());  // 3
  ByteBuilder rest;
  rest.Str(stem + ".cir").Str(stem + ".lib").Str(stem + ".out").Str(stem + "Models.lib")
      .Str(stem + "ProjectWorkspace.jws").Str(ReplaceExtension(path, "out"))
      .Str(stem + "Graph.qvg").Str("/symbols/bridge.sym").Str(stem + "Notes.txt");  // 4-12
  rest.I32(2);   // 13: graph windows
  rest.I32(1);   // 14: runs (the run set always holds one slot)
  rest.I32(30);  // 15: more counters than ours
  for (int32_t i = 0; i < 30; ++i) rest.I32(i * 3);  // 16
  const size_t versionAt = setupAt + setup.size() + rest.bytes().size();
  rest.U32(0).U32(0).Str("7").Str("b").Str("c").Str("d");  // 17: file version 7
  const size_t versionEnd = versionAt + 16;
  rest.I32(9);   // 18: sticky probe
  rest.I32(2);   // 19
  Page(rest, 0, "Main", 1);
  Placement(rest, 3, Rect{10, 20, 1210, 920});
  Page(rest, 3, "Power", 0);
  Placement(rest, 3, Rect{10, 20, 1210, 920});
  rest.I32(12345678);  // 21
  stream.insert(stream.end(), rest.bytes().begin(), rest.bytes().end());
  WriteCompoundContents(path, stream);

  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  ASSERT_TRUE(doc->OnOpenDocument(path));
  EXPECT_FALSE(doc->IsLoadedInvalid());
  const TCVelmoranthDocData& data = doc->Data();
  ASSERT_EQ(data.m_designatorCounters.size(), 30u);
  EXPECT_EQ(data.m_designatorCounters[29], 87);
  EXPECT_EQ(data.m_graphWindowCount, 2);
  EXPECT_EQ(data.m_symbolLibraryPath, "/symbols/bridge.sym");
  EXPECT_EQ(doc->VersionInfo().FileVersion, "7");
  ASSERT_EQ(doc->GetManagers().size(), 2u);
  EXPECT_EQ(doc->GetManagers()[0]->GetPageData().pageTitle, "Main");
  EXPECT_EQ(doc->GetManagers()[0]->GetScrollPosition(), (Point{40, 24}));
  EXPECT_EQ(doc->GetManagers()[1]->GetPageNumber(), 3);
  EXPECT_EQ(doc->GetManagers()[1]->GetView(), nullptr);
  EXPECT_EQ(FirstView(doc)->GetMode(), 9);
  EXPECT_EQ(FirstView(doc)->GetPageId(), 0);
  WindowPlacement expected = WindowPlacement::Default();
  expected.flags = 0;
  expected.showCommand = 3;
  expected.normalPosition = Rect{10, 20, 1210, 920};
  EXPECT_EQ(doc->FirstPagePlacement(), expected);
  const auto& ids = doc->GetPageIds().Entries();
  EXPECT_EQ(ids.size(), 2u);

  // Saved again (the frame took the placement at its first draw): the same
  // stream, but for the version record, which carries our own version.
  FirstView(doc)->SetFramePlacement(doc->FirstPagePlacement());
  ASSERT_TRUE(doc->DoSave(path));
  const Bytes again = ReadCompoundContents(path);
  Bytes expectedStream = stream;
  const Bytes ourVersion = ByteBuilder().U32(0).U32(0).Str("1").Str("b").Str("c").Str("d").bytes();
  expectedStream.erase(expectedStream.begin() + versionAt, expectedStream.begin() + versionEnd);
  expectedStream.insert(expectedStream.begin() + versionAt, ourVersion.begin(), ourVersion.end());
  EXPECT_EQ(again, expectedStream);
}

}  // namespace
}  // namespace vel::testing
