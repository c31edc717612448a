#include "document/document_windows_list.h"

#include "document/companion_opener.h"

#include "document/document_strings.h"
#include "foundation/paths.h"
#include "platform/ui_services.h"

bool TCDocumentWindowsList::Entry::SaveModifiedDocument() const {
  TCAssociatedDocument* live = document.Get();
  if (live == nullptr || !live->HasUnsavedEdits()) return true;
  std::string question = vel::doc_text::kSaveChangesQuestion;
  question.replace(question.find("%s"), 2, path);
  switch (vel::Ui().ShowMessage(question, vel::MessageButtons::YesNoCancel, vel::MessageIcon::Question)) {
    case vel::MessageAnswer::Yes: return live->SaveToFile();
    case vel::MessageAnswer::No: return true;
    default: return false;
  }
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
  Entry* entry = nullptr;
  for (Entry& existing : entries_) {
    if (SamePath(existing.path, path)) {
      entry = &existing;
      break;
    }
  }
  if (entry == nullptr) entry = &entries_.emplace_back();
  entry->path = path;
  entry->kind = kind;
  entry->owner = owner;
  entry->instanceIds = instanceIds;
  entry->instanceId = instanceId;
  if (document != nullptr) {
    entry->document = TCWeakLink<TCAssociatedDocument>(document);
    entry->open = true;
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

void TCDocumentWindowsList::CloseAll() {
  // Closing one document may close or forget others: gather the live ones
  // first and close each that is still alive when its turn comes.
  std::vector<TCWeakLink<TCAssociatedDocument>> open;
  for (Entry& entry : entries_) {
    if (entry.document) open.push_back(entry.document);
    entry.document = nullptr;
    entry.open = false;
  }
  for (const auto& link : open) {
    if (TCAssociatedDocument* document = link.Get()) document->CloseAssociatedDocument();
  }
}

bool TCDocumentWindowsList::DetachDocument(const TCAssociatedDocument* document) {
  bool found = false;
  for (Entry& entry : entries_) {
    if (document != nullptr && entry.document.Get() == document) {
      entry.document = nullptr;
      entry.open = false;
      found = true;
    }
  }
  return found;
}

bool TCDocumentWindowsList::DetachPath(const std::string& path) {
  bool found = false;
  for (Entry& entry : entries_) {
    if (!path.empty() && SamePath(entry.path, path) && entry.open) {
      entry.document = nullptr;
      entry.open = false;
      found = true;
    }
  }
  return found;
}

TCAssociatedDocument* TCDocumentWindowsList::OpenEntry(const std::string& path, TCVelmoranthDoc* owner) {
  const Entry* entry = FindEntry(path);
  TCCompanionOpener* opener = GetCompanionOpener();
  if (entry == nullptr || owner == nullptr || opener == nullptr) return nullptr;
  const int32_t kind = entry->kind;
  const std::vector<std::string> ids = entry->instanceIds;
  const std::string id = entry->instanceId;
  TCAssociatedDocument* document = opener->OpenCompanion(path, kind, *owner);
  if (document != nullptr) AddOrUpdateEntry(path, kind, owner, ids, id, document);
  return document;
}

void TCDocumentWindowsList::RemoveEntry(const std::string& path) {
  std::erase_if(entries_, [&](const Entry& entry) { return SamePath(entry.path, path); });
}

void TCDocumentWindowsList::RemoveEntriesOfKind(int32_t kind) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.kind == kind; });
}
