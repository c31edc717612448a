#include "foundation/library_change_notice.h"

namespace {

LibraryChangeObserver*& Observer() {
  static LibraryChangeObserver* observer = nullptr;
  return observer;
}

}  // namespace

LibraryChangeObserver* RegisterLibraryChangeObserver(LibraryChangeObserver* observer) {
  LibraryChangeObserver* previous = Observer();
  Observer() = observer;
  return previous;
}

LibraryChangeObserver* GetLibraryChangeObserver() { return Observer(); }

bool NotifyModelLibraryEntryAdded(std::string_view libraryPath, int modelIndex) {
  LibraryChangeObserver* observer = Observer();
  return observer != nullptr && observer->UpdateModelLibraryNode(libraryPath, modelIndex);
}
