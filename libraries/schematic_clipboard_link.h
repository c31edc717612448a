#pragma once
// The user's schematic clipboard as the libraries see it: a page whose file
// form (one page record) is also that of a circuit file, so a circuit can
// be put on the clipboard for pasting. The clipboard belongs to the
// schematic document layer, which sits above the libraries: it registers
// this link at start-up (a test registers a double). Reading and writing a
// circuit's properties never goes through it (CircuitFileLink does that on
// a page of its own): a library scan must not change what the user copied.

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
