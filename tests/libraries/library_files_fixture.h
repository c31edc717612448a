#pragma once
// A library object over a data folder of its own: the Default and System
// folders under a temporary folder, the default file names assigned and
// the location folders pointed at the Default folder, as start-up leaves
// them. Log lines and messages are recorded.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_folders.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "schematic/schematic_core_classes.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/schematic/component_record_samples.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

// A model library with one model and one subcircuit, as a vendor writes
// them: comments, odd spacing, no corner suffixes.
inline constexpr std::string_view kVendorLibraryText =
    "* Vendor library\n"
    ".model   QVEND   NPN ( BF=150   IS=1e-15 )\n"
    "\n"
    ".SUBCKT AMP 1 2 3\n"
    "R1 1 2 1k\n"
    "R2 2 3 2k\n"
    ".ENDS\n";

// A resistor under another symbol name.
inline TCSchematicObjectData NamedSymbol(const std::string& name) {
  TCSchematicObjectData record = ResistorRecord();
  record.symbol.symbolName = name;
  return record;
}

inline std::string ModelLibraryText(const std::vector<std::string>& modelNames) {
  std::string text;
  for (const std::string& name : modelNames) text += ".MODEL " + name + " NPN(BF=100)\r\n\r\n";
  return text;
}

class LibraryFilesTest : public ::testing::Test {
 protected:
  LibraryFilesTest() {
    RegisterSchematicCoreClasses();
    std::filesystem::create_directories(temp_.Path() / "data" / "Default");
    std::filesystem::create_directories(temp_.Path() / "data" / "System");
    PrepareAsAtStartUp(db_);
  }
  // The set-up buttons change the program's set-up path.
  ~LibraryFilesTest() override { SetLibrarySetupPath(""); }

  // What start-up does before the libraries load.
  static void PrepareAsAtStartUp(TCVelmoranthDataBase& db) {
    db.AssignDefaultFileNames();
    db.SetLibraryDirectory(GetDataFolder());
  }

  static std::string DefaultFile(std::string_view name) { return GetDefaultFolder() + std::string(name); }
  static std::string SystemFile(std::string_view name) { return GetSystemFolder() + std::string(name); }
  static void Write(const std::string& path, std::string_view bytes) {
    WriteFileWithFolders(path, std::string(bytes));
  }
  static std::string Read(const std::string& path) { return ReadFileBytes(path); }

  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const ScriptedUiServices::LogLine& line : ui_.logLines) {
      texts.push_back(line.title + ": " + line.text);
    }
    return texts;
  }

  TempFolder temp_;
  ScopedDataFolders folders_{temp_.File("data"), {}};
  ScriptedUiServices ui_;
  TCVelmoranthDataBase db_;
};

// Byte strings compared without printing them whole: the first offset at
// which they part.
inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at byte " << at;
}

// The bytes of a symbol file form written by hand through an archive: the
// list tag, `count` and the records.
inline std::string SymbolFileBytes(int32_t count, std::vector<TCSchematicObjectData>& records) {
  MemoryStream stream;
  Archive ar(stream, Archive::Mode::Store);
  ar.WriteClass(TCSymbolDataBaseDataList::StaticRuntimeClass());
  ar << count;
  for (TCSchematicObjectData& record : records) record.Serialize(ar);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

}  // namespace vel::testing
