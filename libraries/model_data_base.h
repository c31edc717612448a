#pragma once
// The model database: the SPICE model library files in use, each held in
// memory as its list of parameter sets. The database file lists the
// libraries and what the library sheets had selected in them; the models
// themselves live in the library files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "libraries/indexed_lookup.h"
#include "libraries/library_file_text.h"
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

  // The library file at Path(), read statement by statement through the
  // model text reader; false when it cannot be opened. Saving writes back
  // the text of every statement nobody stored, renamed or removed byte for
  // byte (TCLibraryFileText), and only to a file that loaded as a library
  // or to a new ".lib", ".mod" or ".sub" file; else a warning names the
  // path and nothing is written. Either, when it succeeds, leaves memory
  // and file alike: `changed` is cleared.
  // `source`, when given, is one more text that subcircuits written afresh
  // may be taken from (a file read apart from the database).
  bool LoadLibraryFile();
  bool SaveLibraryFile(const TCLibraryFileText* source = nullptr);
  // The file may take library text: a name in a SPICE library extension,
  // or a file that loaded with models or subcircuits in it; a file not
  // read yet must be absent and carry such a name. Otherwise a "Warning"
  // log line names the path, and false.
  bool MayWriteFile() const;
  // The models differ from the file: the exit save writes only such
  // libraries, so a file nobody changed is never rewritten.
  void MarkChanged() { changed = true; }

  // The entry named as `model` (ignoring case), or null.
  TCSpiceParameters* FindModel(const TCSpiceParameters& model);
  // `model` becomes a full copy of the entry of its name. When the library
  // lacks that name but holds the name without its corner suffix, the copy
  // of that entry is renamed to it with "_XN" and given corner X, grade N.
  // False, `model` unchanged, when neither is there.
  bool CopyModelByName(TCSpiceParameters& model) const;
  // A model of the same name is replaced in place (keeping its tree item);
  // a new one is inserted at `position` (appended for a negative position
  // or one past the end) and shown in the model tree, unless it carries
  // nothing but symbol information: then nothing is stored and the answer
  // is false. Otherwise the library file is saved (SaveLibraryFile with
  // `source`): its result.
  bool InsertOrReplaceModel(const TCSpiceParameters& model, int position,
                            const TCLibraryFileText* source = nullptr);

  friend bool operator==(const TCModelDataBaseData&, const TCModelDataBaseData&) = default;

  std::string folder;       // ends in a backslash
  std::string fileName;
  std::string displayName;  // the file name without extension
  std::string spareText;
  std::string selectedModelName;
  int32_t selectedModelIndex = 0;
  int32_t treeItem = 0;     // the library's item in the model tree; never stored
  bool changed = false;     // never stored
  TCSpiceParametersList models;
  // The file's text as read, for the save; never stored.
  TCLibraryFileText text;
};

class TCModelDataBase : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCModelDataBase)
 public:
  // Its class tag, name, selected library index and the libraries. A class
  // tag that cannot be taken leaves the database as it was.
  void Serialize(vel::Archive& ar) override;

  TCModelDataBaseData* Library(int index) { return ElementAt(libraries, index); }
  const TCModelDataBaseData* Library(int index) const { return ElementAt(libraries, index); }

  // Every library file in order. One that cannot be read is logged as a
  // warning and the rest go on; true when none failed.
  bool LoadAllLibraryFiles();
  // Every changed library in order, silently; true when all of them were
  // written.
  bool SaveAllLibraryFiles();

  // The component's model from the first library of the same file name
  // (folder not compared) that has it (CopyModelByName); the component
  // then names that library's folder. False, `model` unchanged, when none
  // has it.
  bool FindComponentModel(TCSpiceParameters& model) const;
  // The library entry for a component's model: first from the libraries
  // its folder and file name match (file name alone when its folder is
  // empty), then, with the "Ignore path" option on, from those of the same
  // file name. With `buildCorner` set and nothing found, the corner model
  // built for it (BuildWorstCaseModel), whatever the option says. Null
  // when nothing is found.
  TCSpiceParameters* FindModelParameters(const TCSpiceParameters& model, bool buildCorner);
  // The corner (worst-case) model for a component's model, left in
  // `workingModel`; null when none can be built.
  // Its name's corner suffix says which corner; the nominal model of the
  // same base name names the corner description ("qvwc_filename",
  // "qvwc_modelname", else "virtual_qvwc_" + model type in the default
  // library). The result keeps `model`'s identity and holds the nominal
  // parameters moved as the description says, each enabled when it moved.
  TCSpiceParameters* BuildWorstCaseModel(const TCSpiceParameters& model);
  // The corner description that a nominal model names, for `suffix`: the
  // library entry when one is stored, else built (FindModelParameters with
  // the build flag). The bill of materials takes its tolerances from it.
  TCSpiceParameters* FindWorstCaseModel(const TCSpiceParameters& model, std::string_view suffix);
  // Stores a model in the library its identity names (by file name alone
  // with the "Ignore path" option on); the model then names that library's
  // folder. A library not listed is added when its file loads; one that
  // does not load is not kept, and the answer is false.
  bool StoreModel(TCSpiceParameters& model, int position);

  friend bool operator==(const TCModelDataBase&, const TCModelDataBase&) = default;

  std::string name;  // stored only
  int32_t selectedLibraryIndex = 0;
  // Where the corner model builder leaves its result; never stored.
  TCSpiceParameters workingModel;
  std::vector<TCModelDataBaseData> libraries;
};

// The factor the measurement code multiplies device results by: 1 for
// every model.
double ModelMultiplier(std::string_view modelName);
