#pragma once
// "&Load Library Setup": the library data is replaced by the set-up file's,
// so changed libraries not yet saved would be lost without a word. The
// user is asked first, as at the exit: Yes saves them, No drops them,
// Cancel loads nothing.

#include <string>

// Whether a model library, symbol file or circuit has changes not saved.
bool HasUnsavedLibraryChanges();

// Asks about unsaved changes, then loads the set-up at `path`. False when
// the user cancelled, a save failed ("Unable to save file", nothing loaded)
// or the load failed ("Error in loading data base file").
bool LoadLibrarySetupAsking(const std::string& path);
