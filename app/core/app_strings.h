/*
 * Holds, as compile-time constants, the dialog filters and titles, the yes/no questions, the
 * failure notices and the log titles. A text with "%s" is a template that the caller fills in
 * before showing it; the others go out as they stand. Nothing here ties the number of placeholders
 * to the arguments passed, so adding, dropping or reordering a "%s" means changing the code that
 * formats that text too.
 */
#pragma once
// The texts the application shows when it opens, saves and closes files.

namespace vel::app_text {

// The open dialogs' filter.
inline constexpr const char* kOpenFilter =
    "Schematic Files (*.qvs)| *.qvs|Model/Lib Files (*.lib, *.mod, *.sub)| *.lib;*.mod;*.sub|"
    "Spice Output Files (*.out)| *.out|Netlist Files (*.cir)| *.cir|Graphic Output Files (*.qvg)| "
    "*.qvg|Symbol Editor Files (*.sym)| *.sym|Text Editor Files (*.txt)| *.txt||";
// One caption and one pattern split by "|", with "||" ending the list. kOpenFilter repeats that
// pair for each kind and puts ";" between the patterns of one kind.
inline constexpr const char* kSchematicFilter = "Schematic Files (*.qvs)| *.qvs||";
inline constexpr const char* kOpenTitle = "Open";
inline constexpr const char* kOpenExamplesTitle = "Open Examples";
inline constexpr const char* kSaveAsTitle = "Save As";

// The questions of opening a file by its kind.
inline constexpr const char* kAddCircuitFolderQuestion = "Do you wish to add this folder to the circuit folders?";
inline constexpr const char* kUseAsEngineQuestion = "Do you wish to use this program as the spice engine?";
inline constexpr const char* kAddSymbolFileQuestion = "Do you wish to add this file to the component symbol libary?";
inline constexpr const char* kAddModelFileQuestion = "Do you wish to add this file to the model libary?";

// "%s" is the path.
inline constexpr const char* kFolderNotAdded =
    "%s was not added to the circuit folders: it holds no circuit files (*.jcl) that could be read";
inline constexpr const char* kSymbolFileNotAdded =
    "%s was not added to the component symbol library: it could not be read as a symbol file";
inline constexpr const char* kModelFileNotAdded =
    "%s was not added to the model library: it could not be read as a model library";
inline constexpr const char* kEngineSet = "The spice engine is now %s";
inline constexpr const char* kNoTextWindows = "Could not open %s: there is no text window to show it in";
inline constexpr const char* kNoSuchFile = "Could not open %s: there is no such file";
inline constexpr const char* kCannotRead = "Could not open %s: the file cannot be read";
// For a file that could be read but whose content was refused; kNoSuchFile and kCannotRead cover
// the earlier failures.
inline constexpr const char* kNotASchematic =
    "Could not open %s: it is damaged or not a schematic file";
inline constexpr const char* kStartedNewInstead =
    "%s could not be opened at start; a new schematic was started instead";
// The second sentence is a promise to the user, so this text fits only a save that leaves the old
// file untouched when it fails.
inline constexpr const char* kSaveFailed = "Could not save %s. The file was left as it was.";
inline constexpr const char* kSaveAsHeldElsewhere =
    "%s is open in another schematic window. Close that schematic first, or save under another "
    "name.";
inline constexpr const char* kSaveChangesQuestion = "Save changes to %s?";
// The exit's question, then one blank and the path.
inline constexpr const char* kExitSaveQuestion = "Do you wish to save the schematic";
// Takes two paths: first the damaged file, then the name it was kept under. Both are plain
// strings, so swapping them would compile and mislead the user.
inline constexpr const char* kClipboardDamaged =
    "The schematic clipboard file %s could not be read; it was kept as %s and the clipboard starts "
    "empty";
// Takes one path only, since no kept copy exists to name.
inline constexpr const char* kClipboardUnsaved =
    "The schematic clipboard file %s could not be moved aside; it will be replaced at exit";

// Log titles.
inline constexpr const char* kError = "Error";
inline constexpr const char* kWarning = "Warning";
inline constexpr const char* kSystemError = "System error";

}  // namespace vel::app_text
