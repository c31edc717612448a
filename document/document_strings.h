#pragma once
// The texts the document shows and logs, shown exactly as written here.

namespace vel::doc_text {

inline constexpr const char* kSchematicPage = "Schematic Page";                       // a new page's tab
inline constexpr const char* kDeletePageQuestion = "Are you sure you want to delete page";  // the page number follows
inline constexpr const char* kLastPage = "You may not delete the last page";          // the only page left
inline constexpr const char* kError = "Error";                                        // log title
inline constexpr const char* kSystemError = "System error";                           // log title of a caught fault
inline constexpr const char* kNoSourceType = "No generator source type selected for the symbol";  // a source symbol without a source type
inline constexpr const char* kSubcircuitSchematic = " (Subcircuit Schematic)";
inline constexpr const char* kTopLevelSchematic = " (Top Level Schematic)";
inline constexpr const char* kNoFileSteps = "No schematic file support is installed";
inline constexpr const char* kNoWorkspaceToSave = "Warning, no workspace to save";  // a schematic never saved
inline constexpr const char* kWorkspaceNotWritten = "The project workspace could not be written:";  // the path follows
inline constexpr const char* kWorkspaceDamaged = "The project workspace is damaged and was not read:";  // the path follows
inline constexpr const char* kWaveformNotTopLevel = "QV Warning: Waveform Doc not top level";
inline constexpr const char* kSaveChangesQuestion = "Save changes to %s?";  // a linked document's unsaved edits

}  // namespace vel::doc_text

namespace vel::doc_text {
inline constexpr const char* kInvalidFile = "Invalid file";  // a file that is not a schematic
inline constexpr const char* kEmbeddedObjects =
    "The schematic file holds embedded objects, which this program cannot read.";
inline constexpr const char* kNothingToSave = "The schematic has no page to save.";
}  // namespace vel::doc_text

namespace vel::doc_text {
inline constexpr const char* kRecursiveSymbol = "Invalid recussive symbol";           // a symbol that holds itself
inline constexpr const char* kUnableToGetComponent = "Unable to get component";        // a part the libraries do not have
inline constexpr const char* kUnableToPlaceSymbol = "Unable to place symbol";          // a symbol that cannot go on the page
inline constexpr const char* kCreateMissingSchematic =
    "Cannot find schematic. Do you wish to create a new schematic?";                    // a sub-schematic whose file is gone
inline constexpr const char* kUnableToCreateSchematic = "Unable to create schematic";  // a sub-schematic that cannot be made
inline constexpr const char* kNullSchematicName =
    "Unable to decend into symbol, the file name is null";                             // a block without a schematic
inline constexpr const char* kUnableToFindFile = "Unable to find file";                // a sub-schematic file that is gone
inline constexpr const char* kWarning = "Warning";                                     // log title
inline constexpr const char* kNoBlockSymbol = "No symbol for this schematic found";    // the parent holds no block of this id
inline constexpr const char* kBlockSymbolNotInLibrary =
    "The symbol for the schematic was not found in data base";                         // the block's symbol left the library
inline constexpr const char* kPinNameTaken =
    "Another pin of the block's symbol already has the name";                          // the name follows
}  // namespace vel::doc_text

namespace vel::doc_text {
inline constexpr const char* kUpdatingNetNames = "Updating net names ...";  // status while wires are named
inline constexpr const char* kNetNamesUpdated = "Net names updated";        // status once they are
inline constexpr const char* kDeletePageCaption = "Velmoranth Delete page warning ";  // title of the delete-page question
inline constexpr const char* kClipboardFileFilter = "Velmoranth Clipboard Files (*.jcl)| *.jcl||";
inline constexpr const char* kClipboardNotLoaded =
    "The clipboard file %s could not be read; the clipboard keeps what it held.";
inline constexpr const char* kClipboardNotSaved = "The clipboard could not be written to %s.";
}  // namespace vel::doc_text

namespace vel::doc_text {
// The filter designer's command; the template's path follows the first.
inline constexpr const char* kFilterTemplateNotLoaded = "Unable to load specified filter schematic file ";
inline constexpr const char* kInvalidFilterSchematic = "Invalid Filter schematic";      // 40230
inline constexpr const char* kFilterNotSupported = "Feature not currently supported";  // 40191
}  // namespace vel::doc_text

namespace vel::doc_text {
inline constexpr const char* kCreateSymbolSettingsDamaged =
    "The create-symbol settings file is damaged and was not read:";  // the path follows
}  // namespace vel::doc_text
