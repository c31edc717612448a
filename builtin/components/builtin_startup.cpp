/*
 * Brings one library object from empty definitions to a usable table by running each set-up step
 * on it in turn.
 */
#include "builtin/components/builtin_startup.h"

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/shipped_default_models.h"
#include "builtin/symbols/builtin_drawings.h"
#include "builtin/symbols/symbol_file_entries.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

bool StartLibraryObject(TCVelmoranthDataBase& library, const std::string& dataFolder,
                        const std::string& setupPath) {
  DefineBuiltinComponents(library);
  library.SetLibraryDirectory(dataFolder);
  SetBuiltinNames(library);
  // A failed load doesn't end the start: drawings and default models are still applied, and the
  // result is returned afterwards.
  const bool loaded = library.LoadAll(setupPath);
  RegisterBuiltinDrawingBuild();
  library.BuildBuiltinDrawings();
  TakeUndrawnEntriesFromSymbolFiles(library);
  GiveShippedDefaultModels(library);
  return loaded;
}

}  // namespace vel::builtin
