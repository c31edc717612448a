#pragma once
// Circuit files (.jcl) hold one page record; a circuit's type and name live
// in that page's title (joined by a line feed) and its description in the
// page info. The page code sits above the libraries: it registers this
// link at start-up (a test registers a double). The link reads and writes
// circuit files on a page of its own, never through the user's schematic
// clipboard, whose contents a library scan must not touch. Until one is
// registered no circuit file is read or written, and the library keeps
// what the folder scan gave: circuit names and paths, no properties.

#include <string>
#include <string_view>

class CircuitFileLink {
 public:
  virtual ~CircuitFileLink() = default;
  // The page title and info of the circuit file at `path`; false when the
  // file cannot be opened or does not read whole. Never throws.
  virtual bool ReadProperties(const std::string& path, std::string& title, std::string& info) = 0;
  // Reads the file whole, sets its page title and info, keeping the rest
  // of it (the page number and file name included), and writes it back.
  // False, the file untouched, when it does not read whole or cannot be
  // written. Never throws.
  virtual bool WriteProperties(const std::string& path, std::string_view title, std::string_view info) = 0;
};

// Installs `link` (not owned; nullptr removes it) and answers the one it
// replaces. UI thread only.
CircuitFileLink* RegisterCircuitFileLink(CircuitFileLink* link);
// Null until the page code registers one.
CircuitFileLink* GetCircuitFileLink();
