/*
 * Holds the run-wide registrations and remembered names that the library panes share. Registering
 * hands back the previous holder, so a caller can put it back later.
 */
#include "libraries/panes/library_pane_links.h"

#include <utility>

namespace {
LibraryPreviewLink* gPreviewLink = nullptr;

// Being a local static, the opener is constructed at first use, whatever the start-up order of
// other files.
LibraryTextFileOpener& TextFileOpener() {
  static LibraryTextFileOpener opener;
  return opener;
}
}  // namespace

LibraryPreviewLink* RegisterLibraryPreviewLink(LibraryPreviewLink* link) {
  LibraryPreviewLink* previous = gPreviewLink;
  gPreviewLink = link;
  return previous;
}

LibraryPreviewLink* GetLibraryPreviewLink() { return gPreviewLink; }

LibraryPaneMemory& GetLibraryPaneMemory() {
  static LibraryPaneMemory memory;
  return memory;
}

LibraryTextFileOpener RegisterLibraryTextFileOpener(LibraryTextFileOpener opener) {
  return std::exchange(TextFileOpener(), std::move(opener));
}

bool OpenLibraryTextFile(const std::string& path, const std::string& wanted) {
  const LibraryTextFileOpener& opener = TextFileOpener();
  // Calling an empty std::function would throw, hence the test.
  return opener ? opener(path, wanted) : false;
}
