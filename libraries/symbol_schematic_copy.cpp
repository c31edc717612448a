// Pasting a symbol file into another folder takes the schematics behind its
// schematic symbols along, so the pasted symbols do not reach back into
// the folder they were copied from.

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/file_replace_question.h"
#include "libraries/schematic_document_link.h"
#include "libraries/symbol_data_base.h"
#include "platform/ui_services.h"

namespace fs = std::filesystem;

bool TCSymbolDataBaseData::CopySchematicsIntoFolder() {
  SchematicDocumentLink* documents = GetSchematicDocumentLink();
  if (documents == nullptr) return false;
  bool ok = true;
  // Several symbols may share one schematic: it is copied and relinked once.
  std::vector<std::string> copied;
  for (TCSchematicObjectData& symbolRecord : symbols) {
    if (symbolRecord.modelKind != TCSchematicObjectData::kSchematicModel) continue;
    const std::string& schematicPath = symbolRecord.symbol.schematicPath;
    const std::string name = GetFileName(schematicPath);
    if (name.empty()) continue;
    const std::string source = ResolveStoredPath(ExpandFolderMacro(schematicPath));
    const std::string targetPath = folder + name;
    const std::string target = ResolveStoredPath(targetPath);
    // A schematic already in this folder is the one the symbol should use;
    // copying it onto itself could only damage it.
    if (IsSameFileOnDisk(source, target)) continue;
    if (std::find(copied.begin(), copied.end(), source) != copied.end()) {
      symbolRecord.symbol.schematicPath = targetPath;
      MarkChanged();
      continue;
    }
    if (!MayReplaceFile(target, source)) {
      ok = false;
      continue;
    }
    std::error_code ec;
    if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) || ec) {
      ok = false;
      continue;
    }
    if (!documents->RelinkCopiedSchematic(targetPath, folder)) {
      ok = false;
      continue;
    }
    copied.push_back(source);
    symbolRecord.symbol.schematicPath = targetPath;
    MarkChanged();
  }
  return ok;
}
