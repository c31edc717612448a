/*
 * Keeps the settings for making a symbol from a schematic: loads and saves them in a file named
 * after the schematic, looks pins up by name or id, and splits the pin texts of the four sides
 * into lists. One Serialize serves both directions, so reading and saving share a single layout.
 * The file path is derived from schematicPath, which must be set before either is called. Cleaning
 * the side texts relies on pinNames and pinIds, two parallel lists that must be filled first.
 */
#include "dialogs/records/create_symbol_from_schematic_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "foundation/words.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/text_file_write.h"

namespace {

// No settings file of this program comes near this size.
constexpr uintmax_t kLargestSettingsFile = uintmax_t(16) << 20;

void TransferStrings(vel::Archive& ar, std::vector<std::string>& strings) {
  if (ar.IsStoring()) {
    ar.WriteCount(strings.size());
    for (const std::string& text : strings) ar << text;
    return;
  }
  // A string takes at least one byte in the file, so the count is read with that minimum element
  // size before memory is reserved for it.
  const uint32_t count = ar.ReadCount(1);
  strings.clear();
  strings.reserve(count);
  for (uint32_t i = 0; i < count; ++i) strings.push_back(ar.ReadString());
}

}  // namespace

void TCCreateSymbolFromSchematicData::Serialize(vel::Archive& ar) {
  int32_t marker = kSettingsMarker;
  ar.Transfer(marker);  // read and not tested, as every version wrote it
  // The order of these texts, and of the lists after them, is the file layout: moving, adding or
  // removing one makes existing files read wrongly.
  for (std::string* text : {&symbolName, &symbolFilePath, &schematicPath, &modelName, &modelFilePath, &allPinNames,
                            &topPinNames, &bottomPinNames, &leftPinNames, &rightPinNames}) {
    ar.Transfer(*text);
  }
  for (std::vector<std::string>* list : {&pinNames, &topPins, &bottomPins, &leftPins, &rightPins}) {
    TransferStrings(ar, *list);
  }
  if (ar.IsStoring()) {
    ar.WriteCount(pinIds.size());
    for (int32_t id : pinIds) ar << id;
    return;
  }
  // The ids have a count of their own, so a file can hold fewer or more ids than pin names; the
  // lookups below allow for that.
  const uint32_t count = ar.ReadCount(sizeof(int32_t));
  pinIds.assign(count, 0);
  for (int32_t& id : pinIds) ar >> id;
}

std::string TCCreateSymbolFromSchematicData::SettingsPath() const {
  // An empty path tells the callers there is no file to use: reading reports kNoFile and saving
  // returns false.
  if (RemoveExtension(schematicPath).empty()) return {};
  return ReplaceExtension(schematicPath, "qvp");
}

// With kNoFile the record stays as it was, with kDamaged it goes back to defaults, and with kRead
// it takes the file's values. The schematic path survives in all three cases.
TCCreateSymbolFromSchematicData::SettingsRead TCCreateSymbolFromSchematicData::ReadSettingsFile() {
  const std::string path = SettingsPath();
  if (path.empty()) return SettingsRead::kNoFile;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return SettingsRead::kNoFile;
  const uintmax_t size = std::filesystem::file_size(path, error);
  std::vector<uint8_t> bytes;
  // The limit is 16 * 1048576 = 16777216 bytes, checked before anything is read into memory; a
  // larger file counts as damaged.
  bool read = !error && size <= kLargestSettingsFile;
  if (read) {
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    read = !file.bad();
  }
  // Read into a record of its own: a file failing part way changes nothing.
  TCCreateSymbolFromSchematicData loaded;
  if (read) {
    try {
      vel::MemoryStream stream{std::span<const uint8_t>(bytes)};
      vel::Archive ar(stream, vel::Archive::Mode::Load);
      loaded.Serialize(ar);
    } catch (const vel::ArchiveException&) {
      read = false;
    }
  }
  // The file may name another schematic (a copied one): the settings are
  // this schematic's, and so is every later save.
  if (!read) {
    TCCreateSymbolFromSchematicData fresh;
    // The path is copied before the assignment, which overwrites this record's own.
    fresh.schematicPath = schematicPath;
    *this = std::move(fresh);
    return SettingsRead::kDamaged;
  }
  loaded.schematicPath = schematicPath;
  *this = std::move(loaded);
  return SettingsRead::kRead;
}

bool TCCreateSymbolFromSchematicData::SaveSettings() {
  const std::string path = SettingsPath();
  if (path.empty()) return false;
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  Serialize(ar);
  // Flushed before Bytes() is read, so that nothing is left behind in the archive.
  ar.Flush();
  const std::vector<uint8_t>& bytes = stream.Bytes();
  // Written at every close and mostly unchanged: a file already holding
  // these bytes is left as it is. A new one still goes in by a rename.
  return vel::WriteReplaceableTextFileUnlessSame(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int TCCreateSymbolFromSchematicData::GetPinId(std::string_view name) const {
  // Lists of unequal length cannot be paired reliably, so no name is found at all. Otherwise the
  // first match wins, ignoring case.
  if (pinNames.size() != pinIds.size()) return -1;
  for (size_t i = 0; i < pinNames.size(); ++i) {
    if (EqualsNoCase(pinNames[i], name)) return pinIds[i];
  }
  return -1;
}

std::string TCCreateSymbolFromSchematicData::GetPinNameById(int32_t id) const {
  // With 8 pin names only ids 0 to 7 are searched for; any other id gives an empty name.
  if (id < 0 || static_cast<size_t>(id) >= pinNames.size()) return {};
  const size_t count = std::min(pinNames.size(), pinIds.size());
  for (size_t i = 0; i < count; ++i) {
    if (pinIds[i] == id) return pinNames[i];
  }
  return {};
}

void TCCreateSymbolFromSchematicData::ParseSidePinTexts() {
  const std::pair<const std::string*, std::vector<std::string>*> sides[] = {
      {&topPinNames, &topPins}, {&bottomPinNames, &bottomPins}, {&leftPinNames, &leftPins}, {&rightPinNames, &rightPins}};
  for (const auto& [text, list] : sides) {
    list->clear();
    std::string word = GetFirstWord(*text);
    std::string rest = GetRestAfterFirstWord(*text);
    // The next word must be taken before rest is shortened, or it would be skipped. "A B" yields
    // "A", then "B", then an empty word that ends the loop; duplicates are kept.
    while (!word.empty()) {
      list->push_back(std::move(word));
      word = GetFirstWord(rest);
      rest = GetRestAfterFirstWord(rest);
    }
  }
}

void TCCreateSymbolFromSchematicData::CleanSidePinTexts() {
  // Parsed afresh so that the lists match the current texts. Only the texts are cleaned
  // afterwards; the lists keep the unknown names.
  ParseSidePinTexts();
  const std::pair<std::string*, const std::vector<std::string>*> sides[] = {
      {&topPinNames, &topPins}, {&bottomPinNames, &bottomPins}, {&leftPinNames, &leftPins}, {&rightPinNames, &rightPins}};
  for (const auto& [text, list] : sides) {
    std::string cleaned;
    for (const std::string& name : *list) {
      // If "X" is no pin, "A X B" becomes "A B " with its trailing space. When names and ids
      // differ in number, every name is dropped and the texts end up empty.
      if (GetPinId(name) >= 0) cleaned += name + " ";
    }
    *text = std::string(TrimLeftAscii(cleaned));
  }
}

TCCreateSymbolFromSchematicData& GetCreateSymbolRecord() {
  // One record shared by all callers, made on first use.
  static TCCreateSymbolFromSchematicData record;
  return record;
}
