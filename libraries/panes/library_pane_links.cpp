#include "libraries/panes/library_pane_links.h"

namespace {
LibraryPreviewLink* gPreviewLink = nullptr;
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
