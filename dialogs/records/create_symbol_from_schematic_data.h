#pragma once
// The create-symbol record: what the two block-symbol dialogs collect and
// the library object lays out as a block symbol. The program holds one
// (GetCreateSymbolRecord); the dialogs are handed a copy and the library
// object reads it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vel {
class Archive;
}

// Its settings file lies beside the schematic: the schematic path with the
// extension "qvp", the marker 1234, the ten strings, then the pin names,
// the four side lists and the pin ids, each with its count.
class TCCreateSymbolFromSchematicData {
 public:
  static constexpr int32_t kSettingsMarker = 1234;

  void Serialize(vel::Archive& ar);
  // The settings file of `schematicPath`; empty when the path has no stem.
  std::string SettingsPath() const;
  enum class SettingsRead { kRead, kNoFile, kDamaged };
  // Reads the settings file of the schematic path. The path stays this
  // record's own whatever the file holds. No file (or no path) leaves the
  // record as it was; a short or damaged file leaves it as a new record
  // holding only its schematic path, and its caller says so in the log
  // (the schematic opens all the same).
  SettingsRead ReadSettingsFile();
  bool LoadSettings() { return ReadSettingsFile() == SettingsRead::kRead; }
  // Writes the settings file (through a temporary file, and not at all
  // when it already holds the same bytes); false when the path has no
  // stem or the file could not be written.
  bool SaveSettings();
  friend bool operator==(const TCCreateSymbolFromSchematicData&, const TCCreateSymbolFromSchematicData&) = default;
  // The strings and every list.
  void Copy(const TCCreateSymbolFromSchematicData& source) { *this = source; }
  // The pin count N: the length of the list of all pin names.
  int PinCount() const { return static_cast<int>(pinNames.size()); }
  // The id beside the first pin name equal to `name` ignoring case; -1
  // when none is, or when the name and id lists differ in length.
  int GetPinId(std::string_view name) const;
  // The first pin name, in collection order, whose id is `id`; "" when
  // `id` is negative, not below the pin count, or nobody's.
  std::string GetPinNameById(int32_t id) const;
  // The four side lists made again from the side texts, word by word.
  void ParseSidePinTexts();
  // Parses, then writes each side text again from its list with only the
  // names of known pins, each followed by a blank. The lists are left as
  // parsed: they may still hold a name the text no longer shows.
  void CleanSidePinTexts();

  std::string symbolName;
  std::string symbolFilePath;
  std::string schematicPath;
  std::string modelName;
  std::string modelFilePath;
  // The texts of the dialog: every pin name followed by a blank, and the
  // names of each side as typed.
  std::string allPinNames;
  std::string topPinNames;
  std::string bottomPinNames;
  std::string leftPinNames;
  std::string rightPinNames;
  std::vector<std::string> pinNames;
  std::vector<int32_t> pinIds;  // parallel to pinNames
  std::vector<std::string> topPins;
  std::vector<std::string> bottomPins;
  std::vector<std::string> leftPins;
  std::vector<std::string> rightPins;
};

// The program's one record. User-interface thread only.
TCCreateSymbolFromSchematicData& GetCreateSymbolRecord();
