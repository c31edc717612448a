// The current model of the library sheets and the model a component's model
// page selects.

#include "libraries/velmoranth_data_base.h"

// Works in two steps: a known library becomes the current one even when it lacks the named model,
// and its earlier model selection then stays. An unknown library changes nothing.
void TCVelmoranthDataBase::SelectModel(const TCComponentDataBaseData& selection) {
  const int libraryIndex =
      FindModelLibrary(selection.modelLibraryFolder + selection.modelLibraryFile);
  TCModelDataBaseData* library = ModelLibrary(libraryIndex);
  if (library == nullptr) return;
  modelDataBase.selectedLibraryIndex = libraryIndex;
  const int modelIndex = library->models.Find(selection.modelName);
  const TCSpiceParameters* model = library->Model(modelIndex);
  if (model == nullptr) return;
  library->selectedModelIndex = modelIndex;
  library->selectedModelName = model->identity.name;
}

void TCVelmoranthDataBase::SelectComponentModel(const TCSchematicObjectData& component) {
  TCComponentDataBaseData selection;
  selection.modelName = component.model.identity.name;
  selection.modelLibraryFile = component.model.identity.fileName;
  selection.modelLibraryFolder = component.model.identity.folder;
  SelectModel(selection);
}

// With useIndices set, the model comes from the two indices and a missing one fails before the
// component changes. Otherwise the component's own model name and file drive the lookup, and if
// that finds nothing its parameters stay and the call still succeeds.
bool TCVelmoranthDataBase::ApplySelectedModel(const TCComponentDataBaseData& selection,
                                              TCSchematicObjectData& component) {
  if (selection.useIndices != 0) {
    const TCSpiceParameters* model = Model(selection.modelLibraryIndex, selection.modelIndex);
    if (model == nullptr) return false;
    component.model.Copy(*model);
  } else {
    modelDataBase.FindComponentModel(component.model);
  }
  // Set after the copy, which brings the identity of the library's entry with it; the file and
  // folder named in the selection win over both sources.
  component.model.identity.fileName = selection.modelLibraryFile;
  component.model.identity.folder = selection.modelLibraryFolder;
  // The label syncs need labels 1 and 2; a record cut short by a damaged
  // file keeps its labels as they are rather than failing the selection.
  if (component.LabelCount() > 2) {
    component.SyncValueLabelFromModel();
    component.SyncModelLabels();
  }
  return true;
}

// Answers -1 when either index leads to no model, which the checks below treat as nothing
// selected.
int TCVelmoranthDataBase::GetSelectedModelKind(const TCComponentDataBaseData& selection) const {
  const TCModelDataBaseData* library = modelDataBase.Library(selection.modelLibraryIndex);
  const TCSpiceParameters* model = library != nullptr ? library->Model(selection.modelIndex) : nullptr;
  return model != nullptr ? model->identity.kind : -1;
}

// Asking for kind -1 is therefore true when no model is selected.
bool TCVelmoranthDataBase::IsSelectedModelKind(const TCComponentDataBaseData& selection,
                                               int kind) const {
  return GetSelectedModelKind(selection) == kind;
}

// Both a symbol and a model must be selected even when not strict; `strict` only decides whether
// differing kinds are refused.
bool TCVelmoranthDataBase::CheckSelectionKinds(const TCComponentDataBaseData& selection,
                                               bool strict) const {
  const int symbolKind = GetSelectedSymbolModelKind(selection);
  const int modelKind = GetSelectedModelKind(selection);
  if (symbolKind < 0 || modelKind < 0) return false;
  return symbolKind == modelKind || !strict;
}

// May change `selection`: for a schematic or source symbol the model's name, file and folder are
// emptied, while its indices stay as they were.
bool TCVelmoranthDataBase::CheckSymbolSelection(TCComponentDataBaseData& selection) const {
  const int symbolKind = GetSelectedSymbolModelKind(selection);
  if (symbolKind < 0) return false;
  if (symbolKind == TCSchematicObjectData::kSchematicModel ||
      symbolKind == TCSchematicObjectData::kIndependentSource) {
    // The symbol brings its own model: a schematic or a source.
    selection.modelName.clear();
    selection.modelLibraryFile.clear();
    selection.modelLibraryFolder.clear();
    return true;
  }
  // Any other symbol needs a selected model of exactly its own kind.
  return GetSelectedModelKind(selection) >= 0 && CheckSelectionKinds(selection, true);
}
