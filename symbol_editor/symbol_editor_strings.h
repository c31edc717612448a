/*
 * Keeps the editor's messages as inline constants, so every source that includes them shares one
 * definition. Some are whole sentences, some are fragments to be joined, and some are formats with
 * %s places, so spaces at the ends and the number of %s are part of what a caller relies on.
 */
#pragma once
// The symbol editor's own texts, as the user sees them.

namespace vel::symbol_text {

inline constexpr const char* kInvalidFile = "Invalid file";
inline constexpr const char* kUnableToSaveFile = "Unable to save file";
// The closing space lets a file name follow directly.
inline constexpr const char* kCannotReadSymbolFile = "Unable to read the symbol file ";
inline constexpr const char* kFileDoesNotOpen = "The file does not open.";
// The compiler joins the adjacent pieces into one string, so each break needs its own space, here
// at the end of the first piece.
inline constexpr const char* kNotSavedWithoutSchematic =
    "The symbol was not saved: no schematic is open for it. Open the symbol editor from a "
    "schematic to save the symbol.";

// Choosing and loading the symbol.
inline constexpr const char* kSelectOrCreateSymbol = "You must select or  create a symbol";
inline constexpr const char* kErrorTitle = "Error";
inline constexpr const char* kNoCurves = "You can not currently edit symbols with curves in them";
// Takes two strings, by its wording the symbol first and then its library; swapping the places
// would still format but name the wrong thing.
inline constexpr const char* kSymbolTooFarOut =
    "The symbol %s of %s cannot be edited: its drawing lies too far from its origin. The library file "
    "may be damaged.";
inline constexpr const char* kUnableToFindOrLoad = "Unable to find or load";
// Starts with a space because it continues a text, whereas kUnableToFindOrLoad ends without one
// and needs a separator after it.
inline constexpr const char* kCreatingNewOne = " symbol file, creating new one";
inline constexpr const char* kErrorUncompiling = "Error in uncompiling the symbol";
inline constexpr const char* kNetlistError = "Netlist error";
inline constexpr const char* kHelpNote = "Help note";

// Compiling.
inline constexpr const char* kStatusTitle = "Status";
inline constexpr const char* kNotInDataBase =
    "Unable to find symbol in data base, please create one in the Symbol Library";
inline constexpr const char* kOpenSymbolLibrary =
    "Open the Symbol Library ('Sy' button) and create a new, blank symbol";
inline constexpr const char* kInExistingFile =
    "in an existing symbol file, or create a new symbol file in the Symbol Library";
inline constexpr const char* kGeneratorPins = "Generators must have exactly 2 pins";
inline constexpr const char* kLineOnPinGrid = "At least one line must stop and start on a pin grid";
// By this rule three pins carry the ids 0, 1 and 2; neither 1, 2, 3 nor 0, 1, 3 would do.
inline constexpr const char* kIdsConsecutive = "Pin Id's must run consecutively starting at 0";
inline constexpr const char* kDuplicateOrMissing = "Check for duplicate  or missing pins";
inline constexpr const char* kDuplicateIds = "Duplicate pin IDs found";
inline constexpr const char* kInvalidPinId = "Invalid pin id";
inline constexpr const char* kInvalidPinData = "Invalid pin data or no pins";


// Stick-font characters.
inline constexpr const char* kStickFontFilter = "Velmoranth Stick Font Files (*.jcl)| *.jcl||";
inline constexpr const char* kStickFontNotLoaded =
    "The stick-font file %s could not be read; the clipboard keeps what it held.";
inline constexpr const char* kStickFontNotSaved = "The clipboard could not be written to %s.";


}  // namespace vel::symbol_text
