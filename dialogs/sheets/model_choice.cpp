/*
 * Lets the user pick a library model for a component and puts it into the record, returning false
 * with no model applied when there is no sheet, the sheet returns false, the kind differs or
 * applying fails.
 */
#include "dialogs/sheets/model_choice.h"

#include "libraries/component_data_base_data.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

bool ChooseLibraryModel(TCSchematicObjectData& record) {
  const ModelLibrarySheet& sheet = GetModelLibrarySheet();
  if (!sheet) return false;
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  library.SelectComponentModel(record);
  TCSchematicObjectData copy(record);
  TCComponentDataBaseData selection;
  if (!sheet(record.modelKind, selection)) return false;
  if (!library.IsSelectedModelKind(selection, record.modelKind)) {
    ShowMessage("The attached model type of the symbol and model type must be the same");
    return false;
  }
  // Works on the copy, so a failed apply cannot leave the record half changed.
  if (!library.ApplySelectedModel(selection, copy)) return false;
  record = copy;
  return true;
}

}  // namespace vel
