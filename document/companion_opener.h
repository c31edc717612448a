#pragma once
// Opens the files a schematic links to (its companions and the reports it
// writes) as windows. The application installs the opener that makes text
// windows; tests install a double. Without one nothing opens.

#include <cstdint>
#include <string>

class TCAssociatedDocument;
class TCVelmoranthDoc;

class TCCompanionOpener {
 public:
  virtual ~TCCompanionOpener() = default;
  // Opens (or brings forward) `path` as a document of the windows-list
  // kind `kind`, linked to `owner`; null when nothing opened.
  virtual TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t kind, TCVelmoranthDoc& owner) = 0;
  // Opens `path` as the application opens any file; false when nothing opened.
  virtual bool OpenFile(const std::string& path) = 0;
  // Opens a new, empty text window.
  virtual void NewTextFile() = 0;
  // Opens `path` in a text window of its own (no schematic's) and answers
  // its document; null when nothing opened.
  virtual TCAssociatedDocument* OpenPlainText(const std::string& /*path*/) { return nullptr; }
};

TCCompanionOpener* GetCompanionOpener();
// Installs `opener` (not owned; null removes it); answers the previous one.
TCCompanionOpener* InstallCompanionOpener(TCCompanionOpener* opener);
