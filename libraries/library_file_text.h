#pragma once
// The text of one model library file as it lies on disk, cut into the
// statements that became entries and the text between them. A save writes
// every statement nobody stored, renamed or removed back byte for byte
// (comments, .PARAM and .include lines, continuation lines, case, line
// ends), so a vendor's library survives a store of one model unchanged
// apart from that model.
//
// Each statement is bound to the entry of its name. The library operations
// say what happened to an entry (MarkStored, MarkRenamed, MarkRemoved); an
// entry that was only looked at or evaluated in memory keeps its text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/spice_parameters.h"

class TCLibraryFileText {
 public:
  // Reads the file at `path` (a stored path) and fills `entries` with its
  // statements, each named with a corner suffix and pointing at the file,
  // the first of several statements with one name winning, as the model
  // text reader does for a whole file. False, nothing changed, when the
  // file cannot be opened.
  bool Load(const std::string& path, std::vector<TCSpiceParameters>& entries);
  // Writes `entries` to `path`: the text of the loaded file with each
  // untouched statement as it was, renamed ones with the new name in their
  // header, stored ones in library form, removed ones dropped, and entries
  // new to the file after the entry before them. Through a temporary file;
  // false when it cannot be written. On success the new text is what the
  // next save starts from.
  // A subcircuit written afresh is taken, where one can be found, from
  // the text of a statement (of this file or of `sources`) that reads as
  // the same subcircuit apart from its name and comment lines: the reader
  // keeps subcircuits in the form the netlist needs, and that form must
  // not reach a library file.
  bool Save(const std::string& path, const std::vector<TCSpiceParameters>& entries,
            const std::vector<const TCLibraryFileText*>& sources = {});

  // The text of a subcircuit statement of this file that reads as `entry`
  // apart from its name, with `entry`'s comment lines in place of its
  // own; lines end in `lineEnd`. `writtenName` takes the entry's name as
  // that file would write it. Empty when there is none.
  std::string MatchingSubcktText(const TCSpiceParameters& entry, const std::string& lineEnd,
                                 std::string& writtenName) const;

  // The file behind this text was read (Load succeeded).
  bool Loaded() const { return loaded_; }
  // The file read held at least one model or subcircuit: it loaded as a
  // model library, whatever its name.
  bool LoadedAsLibrary() const { return loadedAsLibrary_; }

  // What happened to the entry now named `name` (ignoring case).
  void MarkStored(std::string_view name);
  void MarkRenamed(std::string_view oldName, std::string_view newName);
  void MarkRemoved(std::string_view name);

  // A cache of the file, not part of the library's value.
  friend bool operator==(const TCLibraryFileText&, const TCLibraryFileText&) { return true; }

 private:
  struct Statement {
    std::size_t begin = 0;       // first byte of the header line
    std::size_t end = 0;         // past the line end of its last line
    std::size_t nameBegin = 0;   // the name in the header line
    std::size_t nameEnd = 0;
    std::string entryName;       // as the reader named the entry (UTF-8)
    std::string boundName;       // upper-cased name of the entry it stands for
    bool isEntry = false;        // became an entry of the list
    bool stored = false;         // its entry was replaced: written afresh
    bool renamed = false;        // its entry carries another name now
  };

  // Cuts `bytes_` into statements and parses each; the entries go to
  // `entries` when it is not null.
  void Scan(const std::string& path, std::vector<TCSpiceParameters>* entries);
  Statement* Bound(std::string_view name);
  // The text that stands for `entry` at statement `s` (null for a new
  // entry), ending in a line end.
  std::string EntryText(const TCSpiceParameters& entry, const Statement* s,
                        const std::vector<const TCLibraryFileText*>& sources) const;
  // The name the file should carry for `entryName` at statement `s`: the
  // reader's added nominal suffix stays off when the file had none.
  std::string WrittenName(std::string_view entryName, const Statement& s) const;

  std::string bytes_;            // the file as read (Windows-1252)
  std::string lineEnd_ = "\r\n"; // the file's own line end
  std::vector<Statement> statements_;
  bool loaded_ = false;
  bool loadedAsLibrary_ = false;
};
