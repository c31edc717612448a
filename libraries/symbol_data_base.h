#pragma once
// The symbol database: the symbol files (.qvm) in use, each with its
// symbols, one component record per symbol. The database file lists the
// files and what the library sheets had selected in them; the symbols
// themselves live in the symbol files.

#include <cstdint>
#include <string>
#include <string_view>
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
  // Either, when it succeeds, leaves memory and file alike: `changed` is
  // cleared.
  bool LoadSymbolFile();
  bool SaveSymbolFile();
  // The symbols differ from the file: the exit save writes only such
  // files, so a file that was only partly read is never cut down to what
  // was read unless someone changed it.
  void MarkChanged() { changed = true; }

  // Index of the symbol named `name` (ignoring case), or -1.
  int FindSymbol(std::string_view name) const;
  // `record` becomes a full copy of the symbol of its symbol name; false,
  // `record` unchanged, when the file has none.
  bool CopySymbolByName(TCSchematicObjectData& record) const;
  // A symbol of the record's name becomes a full copy of it, keeping its
  // tree item; nothing is saved and the answer is true. A new one is
  // inserted at `position` (appended for a negative position or one past
  // the end), the tree re-lists the file and the file is saved: its result.
  // A file on disk that did not load whole is refused (a message names it,
  // nothing changes): saving it would lose the symbols that were not read.
  bool StoreSymbolInFile(const TCSchematicObjectData& record, int position);
  // The file's symbols become the one symbol "Blank Symbol" of model kind 2
  // (a schematic); the file is saved: its result.
  bool MakeBlankSymbolFile();
  // Pasting a symbol file: the schematic behind each schematic symbol is
  // copied into this file's folder, its own sub-schematics copied and
  // relinked there by the schematic document layer, and the symbol points
  // at the copy. A different file of the same name already in the folder is
  // replaced only when the user agrees; a schematic already in the folder is
  // left alone. False when any copy or relink failed (that symbol keeps its
  // path) or when no schematic document layer is registered.
  bool CopySchematicsIntoFolder();

  std::string folder;       // ends in a backslash
  std::string fileName;
  std::string displayName;  // the file name without extension
  std::string spareText;
  std::string selectedSymbolName;
  int32_t selectedSymbolIndex = 0;
  int32_t treeItem = 0;     // the file's item in the symbol tree; never stored
  bool changed = false;     // never stored
  // Memory holds every symbol of the file on disk (it loaded whole, or was
  // written from memory); a file on disk without it is never written.
  // Never stored.
  bool loadedWhole = false;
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
  // Every changed symbol file in order, silently; true when all of them
  // were written.
  bool SaveAllSymbolFiles();

  // The symbol a component names: from the files whose folder and file
  // name match the record's library folder and file (the file name alone
  // when its folder is empty), the first that has the symbol name. The
  // record becomes a full copy of it; an empty folder stays empty. False,
  // record unchanged, when none has it.
  bool FindSymbol(TCSchematicObjectData& record) const;
  // Stores the record in the file its library folder and file name
  // (StoreSymbolInFile); with `save` the file is then saved. A file not
  // listed is listed when it loads (and shown in the tree); one that does
  // not load is not kept, and the answer is false.
  bool StoreSymbol(const TCSchematicObjectData& record, bool save, int position);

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
