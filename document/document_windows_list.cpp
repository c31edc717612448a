#include "document/document_windows_list.h"

#include "document/companion_opener.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "document/document_strings.h"
#include "document/save_changes_question.h"
#include "document/velmoranth_doc.h"
#include "foundation/paths.h"
#include "platform/ui_services.h"

bool TCDocumentWindowsList::Entry::SaveModifiedDocument() const {
  TCAssociatedDocument* live = document.Get();
  return live == nullptr || vel::AskToSaveChanges(*live, path) != vel::SaveChangesAnswer::Cancelled;
}

bool TCDocumentWindowsList::SaveModifiedSchematics() const {
  // A save may close or re-register documents: walk the links gathered first.
  std::vector<Entry> schematics;
  for (const Entry& entry : entries_) {
    if (entry.kind == kSubSchematic && entry.document) schematics.push_back(entry);
  }
  bool allSaved = true;
  for (const Entry& entry : schematics) {
    if (!entry.SaveModifiedDocument()) allSaved = false;
  }
  return allSaved;
}

void TCDocumentWindowsList::AddOrUpdateEntry(const std::string& path, int32_t kind,
                                             TCVelmoranthDoc* owner,
                                             const std::vector<std::string>& instanceIds,
                                             const std::string& instanceId,
                                             TCAssociatedDocument* document) {
  ++revision_;
  Entry* entry = nullptr;
  for (Entry& existing : entries_) {
    if (SamePath(existing.path, path)) {
      entry = &existing;
      break;
    }
  }
  if (entry == nullptr) entry = &entries_.emplace_back();
  // The path takes the letter case given: the entry follows a renamed file.
  entry->path = path;
  entry->kind = kind;
  entry->owner = owner;
  entry->instanceIds = instanceIds;
  entry->instanceId = instanceId;
  if (document != nullptr) {
    entry->document = TCWeakLink<TCAssociatedDocument>(document);
    entry->open = true;
    if (document->AsSchematic() == owner) entry->owner = nullptr;
  }
}

const TCDocumentWindowsList::Entry* TCDocumentWindowsList::FindEntry(const std::string& path) const {
  for (const Entry& entry : entries_) {
    if (SamePath(entry.path, path)) return &entry;
  }
  return nullptr;
}

TCAssociatedDocument* TCDocumentWindowsList::FindDocument(const std::string& path) const {
  const Entry* entry = FindEntry(path);
  return entry != nullptr ? entry->document.Get() : nullptr;
}

TCDocumentWindowsList::Template TCDocumentWindowsList::DocumentTemplateForKind(int32_t kind) {
  switch (kind) {
    case kPlainText:
    case kNetlist:
    case kOutput:
    case kModelLibrary:
    case kSpareLibrary:
    case kEngineLog: return Template::Text;
    case kSubSchematic: return Template::Schematic;
    case kGraphLayout: return Template::Waveform;
    case kSymbol: return Template::SymbolEditor;
    default: return Template::None;
  }
}

void TCDocumentWindowsList::Entry::SavePlacement() {
  const TCAssociatedDocument* live = document.Get();
  if (live == nullptr || !open) return;
  if (const std::optional<vel::WindowPlacement> taken = live->GetFramePlacement()) {
    placement = *taken;
    placementValid = true;
  }
}

void TCDocumentWindowsList::Entry::RestorePlacement() const {
  TCAssociatedDocument* live = document.Get();
  if (live != nullptr && placementValid) live->SetFramePlacement(placement);
}

int TCDocumentWindowsList::FindEntryByPath(const std::string& path, const std::string& instanceId) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (SamePath(entry.path, path) && (instanceId.empty() || entry.instanceId == instanceId)) return int(i);
  }
  return -1;
}

int TCDocumentWindowsList::FindEntryByDocument(const TCAssociatedDocument* document,
                                               const std::string& instanceId) const {
  if (document == nullptr) return -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.document.Get() == document && (instanceId.empty() || entry.instanceId == instanceId)) return int(i);
  }
  return -1;
}

namespace {

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Opens `path` by the kind's template; null when nothing opened.
TCAssociatedDocument* OpenByKind(const std::string& path, int32_t kind, TCVelmoranthDoc& owner) {
  using List = TCDocumentWindowsList;
  switch (List::DocumentTemplateForKind(kind)) {
    case List::Template::None: return nullptr;
    case List::Template::Schematic: {
      // A workspace naming this schematic or one above it would open the
      // chain again and again.
      if (owner.IsOnParentChain(path)) return nullptr;
      TCVelmoranthDoc* child = owner.OpenLinkedSchematic(path);
      if (child == nullptr || child == &owner) return nullptr;
      return &child->AsAssociatedDocument();
    }
    default: {
      TCCompanionOpener* opener = GetCompanionOpener();
      return opener != nullptr ? opener->OpenCompanion(path, kind, owner) : nullptr;
    }
  }
}

}  // namespace

TCAssociatedDocument* TCDocumentWindowsList::OpenEntryAt(size_t index, TCVelmoranthDoc* owner) {
  ++revision_;
  if (index >= entries_.size() || owner == nullptr) return nullptr;
  // Opening runs code that may register entries of its own: the entry is
  // found again by its index afterwards, never held across the call.
  const std::string path = entries_[index].path;
  const int32_t kind = entries_[index].kind;
  const Template how = DocumentTemplateForKind(kind);
  TCAssociatedDocument* live = entries_[index].document.Get();
  TCAssociatedDocument* opened = nullptr;
  bool fresh = false;
  if (live != nullptr) {
    // Text windows and symbol editors come forward through their opener,
    // which also shows a text rewritten on disk since; the others are
    // activated where they are.
    if (how == Template::Text || how == Template::SymbolEditor) {
      opened = OpenByKind(path, kind, *owner);
    } else {
      opened = live->ActivateFrame() ? live : nullptr;
    }
  } else if (IsFile(path)) {
    opened = OpenByKind(path, kind, *owner);
    fresh = opened != nullptr;
  }
  if (index >= entries_.size() || !SamePath(entries_[index].path, path)) return opened;
  Entry& entry = entries_[index];
  if (opened == nullptr) {
    entry.document = nullptr;
    entry.open = false;
    return nullptr;
  }
  entry.document = TCWeakLink<TCAssociatedDocument>(opened);
  entry.open = true;
  entry.owner = opened->AsSchematic() == owner ? nullptr : owner;
  if (fresh) entry.RestorePlacement();
  return opened;
}

TCAssociatedDocument* TCDocumentWindowsList::OpenEntry(const std::string& path, TCVelmoranthDoc* owner) {
  const int index = FindEntryByPath(path);
  return index < 0 ? nullptr : OpenEntryAt(size_t(index), owner);
}

void TCDocumentWindowsList::ReopenAll(TCVelmoranthDoc* owner) {
  ++revision_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].open) OpenEntryAt(i, owner);
  }
}

namespace {

// The entry forgets its document (its place taken first) and answers the
// document, still to be closed: nothing of the entry is touched after the
// close, which may change the list.
TCWeakLink<TCAssociatedDocument> Release(TCDocumentWindowsList::Entry& entry) {
  entry.SavePlacement();
  TCWeakLink<TCAssociatedDocument> link = entry.document;
  // The owner stays: it is the schematic the entry is registered for.
  entry.document = nullptr;
  entry.open = false;
  return link;
}

void CloseReleased(const TCWeakLink<TCAssociatedDocument>& link) {
  if (TCAssociatedDocument* document = link.Get()) document->CloseAssociatedDocument();
}

}  // namespace

bool TCDocumentWindowsList::CloseEntry(const std::string& path) {
  ++revision_;
  const int index = FindEntryByPath(path);
  if (index < 0) return false;
  CloseReleased(Release(entries_[size_t(index)]));
  return true;
}

void TCDocumentWindowsList::SaveAllPlacements() {
  ++revision_;
  for (Entry& entry : entries_) entry.SavePlacement();
}

void TCDocumentWindowsList::CloseAll() {
  ++revision_;
  // Closing one document may close or forget others: every entry lets go
  // of its document first, then each still alive when its turn comes
  // closes. The kind stays: a closed text is not taken for a schematic.
  std::vector<TCWeakLink<TCAssociatedDocument>> open;
  for (Entry& entry : entries_) {
    if (entry.document) open.push_back(Release(entry));
    entry.document = nullptr;
    entry.open = false;
  }
  for (const auto& link : open) CloseReleased(link);
}

bool TCDocumentWindowsList::DetachDocument(const TCAssociatedDocument* document) {
  ++revision_;
  bool found = false;
  for (Entry& entry : entries_) {
    if (document != nullptr && entry.document.Get() == document) {
      Release(entry);
      found = true;
    }
  }
  return found;
}

bool TCDocumentWindowsList::DetachPath(const std::string& path) {
  ++revision_;
  bool found = false;
  for (Entry& entry : entries_) {
    if (!path.empty() && SamePath(entry.path, path) && entry.open) {
      Release(entry);
      found = true;
    }
  }
  return found;
}

bool TCDocumentWindowsList::RemoveEntry(const std::string& path, bool closeFirst) {
  ++revision_;
  const int index = FindEntryByPath(path);
  if (index < 0) return false;
  if (closeFirst) {
    CloseReleased(Release(entries_[size_t(index)]));
    // The close may have changed the list: the entry is looked up again.
    const int again = FindEntryByPath(path);
    if (again < 0) return true;
    entries_.erase(entries_.begin() + again);
    return true;
  }
  entries_.erase(entries_.begin() + index);
  return true;
}

void TCDocumentWindowsList::RemoveEntriesOfKind(int32_t kind, bool all) {
  ++revision_;
  // The entries collected go, not the first of each path: of two entries
  // of one path an open one would go and a closed one stay.
  std::vector<TCWeakLink<TCAssociatedDocument>> toClose;
  std::vector<Entry> kept;
  kept.reserve(entries_.size());
  for (Entry& entry : entries_) {
    const bool collected = entry.kind == kind && (all || !entry.open);
    if (!collected) {
      kept.push_back(std::move(entry));
      continue;
    }
    if (all && entry.document) toClose.push_back(Release(entry));
  }
  entries_ = std::move(kept);
  for (const auto& link : toClose) CloseReleased(link);
}
