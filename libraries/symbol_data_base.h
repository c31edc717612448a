#pragma once
// The symbol database: the symbol files (.qvm) in use, each with its
// symbols, one component record per symbol. The database file lists the
// files and what the library sheets had selected in them; the symbols
// themselves live in the symbol files.

#include <cstdint>
#include <string>
#include <vector>

#include "libraries/indexed_lookup.h"
#include "platform/archive.h"
#include "schematic/records/schematic_object_data.h"

// One symbol file. Each symbol's library file and folder name this file.
class TCSymbolDataBaseData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSymbolDataBaseData)
 public:
  // Its class tag, the five strings and the selected symbol index; the
  // symbols are not part of it. Loading clears the tree item. A class tag
  // that cannot be taken leaves the record as it was.
  void Serialize(vel::Archive& ar) override;

  std::string Path() const { return folder + fileName; }
  TCSchematicObjectData* Symbol(int index) { return ElementAt(symbols, index); }
  const TCSchematicObjectData* Symbol(int index) const { return ElementAt(symbols, index); }

  // The symbol file at Path(): the TCSymbolDataBaseDataList class tag, the
  // count and the component records. Every symbol read or written names
  // this file as its library file and folder. Loading keeps the symbols
  // read before a fault; false when the file does not open or is damaged.
  bool LoadSymbolFile();
  bool SaveSymbolFile();

  std::string folder;       // ends in a backslash
  std::string fileName;
  std::string displayName;  // the file name without extension
  std::string spareText;
  std::string selectedSymbolName;
  int32_t selectedSymbolIndex = 0;
  int32_t treeItem = 0;     // the file's item in the symbol tree; never stored
  std::vector<TCSchematicObjectData> symbols;
};

class TCSymbolDataBase : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSymbolDataBase)
 public:
  static constexpr int32_t kEndMarker = 654321;

  // Its class tag, name, selected file index, the files, and kEndMarker,
  // which loading reads past without looking at it. A class tag that
  // cannot be taken leaves the database as it was.
  void Serialize(vel::Archive& ar) override;

  TCSymbolDataBaseData* File(int index) { return ElementAt(files, index); }
  const TCSymbolDataBaseData* File(int index) const { return ElementAt(files, index); }

  // Every symbol file in order. One that cannot be read is logged as a
  // warning and the rest go on; true when none failed.
  bool LoadAllSymbolFiles();
  // Every symbol file in order, silently; true when all were written.
  bool SaveAllSymbolFiles();

  std::string name;  // stored only
  int32_t selectedFileIndex = 0;
  std::vector<TCSymbolDataBaseData> files;
};

// No fields: its class tag opens every symbol file and the built-in table
// file.
class TCSymbolDataBaseDataList : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSymbolDataBaseDataList)
 public:
  void Serialize(vel::Archive&) override {}
};
