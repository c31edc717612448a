#pragma once
// The circuit database: the circuit folders in use, each with the circuit
// files (.jcl) found in it. A circuit's properties live in its own file;
// in memory they are the five rows of its name record, filled when the
// folder is scanned.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/name_value_data.h"
#include "libraries/indexed_lookup.h"
#include "platform/archive.h"

// One circuit file of a folder.
class TCCircuitsNameData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCCircuitsNameData)
 public:
  enum Row : int { kIdRow, kCircuitTypeRow, kCircuitNameRow, kFileNameRow, kDescriptionRow };
  static constexpr int kRowCount = 5;

  // The five rows with their names and initial texts.
  TCCircuitsNameData();

  // Name, row count and each row (name and number only, as rows store).
  // No file holds this form; the circuit database stores names alone.
  void Serialize(vel::Archive& ar) override;

  // The row's text; empty for a row outside the list.
  std::string RowText(int row) const;
  // False, nothing changed, for a row outside the list.
  bool SetRowText(int row, const std::string& text);

  friend bool operator==(const TCCircuitsNameData&, const TCCircuitsNameData&) = default;

  int32_t treeItem = 0;  // the circuit's item in the circuits tree; copied, never stored
  // Its properties were edited and are not in its file yet; never stored.
  bool changed = false;
  std::string name;      // the file name without ".jcl"
  std::vector<TCNameValueData> rows;
};

// One circuit folder: the folder is its parent folder followed by its title.
class TCCircuitsDataBaseData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCCircuitsDataBaseData)
 public:
  // The circuit names, folder, title, spare string and the stored int,
  // without a class tag. Loading gives fresh circuits with their initial
  // rows, named as stored.
  void Serialize(vel::Archive& ar) override;

  std::string Path() const { return folder + title; }
  TCCircuitsNameData* Circuit(int index) { return ElementAt(circuits, index); }
  const TCCircuitsNameData* Circuit(int index) const { return ElementAt(circuits, index); }

  // Index of the circuit named `name` (ignoring case), or -1.
  int FindCircuit(std::string_view name) const;
  // The circuit files of `folderPath` (ending in a separator): those whose
  // extension is "jcl" in any case, sorted by name ignoring case, become
  // fresh circuits named without the extension. False, with no circuits
  // listed, when the folder holds none or cannot be read.
  bool ScanFolder(const std::string& folderPath);
  // ScanFolder on this folder, then each circuit's name and file path into
  // its rows and, when the circuit file reads through the circuit file
  // link, its type, name and description from the file's page; a file the
  // link cannot read is logged as a warning.
  bool ScanFolderAndReadProperties();
  // Writes a circuit's type, name and description into its file's page.
  // False for an index outside the circuits or a file that cannot be read
  // or written (logged as a warning). A written circuit is no longer
  // changed.
  bool WriteCircuitProperties(int index);
  // Every changed circuit, skipping those that fail; true.
  bool WriteAllCircuitProperties();
  // The folder's own path with a separator, where its circuit files lie.
  std::string FolderPath() const;

  friend bool operator==(const TCCircuitsDataBaseData&, const TCCircuitsDataBaseData&) = default;

  std::vector<TCCircuitsNameData> circuits;
  std::string folder;  // the parent folder, ending in a backslash
  std::string title;   // the folder's own name
  std::string spareText;
  int32_t storedInt = -1;
  int32_t treeItem = 0;  // the folder's item in the circuits tree; never stored
};

class TCCircuitsDataBase : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCCircuitsDataBase)
 public:
  // The spare strings, the three texts and the int, then the folders;
  // without a class tag.
  void Serialize(vel::Archive& ar) override;

  TCCircuitsDataBaseData* Folder(int index) { return ElementAt(folders, index); }
  const TCCircuitsDataBaseData* Folder(int index) const { return ElementAt(folders, index); }

  // Every folder in order. One that cannot be scanned is logged as a
  // warning and the rest go on; true when none failed.
  bool ScanAllFolders();
  // Every folder in order; true when every folder gave true.
  bool WriteAllCircuitProperties();

  friend bool operator==(const TCCircuitsDataBase&, const TCCircuitsDataBase&) = default;

  // Stored only.
  std::vector<std::string> spareStrings;
  std::array<std::string, 3> spareTexts;
  int32_t spareInt = -1;
  std::vector<TCCircuitsDataBaseData> folders;
};
