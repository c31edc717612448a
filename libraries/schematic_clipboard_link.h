#pragma once
// The library reads and writes circuit files (.jcl) through the schematic
// clipboard, whose file form is one page record; a circuit's type, name and
// description live in that page's title and info. The clipboard belongs to
// the schematic document layer, which sits above the libraries: it
// registers this link at start-up (a test registers a double). Until one is
// registered no circuit file can be read or written, and the library keeps
// what the folder scan gave: circuit names and paths, no properties.

#include <string>
#include <string_view>

class SchematicClipboardLink {
 public:
  virtual ~SchematicClipboardLink() = default;
  // Empties the clipboard page and loads the whole clipboard from the
  // file; false when it could not be opened. A damaged file may throw
  // vel::ArchiveException; the library takes that as a file it could not
  // read, and never writes such a file back.
  virtual bool LoadFromFile(const std::string& path) = 0;
  // Writes the whole clipboard to the file; false (or vel::ArchiveException)
  // when it could not be written.
  virtual bool SaveToFile(const std::string& path) = 0;
  // The clipboard page's title (circuit type, a line feed, circuit name)
  // and info (the description).
  virtual std::string PageTitle() const = 0;
  virtual std::string PageInfo() const = 0;
  // Sets both, keeping the page's number and file name as loaded.
  virtual void SetPageTitleAndInfo(std::string_view title, std::string_view info) = 0;
};

// Installs `link` (not owned; nullptr removes it) and answers the one it
// replaces. UI thread only.
SchematicClipboardLink* RegisterSchematicClipboardLink(SchematicClipboardLink* link);
// Null until the document layer registers its clipboard.
SchematicClipboardLink* GetSchematicClipboardLink();
