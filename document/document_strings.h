#pragma once
// The texts the document shows and logs, by their string-table numbers.

namespace vel::doc_text {

inline constexpr const char* kSchematicPage = "Schematic Page";                       // 40153
inline constexpr const char* kDeletePageQuestion = "Are you sure you want to delete page";  // 40151
inline constexpr const char* kLastPage = "You may not delete the last page";          // 40211
inline constexpr const char* kError = "Error";                                        // 40224
inline constexpr const char* kSystemError = "System error";                           // 40225
inline constexpr const char* kNoSourceType = "No generator source type selected for the symbol";  // 40319
inline constexpr const char* kSubcircuitSchematic = " (Subcircuit Schematic)";
inline constexpr const char* kTopLevelSchematic = " (Top Level Schematic)";
inline constexpr const char* kNoFileSteps = "No schematic file support is installed";

}  // namespace vel::doc_text

namespace vel::doc_text {
inline constexpr const char* kInvalidFile = "Invalid file";  // 40199
inline constexpr const char* kEmbeddedObjects =
    "The schematic file holds embedded objects, which this program cannot read.";
inline constexpr const char* kNothingToSave = "The schematic has no page to save.";
}  // namespace vel::doc_text

namespace vel::doc_text {
inline constexpr const char* kRecursiveSymbol = "Invalid recussive symbol";           // 40213
inline constexpr const char* kUnableToGetComponent = "Unable to get component";        // 40214
inline constexpr const char* kUnableToPlaceSymbol = "Unable to place symbol";          // 40215
inline constexpr const char* kCreateMissingSchematic =
    "Cannot find schematic. Do you wish to create a new schematic?";                    // 40216
inline constexpr const char* kUnableToCreateSchematic = "Unable to create schematic";  // 40218
}  // namespace vel::doc_text

namespace vel::doc_text {
inline constexpr const char* kUpdatingNetNames = "Updating net names ...";  // 414
inline constexpr const char* kNetNamesUpdated = "Net names updated";        // 415
inline constexpr const char* kDeletePageCaption = "Velmoranth Delete page warning ";  // 40152
inline constexpr const char* kClipboardFileFilter = "Velmoranth Clipboard Files (*.jcl)| *.jcl||";
inline constexpr const char* kClipboardNotLoaded =
    "The clipboard file %s could not be read; the clipboard keeps what it held.";
inline constexpr const char* kClipboardNotSaved = "The clipboard could not be written to %s.";
}  // namespace vel::doc_text
