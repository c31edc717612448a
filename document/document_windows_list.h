#pragma once
// The documents that belong to one schematic (its netlist, output, log,
// include libraries, notes, graph layouts, symbol file, sub-schematics)
// and whether each is open. Its file form is the project workspace's.

#include <cstdint>
#include <string>
#include <vector>

#include "results/model/waveform_owner.h"

class TCVelmoranthDoc;

// A document opened from a schematic's list, as the list sees it.
class TCAssociatedDocument : public TCLinkTarget {
 public:
  virtual void CloseAssociatedDocument() = 0;
  // Reads its file again, dropping unsaved edits (the file was rewritten
  // for it); false for a document that is not read from a text file.
  virtual bool ReloadFromFile() { return false; }
  // Writes edits not yet saved to its file before something reads that
  // file; false when they could not be written. Nothing to write is true.
  virtual bool SaveToFile() { return true; }
  // Edits not yet written to its file.
  virtual bool HasUnsavedEdits() const { return false; }
  // Drops its unsaved edits (the user let them go), so that closing it
  // asks nothing.
  virtual void DiscardEdits() {}
  // Selects the first occurrence of `text` below the cursor (from the start
  // again when there is none); false when there is none or it shows no text.
  virtual bool SelectText(const std::string& /*text*/) { return false; }
  // The schematic document behind it, when it is one (a sub-schematic).
  virtual TCVelmoranthDoc* AsSchematic() { return nullptr; }
};

class TCDocumentWindowsList {
 public:
  // Kinds of entries.
  static constexpr int32_t kPlainText = 0;
  static constexpr int32_t kSubSchematic = 1;
  static constexpr int32_t kNetlist = 2;
  static constexpr int32_t kOutput = 3;
  static constexpr int32_t kGraphLayout = 4;
  static constexpr int32_t kSymbol = 5;
  static constexpr int32_t kModelLibrary = 6;
  static constexpr int32_t kEngineLog = 10;

  struct Entry {
    std::string path;
    int32_t kind = kPlainText;
    TCVelmoranthDoc* owner = nullptr;  // not owned
    std::vector<std::string> instanceIds;
    std::string instanceId;
    TCWeakLink<TCAssociatedDocument> document;
    bool open = false;

    // Offers the document's unsaved edits to be saved ("Save changes to
    // <path>?"): Yes saves, No leaves them (the caller decides what closing
    // means), Cancel answers false. No document or nothing unsaved is true.
    bool SaveModifiedDocument() const;
  };

  // Adds the entry of `path` or updates the one there is (paths compared as
  // paths); with a document the entry is marked open.
  void AddOrUpdateEntry(const std::string& path, int32_t kind, TCVelmoranthDoc* owner,
                        const std::vector<std::string>& instanceIds,
                        const std::string& instanceId,
                        TCAssociatedDocument* document = nullptr);
  // The open document registered under `path`, null when none.
  TCAssociatedDocument* FindDocument(const std::string& path) const;
  // The entry of `path`, null when none.
  const Entry* FindEntry(const std::string& path) const;
  // Opens the file of the entry of `path` (or brings its open document
  // forward) through the installed opener, with `owner` as the document's
  // schematic, and registers what opened. Null when the path has no entry
  // or nothing opened.
  TCAssociatedDocument* OpenEntry(const std::string& path, TCVelmoranthDoc* owner);
  // Offers every open sub-schematic's unsaved edits to be saved, asking
  // each one even after a Cancel; false when any was cancelled or its save
  // failed.
  bool SaveModifiedSchematics() const;
  // Closes every open document; the entries stay.
  void CloseAll();
  // Forgets `document` wherever it is registered; false when it was not.
  bool DetachDocument(const TCAssociatedDocument* document);
  // Forgets the document of the entry of `path`; false when none was open.
  bool DetachPath(const std::string& path);
  void RemoveAllEntries() { entries_.clear(); }
  // Forgets the entry of `path` without closing its document.
  void RemoveEntry(const std::string& path);
  // Forgets every entry of `kind` without closing their documents.
  void RemoveEntriesOfKind(int32_t kind);

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};
