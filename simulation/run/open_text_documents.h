#pragma once
// The run road rewrites files the user may be reading in a text window
// (the netlist, the control file, the engine's output and log): each such
// window shows the new file, not the text of the last run.

#include <initializer_list>
#include <string>

class TCVelmoranthDoc;

namespace vel {

// Every document of `doc`'s windows list open on one of `paths` reads its
// file again. Paths without an open document are passed over.
void ReloadOpenTextDocuments(TCVelmoranthDoc& doc, std::initializer_list<std::string> paths);

// A file the run reads as the user left it: a window of `doc` open on
// `path` writes its unsaved edits first. False when they could not be
// written; true when no window shows the file.
bool SaveOpenTextDocument(TCVelmoranthDoc& doc, const std::string& path);

}  // namespace vel
