#pragma once
// What the library trees and the library sheets do alike: the filters of
// their file choosers, adding a library file, and copying an entry or a
// whole file to the library clipboard.

#include <string_view>

class TCComponentDataBaseData;

inline constexpr std::string_view kModelFileFilter = "Model/Lib Files  (*.lib, *.mod, *.sub)| *.lib;*.mod;*.sub||";
inline constexpr std::string_view kComponentFileFilter = "Velmoranth Component Files  (*.qvm)| *.qvm||";
inline constexpr std::string_view kSymbolFileFilter = "Velmoranth Symbol Files  (*.qvm)| *.qvm||";
inline constexpr std::string_view kSchematicFileFilter = "Schematic Files  (*.qvs)| *.qvs||";
inline constexpr std::string_view kLibrarySetupFilter = "Velmoranth DB Files  (*.jdb)| *.jdb||";

// "Add Model File": the chooser starts at the last file added. False when
// the user cancelled or the file could not be added (after a message).
bool AskAndAddModelFile();
// "Add Symbol File", or with `create` "New Symbol File"; as above.
bool AskAndAddSymbolFile(bool create);
// The entry `selection` names, or with `wholeFile` its whole file, onto
// the library clipboard.
void CopyToLibraryClipboard(const TCComponentDataBaseData& selection, bool wholeFile);
