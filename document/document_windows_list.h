#pragma once
// The documents that belong to one schematic (its netlist, output, log,
// include libraries, notes, graph layouts, symbol file, sub-schematics)
// and whether each is open. Its file form is the project workspace's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/window_placement.h"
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

  // Where its frame window is; none for a document shown in no frame.
  virtual std::optional<vel::WindowPlacement> GetFramePlacement() const { return std::nullopt; }
  // Puts its frame where `placement` says (nothing without a frame).
  virtual void SetFramePlacement(const vel::WindowPlacement& /*placement*/) {}
  // Brings its frame to the top; false when it has lost its frame, and the
  // list then forgets it. A document without frames has nothing to lose.
  virtual bool ActivateFrame() { return true; }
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
  static constexpr int32_t kSpareLibrary = 7;
  static constexpr int32_t kEngineLog = 10;

  // What opens an entry's file, by kind: kinds 8, 9 and those not listed
  // above open nothing.
  enum class Template { None, Text, Schematic, Waveform, SymbolEditor };
  static Template DocumentTemplateForKind(int32_t kind);

  struct Entry {
    std::string path;
    int32_t kind = kPlainText;
    TCVelmoranthDoc* owner = nullptr;  // not owned
    std::vector<std::string> instanceIds;
    std::string instanceId;
    TCWeakLink<TCAssociatedDocument> document;
    bool open = false;
    // Set once `placement` holds where the document's frame was.
    bool placementValid = false;
    int32_t reserved = 0;
    vel::WindowPlacement placement = vel::WindowPlacement::Default();

    // Takes the frame's placement when the document is open and shows one.
    void SavePlacement();
    // Puts the frame of the open document where it was, when that is known.
    void RestorePlacement() const;
    void CopyFrom(const Entry& other) { *this = other; }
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
  // Registers the schematic of a block (kind 1) without a document.
  void AddSchematicEntry(const std::string& path, TCVelmoranthDoc* owner,
                         const std::vector<std::string>& instanceIds, const std::string& instanceId) {
    AddOrUpdateEntry(path, kSubSchematic, owner, instanceIds, instanceId);
  }
  // The index of the first entry of `path` (letter case aside) and, when
  // `instanceId` is not empty, of exactly that instance id; -1 when none.
  int FindEntryByPath(const std::string& path, const std::string& instanceId = {}) const;
  // The index of the first entry holding `document` (and `instanceId`,
  // when not empty); -1 when none.
  int FindEntryByDocument(const TCAssociatedDocument* document, const std::string& instanceId = {}) const;
  // The open document registered under `path`, null when none.
  TCAssociatedDocument* FindDocument(const std::string& path) const;
  // The entry of `path`, null when none.
  const Entry* FindEntry(const std::string& path) const;
  // Opens the file of the entry of `path` (or brings its open document
  // forward) through the installed opener, with `owner` as the document's
  // schematic, and registers what opened. Null when the path has no entry
  // or nothing opened.
  TCAssociatedDocument* OpenEntry(const std::string& path, TCVelmoranthDoc* owner);
  // Opens the entry at `index` as OpenEntry does: an open document's frame
  // comes forward (a document that lost its frame is forgotten); else the
  // file, when it exists, opens by the entry's kind at its stored place.
  TCAssociatedDocument* OpenEntryAt(size_t index, TCVelmoranthDoc* owner);
  // Closes the document of the first entry of `path` (its place kept);
  // false when the path has no entry.
  bool CloseEntry(const std::string& path);
  // Every open document's frame placement into its entry.
  void SaveAllPlacements();
  // Opens again every entry marked open (a loaded workspace), in order;
  // entries whose files are gone are marked closed.
  void ReopenAll(TCVelmoranthDoc* owner);
  // Offers every open sub-schematic's unsaved edits to be saved, asking
  // each one even after a Cancel; false when any was cancelled or its save
  // failed.
  bool SaveModifiedSchematics() const;
  // Closes every open document; the entries stay.
  void CloseAll();
  // Forgets `document` wherever it is registered, its frame's place kept;
  // false when it was not.
  bool DetachDocument(const TCAssociatedDocument* document);
  // Forgets the document of the entry of `path`; false when none was open.
  bool DetachPath(const std::string& path);
  void RemoveAllEntries() {
    entries_.clear();
    ++revision_;
  }
  // Forgets the first entry of `path`, closing its document first when
  // asked; false when there is none.
  bool RemoveEntry(const std::string& path, bool closeFirst = false);
  // Forgets the entries of `kind` that are not open; with `all` every one
  // of them, their documents closed first.
  void RemoveEntriesOfKind(int32_t kind, bool all);
  void RemoveSchematicEntries(bool all) { RemoveEntriesOfKind(kSubSchematic, all); }
  // The entries of a loaded workspace in place of these (no document open).
  void ReplaceEntries(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    ++revision_;
  }

  const std::vector<Entry>& Entries() const { return entries_; }
  // Counted as a change: what the caller does with the entries is not seen.
  std::vector<Entry>& MutableEntries() {
    ++revision_;
    return entries_;
  }
  // Counts the changes made to the list: equal counts, the same entries.
  uint64_t Revision() const { return revision_; }

 private:
  std::vector<Entry> entries_;
  uint64_t revision_ = 0;
};
