#pragma once
// Library code tells the workspace tree about entries it adds to a model
// library. The tree lives in the user interface; it registers an observer
// at start-up. Without one (tests, start-up before the window exists) a
// notice goes nowhere and answers false.

#include <string_view>

class LibraryChangeObserver {
 public:
  virtual ~LibraryChangeObserver() = default;
  // The model at `modelIndex` of the library file `libraryPath` was just
  // appended; answers whether the tree now shows it.
  virtual bool UpdateModelLibraryNode(std::string_view libraryPath, int modelIndex) = 0;
};

// Installs `observer` (not owned; nullptr removes it) and answers the one
// it replaces. UI thread only.
LibraryChangeObserver* RegisterLibraryChangeObserver(LibraryChangeObserver* observer);
LibraryChangeObserver* GetLibraryChangeObserver();

// Passes the notice to the registered observer; false when there is none.
bool NotifyModelLibraryEntryAdded(std::string_view libraryPath, int modelIndex);
