// Pasting a symbol file into another folder takes the schematics behind its
// schematic symbols along, so the pasted symbols do not reach back into
// the folder they were copied from.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/schematic_document_link.h"
#include "libraries/symbol_data_base.h"
#include "platform/ui_services.h"

namespace fs = std::filesystem;

namespace {

bool SameFile(const std::string& a, const std::string& b) {
  if (SamePath(a, b)) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

bool SameContents(const std::string& a, const std::string& b) {
  std::error_code ec;
  const auto sizeA = fs::file_size(a, ec);
  if (ec) return false;
  const auto sizeB = fs::file_size(b, ec);
  if (ec || sizeA != sizeB) return false;
  std::ifstream inA(a, std::ios::binary);
  std::ifstream inB(b, std::ios::binary);
  if (!inA || !inB) return false;
  return std::equal(std::istreambuf_iterator<char>(inA), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(inB), std::istreambuf_iterator<char>());
}

// Someone else's schematic of the same name may already lie in the folder:
// it is replaced only when the user says so.
bool MayReplace(const std::string& target, const std::string& source) {
  std::error_code ec;
  if (!fs::exists(target, ec) || SameContents(target, source)) return true;
  const std::string text = "The file \"" + target + "\" already exists and is not a copy of \"" +
                           source + "\".\nReplace it?";
  return vel::Ui().ShowMessage(text, vel::MessageButtons::YesNo, vel::MessageIcon::Question) ==
         vel::MessageAnswer::Yes;
}

}  // namespace

bool TCSymbolDataBaseData::CopySchematicsIntoFolder() {
  SchematicDocumentLink* documents = GetSchematicDocumentLink();
  if (documents == nullptr) return false;
  bool ok = true;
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
    if (SameFile(source, target)) continue;
    if (!MayReplace(target, source)) {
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
    symbolRecord.symbol.schematicPath = targetPath;
    MarkChanged();
  }
  return ok;
}
