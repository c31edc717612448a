#pragma once
// The model database: the SPICE model library files in use, each held in
// memory as its list of parameter sets. The database file lists the
// libraries and what the library sheets had selected in them; the models
// themselves live in the library files.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "libraries/indexed_lookup.h"
#include "platform/archive.h"

// One model library file (.lib, .mod, .sub).
class TCModelDataBaseData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCModelDataBaseData)
 public:
  // The five strings and the selected model index, without a class tag;
  // the models are not part of it. Loading clears the tree item.
  void Serialize(vel::Archive& ar) override;

  std::string Path() const { return folder + fileName; }
  TCSpiceParameters* Model(int index) { return ElementAt(models.entries, index); }
  const TCSpiceParameters* Model(int index) const { return ElementAt(models.entries, index); }

  friend bool operator==(const TCModelDataBaseData&, const TCModelDataBaseData&) = default;

  std::string folder;       // ends in a backslash
  std::string fileName;
  std::string displayName;  // the file name without extension
  std::string spareText;
  std::string selectedModelName;
  int32_t selectedModelIndex = 0;
  int32_t treeItem = 0;     // the library's item in the model tree; never stored
  TCSpiceParametersList models;
};

class TCModelDataBase : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCModelDataBase)
 public:
  // Its class tag, name, selected library index and the libraries. A class
  // tag that cannot be taken leaves the database as it was.
  void Serialize(vel::Archive& ar) override;

  TCModelDataBaseData* Library(int index) { return ElementAt(libraries, index); }
  const TCModelDataBaseData* Library(int index) const { return ElementAt(libraries, index); }

  friend bool operator==(const TCModelDataBase&, const TCModelDataBase&) = default;

  std::string name;  // stored only
  int32_t selectedLibraryIndex = 0;
  // Where the corner model builder leaves its result; never stored.
  TCSpiceParameters workingModel;
  std::vector<TCModelDataBaseData> libraries;
};
