// The schematic files behind a schematic's blocks: the instances of one
// file, pointing every block at another folder, copying the whole tree of
// files below a schematic into a folder, and renaming the parent block's
// pin that a connector of this child stands for.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "document/document_strings.h"
#include "document/schematic_template.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "libraries/file_replace_question.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace fs = std::filesystem;

namespace {

// Index into a record's labels, so a record needs at least four labels before it may be read; both
// loops below skip shorter ones first.
constexpr size_t kDesignatorLabel = 3;

// The file name part of a stored path: after the last "\" or ">" as the
// files store them, or "/" as this system writes them.
std::string FileNamePart(const std::string& path) {
  // The rightmost of the three separators decides: "lib\amp>stage.sch" gives "stage.sch". A path
  // that ends in a separator gives an empty name, which the copy walk relies on to skip it.
  const size_t cut = path.find_last_of("\\>/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool Contains(const std::vector<std::string>& paths, const std::string& path) {
  return std::any_of(paths.begin(), paths.end(),
                     [&](const std::string& other) { return SamePath(other, path); });
}

void LogRecursion(const std::string& path) {
  vel::Ui().AddLogLine(vel::doc_text::kError, std::string(vel::doc_text::kRecursiveSymbol) + ": " + path);
}

}  // namespace

// Works in two passes: the first finds the file behind the named block, the second gathers the
// designators of the blocks whose stored path equals it, the named block included.
std::vector<std::string> TCVelmoranthDoc::CollectInstancesOfSubSchematic(const std::string& blockName) {
  RebuildPageList();
  std::string file;
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (object.record.LabelCount() <= kDesignatorLabel) continue;
      if (object.record.LabelAt(kDesignatorLabel).text == blockName) file = object.record.symbol.schematicPath;
    }
  }
  std::vector<std::string> names;
  // Without this return, an empty path would match every object that has no schematic behind it.
  if (file.empty()) return names;
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (object.record.LabelCount() <= kDesignatorLabel || object.record.symbol.schematicPath != file) continue;
      names.push_back(object.record.LabelAt(kDesignatorLabel).text);
    }
  }
  return names;
}

// The folder is put straight before the file name, so it must end with its separator: "out/" and
// "lib/amp.sch" give "out/amp.sch". Paths in keep go on naming their present file.
bool TCVelmoranthDoc::RelocateSubSchematicPaths(const std::string& folder,
                                                const std::vector<std::string>& keep) {
  // Every copy of every page, so no view keeps the old links.
  for (const auto& manager : m_managers) {
    for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
      std::string& path = manager->GetObjectAt(i).record.symbol.schematicPath;
      if (path.empty() || Contains(keep, path)) continue;
      path = folder + FileNamePart(path);
    }
  }
  return true;
}

// Only the files this document itself links to and that were not copied reach kept; deeper levels
// use their own lists. This document's own links are not changed here, and kept is filled on
// failure too.
bool TCVelmoranthDoc::CopySubSchematicsTo(const std::string& folder, std::vector<std::string>* kept) {
  std::vector<std::string> chain{m_schematicPath, m_pathName};
  std::vector<std::pair<std::string, std::string>> copied;
  std::vector<std::string> notCopied;
  const bool ok = CopySubSchematicsWalk(folder, chain, copied, notCopied);
  if (kept != nullptr) *kept = std::move(notCopied);
  return ok;
}

// Goes depth first: each file is copied, its copy opened, the files below it handled, then the
// copy relinked, saved and closed. A failure makes the result false, but the remaining files are
// still tried.
bool TCVelmoranthDoc::CopySubSchematicsWalk(const std::string& folder, std::vector<std::string>& chain,
                                            std::vector<std::pair<std::string, std::string>>& copied,
                                            std::vector<std::string>& kept) {
  TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
  if (schematicTemplate == nullptr) return false;
  RebuildPageList();
  // Each file once, in the order its first block comes.
  std::vector<std::string> sources;
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObjectData& record = page->GetObjectAt(i).record;
      if (record.modelKind != TCSchematicObjectData::kSchematicModel) continue;
      const std::string& path = record.symbol.schematicPath;
      // A path without a file name would make the target the folder itself.
      if (!FileNamePart(path).empty() && !Contains(sources, path)) sources.push_back(path);
    }
  }
  bool ok = true;
  for (const std::string& source : sources) {
    const std::string target = folder + FileNamePart(source);
    // The chain holds only the files above this one, each under its old and new name. If A holds B
    // and B holds A, the walk in B finds A there and stops. Checking the target as well keeps a
    // copy from overwriting a file still being walked.
    if (Contains(chain, source) || Contains(chain, target)) {
      LogRecursion(source);
      kept.push_back(source);
      ok = false;
      continue;
    }
    const auto done = std::find_if(copied.begin(), copied.end(),
                                   [&](const auto& pair) { return SamePath(pair.first, source); });
    // A file shared by two branches is copied and walked once. It is not added to kept, so the
    // second branch's links still move to the folder.
    if (done != copied.end()) continue;
    // Another file of this name copied already, or someone else's file
    // there: replaced only on the user's word.
    if (!IsSameFileOnDisk(source, target)) {
      std::error_code ec;
      if (!MayReplaceFile(target, source) ||
          !fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) || ec) {
        // The block keeps its link to the original, since no copy of that file was made for it.
        kept.push_back(source);
        ok = false;
        continue;
      }
    }
    copied.emplace_back(source, target);
    TCVelmoranthDoc* copy = schematicTemplate->OpenHiddenDocument(target);
    if (copy == nullptr) {
      ok = false;
      continue;
    }
    chain.push_back(source);
    chain.push_back(target);
    std::vector<std::string> keptBelow;
    // The call stands left of &&, so an earlier failure does not skip the walk; the save below is
    // ordered the same way.
    ok = copy->CopySubSchematicsWalk(folder, chain, copied, keptBelow) && ok;
    chain.resize(chain.size() - 2);
    // Relinking must wait until the walk is over, because the walk reads the old paths to find
    // what to copy. It must also come before the save, or the file would keep the old links.
    copy->RelocateSubSchematicPaths(folder, keptBelow);
    copy->UpdateSubSchematicLinks(true);
    ok = copy->DoSave(target) && ok;
    copy->OnCloseDocument();
  }
  return ok;
}

// Returns -2 when the rename cannot be done, otherwise what the library answers for the new name
// afterwards.
int TCVelmoranthDoc::UpdateParentBlockPin(int pinIndex, const std::string& name) {
  TCVelmoranthDoc* parent = GetParent();
  if (parent == nullptr || pinIndex < 0 || m_hierarchicalId.empty()) return -2;
  // The parent names its block by the last part of this child's id.
  const size_t colon = m_hierarchicalId.rfind(':');
  // For the id "R2:X9" the block is "X9"; an id without a colon is the block's name as it stands.
  const std::string blockName = colon == std::string::npos ? m_hierarchicalId : m_hierarchicalId.substr(colon + 1);
  TCSchematicManager* page = nullptr;
  const TCSchematicObject* block = parent->FindComponentByName(blockName, page);
  if (block == nullptr) {
    vel::Ui().AddLogLine(vel::doc_text::kWarning, vel::doc_text::kNoBlockSymbol);
    return -2;
  }
  const std::string library = block->record.symbol.libraryFolder + block->record.symbol.libraryFile;
  const std::string symbolName = block->record.symbol.symbolName;
  if (library.empty() || symbolName.empty()) return -2;
  TCVelmoranthDataBase& data = GetVelmoranthDataBase();
  const int holder = data.SymbolPinIndex(library, symbolName, -1, name);
  if (holder == -2) {
    vel::Ui().AddLogLine(vel::doc_text::kWarning, vel::doc_text::kBlockSymbolNotInLibrary);
    return -2;
  }
  // Two pins of one name would give two connectors one id: a port lost.
  if (holder >= 0 && holder != pinIndex) {
    vel::Ui().AddLogLine(vel::doc_text::kWarning, std::string(vel::doc_text::kPinNameTaken) + " " + name);
    return -2;
  }
  RenameParentBlockPin(library, symbolName, pinIndex, name);
  data.SymbolPinIndex(library, symbolName, pinIndex, name);
  // The library is asked again by name, so the caller gets the state after the change rather than
  // an assumed success.
  const int answer = data.SymbolPinIndex(library, symbolName, -1, name);
  if (answer == -2) vel::Ui().AddLogLine(vel::doc_text::kWarning, vel::doc_text::kBlockSymbolNotInLibrary);
  return answer;
}

// Relabels every block in the target that uses this library symbol, not just the one this child
// belongs to, and on every page copy. Without a parent, the document works on its own pages.
void TCVelmoranthDoc::RenameParentBlockPin(const std::string& libraryPath, const std::string& symbolName,
                                           int pinIndex, const std::string& name) {
  TCVelmoranthDoc* target = GetParent() != nullptr ? GetParent() : this;
  if (pinIndex < 0) return;
  const std::string library = ToLowerAscii(libraryPath);
  const std::string symbol = ToLowerAscii(symbolName);
  bool renamed = false;
  for (const auto& manager : target->m_managers) {
    for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
      const TCSchematicObject& object = manager->GetObjectAt(i);
      const TCSymbolData& data = object.record.symbol;
      const std::string path = ToLowerAscii(data.libraryFolder + data.libraryFile);
      // Library path and symbol name are compared in lower case on both sides. The pin count check
      // keeps the index in range for a block with fewer pins; negative indexes have returned
      // already.
      if (object.GetKind() != 0 || path.empty() || path != library || ToLowerAscii(data.symbolName) != symbol ||
          size_t(pinIndex) >= object.GetPinCount()) {
        continue;
      }
      SetPinLabelOnPage(*manager, int32_t(i), size_t(pinIndex), TCSchematicPinData::kPinName, name, false);
      renamed = true;
    }
  }
  // The parent's blocks changed: its close must not lose them.
  if (renamed) target->SetModifiedFlag();
}
