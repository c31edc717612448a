#pragma once
// The symbol editor's side of the schematic's link to it: editors opened
// through the registered template, filled with library symbols, and empty
// symbol files written.

// Registers the editor's link with the document core for the life of the
// program (start-up calls it; so do tests). Calling it again changes
// nothing.
void InstallSymbolEditorLink();
