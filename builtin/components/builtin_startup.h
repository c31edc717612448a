#pragma once
// The start of the library object, in its fixed order: the built-in
// definitions, the library folders, the built-in names, the library set-up
// with every library file and the saved built-in table, then the built-in
// drawings, and last the undrawn entries shaped from their symbol files. The program's start-up and the tests run the same sequence.

#include <string>

class TCVelmoranthDataBase;

namespace vel::builtin {

// `dataFolder` is the data folder whose Default folder holds the library
// files; `setupPath` the library set-up file. Answers LoadAll's result
// (false on a first start without a set-up file, or when any file failed
// to load). Exceptions of the definitions are left to the caller.
bool StartLibraryObject(TCVelmoranthDataBase& library, const std::string& dataFolder,
                        const std::string& setupPath);

}  // namespace vel::builtin
