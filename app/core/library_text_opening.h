#pragma once
// Where the library panes and sheets open a library's text (a model
// library, a re-run file): as a linked text window of a top-level
// schematic, so that the schematic's commands reach it, else as the
// program opens any text file.

#include <string>
#include <vector>

class TCAssociatedDocument;
class TCVelmoranthDoc;

// The first of `documents` that is a top-level schematic; null for none.
TCVelmoranthDoc* FindFirstRootSchematic(const std::vector<TCVelmoranthDoc*>& documents);

// Opens `path` linked to `schematic` when the schematic lists it among its
// documents; else, or when that opens nothing, in a text window of its own.
// When `wanted` is not empty it is selected in the opened text. The opened
// document; null when nothing opened.
TCAssociatedDocument* OpenLibraryText(TCVelmoranthDoc* schematic, const std::string& path,
                                      const std::string& wanted);
