#pragma once
// Hierarchical designs written to a temporary folder through the real
// schematic file: blocks are resistor drawings carrying a schematic, and
// the library holds their symbol so that pin renames reach it.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/document_owning_template.h"
#include "document/schematic_file.h"
#include "document/sub_schematic_relinker.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

// The real schematic file, counting the saves of each path.
class CountingFileSteps final : public TCSchematicFileSteps {
 public:
  bool OpenDocumentFile(TCVelmoranthDoc& doc, const std::string& path) override {
    return file_.OpenDocumentFile(doc, path);
  }
  bool SaveDocumentFile(TCVelmoranthDoc& doc, const std::string& path) override {
    saved.push_back(path);
    if (savesLeft == 0) return false;
    if (savesLeft > 0) --savesLeft;
    return file_.SaveDocumentFile(doc, path);
  }
  int SavesOf(const std::string& path) const { return int(std::count(saved.begin(), saved.end(), path)); }
  std::vector<std::string> saved;
  // Saves written before every later one fails, as on a full disk;
  // negative: every save is written.
  int savesLeft = -1;

 private:
  TCSchematicFile file_;
};

class HierarchyTest : public DocumentTest {
 protected:
  HierarchyTest() {
    previousSteps_ = InstallSchematicFileSteps(&file_);
    GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData = 0;
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    savedSymbols_ = db.symbolDataBase.files;
    db.symbolDataBase.files.clear();
    TCSymbolDataBaseData library;
    library.folder = folder.Path().string() + "/";
    library.fileName = "Blocks.qvm";
    library.symbols.push_back(BlockRecord("", 2));
    db.symbolDataBase.files.push_back(library);
  }
  ~HierarchyTest() override {
    GetVelmoranthDataBase().symbolDataBase.files = savedSymbols_;
    InstallSchematicFileSteps(previousSteps_);
    GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData = savedLoadOption_;
  }

  // A block drawn as the resistor is, on schematic `path`, with `pins`
  // pins named P0, P1, ...
  TCSchematicObjectData BlockRecord(const std::string& path, size_t pins) const {
    TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry);
    record.objectKind = 0;
    record.modelKind = TCSchematicObjectData::kSchematicModel;
    record.symbol.symbolName = "Block";
    record.symbol.libraryFolder = folder.Path().string() + "/";
    record.symbol.libraryFile = "Blocks.qvm";
    record.symbol.schematicPath = path;
    record.model.identity.name = "BLOCK";
    const TCSchematicPinData pin = record.pins.front();
    record.pins.assign(pins, pin);
    for (size_t i = 0; i < pins; ++i) record.PinAt(i).PartAt(TCSchematicPinData::kPinName).text = "P" + std::to_string(i);
    return record;
  }
  // Block `name` on schematic `path` appended to `doc`'s first page; its index.
  int32_t AddBlock(TCVelmoranthDoc* doc, const std::string& name, const std::string& path, size_t pins = 2) {
    TCSchematicObjectData record = BlockRecord(path, pins);
    record.LabelAt(3).text = name;
    return doc->GetManagers().front()->AddObjectCopy(record);
  }
  // A new schematic holding blocks `names` on `child` (none for an empty
  // one), saved as `file` in the folder and closed; its path.
  std::string WriteSchematic(const std::string& file, const std::vector<std::string>& names = {},
                             const std::string& child = "") {
    TCVelmoranthDoc* doc = NewDocument();
    for (const std::string& name : names) AddBlock(doc, name, child);
    const std::string path = folder.File(file);
    EXPECT_TRUE(doc->DoSave(path));
    doc->OnCloseDocument();
    return path;
  }
  // Opens `path` as the program opens a file.
  TCVelmoranthDoc* Open(const std::string& path) { return schematicTemplate.OpenDocumentFile(path); }
  // The shipped example and the filter it names by file name alone,
  // copied into the folder; the example opened.
  TCVelmoranthDoc* OpenShippedExample() {
    for (const char* name : {"Hierarchy.qvs", "HierarchyFilter.qvs"}) {
      std::filesystem::copy_file(std::string(VEL_SOURCE_DIR) + "/data/Examples/" + name, folder.File(name));
    }
    return Open(folder.File("Hierarchy.qvs"));
  }
  // The index of block `name` on `doc`'s first page, -1 when none.
  static int32_t IndexOf(TCVelmoranthDoc* doc, const std::string& name) {
    TCSchematicManager* page = doc->GetManagers().front().get();
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (object.record.LabelCount() > 3 && object.GetLabelText(3) == name) return int32_t(i);
    }
    return -1;
  }
  // D on block `name`: the descend of a hit on its body.
  static void Descend(TCVelmoranthDoc* doc, const std::string& name) {
    TCHitTestResult hit;
    hit.objectIndex = IndexOf(doc, name);
    hit.hitPart = 1;
    doc->DescendIntoSchematic(FirstView(doc)->GetManager(), FirstView(doc), hit);
  }
  // The open (shown) document of `path`, null when none.
  TCVelmoranthDoc* OpenDocumentOf(const std::string& path) {
    for (TCVelmoranthDoc* doc : schematicTemplate.Documents()) {
      if (doc->GetPathName() == path && !doc->IsHidden()) return doc;
    }
    return nullptr;
  }
  // The connectors (kind 21) of `doc`'s first page, in order.
  static std::vector<const TCSchematicObject*> Connectors(TCVelmoranthDoc* doc) {
    std::vector<const TCSchematicObject*> found;
    const TCSchematicManager* page = doc->GetManagers().front().get();
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      if (page->GetObjectAt(i).GetKind() == 21) found.push_back(&page->GetObjectAt(i));
    }
    return found;
  }

  // The attached schematic paths of the blocks of the file at `path`, in
  // page order, read without a window.
  std::vector<std::string> AttachedPaths(const std::string& path) {
    std::vector<std::string> paths;
    TCVelmoranthDoc* doc = schematicTemplate.OpenHiddenDocument(path);
    if (doc == nullptr) return paths;
    const TCSchematicManager* page = doc->GetManagers().front().get();
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const std::string& attached = page->GetObjectAt(i).record.symbol.schematicPath;
      if (page->GetObjectAt(i).record.modelKind == TCSchematicObjectData::kSchematicModel) paths.push_back(attached);
    }
    doc->OnCloseDocument();
    return paths;
  }

  // Every symbol the library holds, as "file/name -> schematic".
  static std::vector<std::string> LibrarySymbols() {
    std::vector<std::string> symbols;
    for (const TCSymbolDataBaseData& file : GetVelmoranthDataBase().symbolDataBase.files) {
      for (const TCSchematicObjectData& symbol : file.symbols) {
        symbols.push_back(file.fileName + "/" + symbol.symbol.symbolName + " -> " + symbol.symbol.schematicPath);
      }
    }
    return symbols;
  }

  TempFolder folder;
  CountingFileSteps file_;

 private:
  // The program's own drawings, and a screen to make the connector's shown
  // net name on: connectors are built as a user places them.
  ScopedBuiltinFixture drawnBuiltins_{BuiltinDrawings::Started};
  ScopedRecordingScreen screen_;
  TCSchematicFileSteps* previousSteps_ = nullptr;
  std::vector<TCSymbolDataBaseData> savedSymbols_;
  int32_t savedLoadOption_ = GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData;
};

}  // namespace vel::testing
