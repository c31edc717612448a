#pragma once
// Where the engine may put a file it writes in the user's folders: only
// where nothing is yet or a regular file is. A symbolic link, a FIFO, a
// device, a folder or a socket at that path is refused and left as it is.
// The file is made afresh beside the path (exclusively, so no link is
// followed and nothing blocks on opening) and renamed onto it: the old
// file's contents, and whatever else shares them, are never written.

#include <string>

namespace vel::engine {

// Why `path` may not be written ("a symbolic link", ...), empty when it may:
// nothing is there, or a regular file is. `error` gets the system's reason
// when the path cannot even be looked at.
std::string RefusedOutputKind(const std::string& path, std::string* error);

// Creates an empty regular file at `path` and returns its descriptor open
// for writing, or -1 with the reason in `error` ("Error: ..." naming the
// path). Nothing is created or changed when the path is refused.
int CreateOutputFile(const std::string& path, std::string* error);

// Async-signal-safe: removes the temporary file of a creation under way.
void RemoveOutputTempFromSignal();

}  // namespace vel::engine
