// The create-symbol settings file beside a schematic: bytes laid out by
// hand read back field by field and are written back the same; a file of
// another schematic never takes the record's path; short and damaged
// files leave the record as it was, with one log line.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

Bytes SettingsImage(const std::string& schematic) {
  ByteBuilder b;
  b.I32(1234);
  for (const std::string& text : {std::string("AMP"), std::string("/lib/User.qvm"), schematic, std::string("AMPM"),
                                  std::string("/lib/m.lib"), std::string("IN OUT VCC "), std::string("VCC"),
                                  std::string(""), std::string("IN"), std::string("OUT")}) {
    b.Str(text);
  }
  b.I32(3).Str("IN").Str("OUT").Str("VCC");  // pin names
  b.I32(1).Str("VCC");                        // top
  b.I32(0);                                   // bottom
  b.I32(1).Str("IN");                         // left
  b.I32(1).Str("OUT");                        // right
  b.I32(3).I32(0).I32(1).I32(2);              // pin ids
  return b.bytes();
}

std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(CreateSymbolSettings, AFileLaidOutByHandReadsFieldByFieldAndWritesBackTheSame) {
  TempFolder folder;
  ScriptedUiServices ui;
  const std::string schematic = folder.File("amp.qvs");
  WriteFileBytes(folder.File("amp.qvp"), AsText(SettingsImage(schematic)));
  TCCreateSymbolFromSchematicData record;
  record.schematicPath = schematic;
  EXPECT_EQ(record.SettingsPath(), folder.File("amp.qvp"));
  ASSERT_TRUE(record.LoadSettings());
  EXPECT_EQ(record.symbolName, "AMP");
  EXPECT_EQ(record.symbolFilePath, "/lib/User.qvm");
  EXPECT_EQ(record.modelName, "AMPM");
  EXPECT_EQ(record.modelFilePath, "/lib/m.lib");
  EXPECT_EQ(record.allPinNames, "IN OUT VCC ");
  EXPECT_EQ(record.topPinNames, "VCC");
  EXPECT_EQ(record.bottomPinNames, "");
  EXPECT_EQ(record.leftPinNames, "IN");
  EXPECT_EQ(record.rightPinNames, "OUT");
  EXPECT_EQ(record.pinNames, (std::vector<std::string>{"IN", "OUT", "VCC"}));
  EXPECT_EQ(record.topPins, std::vector<std::string>{"VCC"});
  EXPECT_TRUE(record.bottomPins.empty());
  EXPECT_EQ(record.leftPins, std::vector<std::string>{"IN"});
  EXPECT_EQ(record.rightPins, std::vector<std::string>{"OUT"});
  EXPECT_EQ(record.pinIds, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(record.GetPinId("vcc"), 2);
  EXPECT_TRUE(ui.logLines.empty());

  WriteFileBytes(folder.File("amp.qvp"), "");
  ASSERT_TRUE(record.SaveSettings());
  EXPECT_EQ(ReadFileBytes(folder.File("amp.qvp")), AsText(SettingsImage(schematic)));
}

TEST(CreateSymbolSettings, TheRecordsPathStaysItsOwn) {
  TempFolder folder;
  ScriptedUiServices ui;
  const std::string schematic = folder.File("copy.qvs");
  // A settings file copied with its schematic names the old one.
  WriteFileBytes(folder.File("copy.qvp"), AsText(SettingsImage(folder.File("elsewhere/amp.qvs"))));
  TCCreateSymbolFromSchematicData record;
  record.schematicPath = schematic;
  ASSERT_TRUE(record.LoadSettings());
  EXPECT_EQ(record.schematicPath, schematic);
  record.symbolName = "CHANGED";
  ASSERT_TRUE(record.SaveSettings());
  TCCreateSymbolFromSchematicData again;
  again.schematicPath = schematic;
  ASSERT_TRUE(again.LoadSettings());
  EXPECT_EQ(again.symbolName, "CHANGED");
}

TEST(CreateSymbolSettings, ShortDamagedAndMissingFilesLeaveTheRecordAsItWas) {
  TempFolder folder;
  const std::string schematic = folder.File("amp.qvs");
  const Bytes image = SettingsImage(schematic);
  ByteBuilder hugeIds;
  hugeIds.I32(1234);
  for (int i = 0; i < 10; ++i) hugeIds.Str("");
  for (int i = 0; i < 5; ++i) hugeIds.I32(0);
  hugeIds.I32(0x7fffffff).I32(0).I32(0).U16(0);
  std::vector<std::string> damaged;
  for (size_t length = 0; length < image.size(); length += 3) damaged.push_back(AsText(image).substr(0, length));
  damaged.push_back(AsText(hugeIds.bytes()));
  for (const std::string& bytes : damaged) {
    ScriptedUiServices ui;
    WriteFileBytes(folder.File("amp.qvp"), bytes);
    TCCreateSymbolFromSchematicData record;
    record.schematicPath = schematic;
    record.symbolName = "KEPT";
    EXPECT_FALSE(record.LoadSettings()) << bytes.size();
    EXPECT_EQ(record.symbolName, "KEPT");
    EXPECT_TRUE(record.pinNames.empty());
    ASSERT_EQ(ui.logLines.size(), 1u) << bytes.size();
    EXPECT_EQ(ui.logLines[0].title, "Warning");
    EXPECT_NE(ui.logLines[0].text.find(folder.File("amp.qvp")), std::string::npos);
  }
  ScriptedUiServices ui;
  TCCreateSymbolFromSchematicData record;
  record.schematicPath = folder.File("none.qvs");
  EXPECT_FALSE(record.LoadSettings());
  EXPECT_TRUE(ui.logLines.empty()) << "a missing file is no fault";
  record.schematicPath = "";
  EXPECT_FALSE(record.SaveSettings());
  EXPECT_EQ(record.SettingsPath(), "");
}

}  // namespace
}  // namespace vel::testing
