#pragma once
// The model library sheet lives with the library panes, above the library
// object: it registers itself here at start-up (a test registers a double).
// Without one a model page cannot choose a library model: "Select Model"
// then answers as Cancel.

#include <functional>
#include <string>

class TCComponentDataBaseData;

// Runs the sheet in selection mode for a component of model kind
// `modelKind`, starting from the library object's current model; true on
// OK, with the choice in `selection`. kAnyModelKind runs it with its
// selection mode off: any entry is handed back, and the caller judges it.
inline constexpr int kAnyModelKind = -1;
using ModelLibrarySheet = std::function<bool(int modelKind, TCComponentDataBaseData& selection)>;

// Installs `sheet` (an empty one removes it) and answers the one it
// replaces. UI thread only.
ModelLibrarySheet RegisterModelLibrarySheet(ModelLibrarySheet sheet);
const ModelLibrarySheet& GetModelLibrarySheet();

// Runs the sheet for browsing and editing ("Model Library..."); with
// `allowEditFile` "&Edit Model File" is offered. Answers the library the
// user chose to edit as text, "" for none. Empty until the panes register
// one.
using ModelLibraryBrowser = std::function<std::string(bool allowEditFile)>;
ModelLibraryBrowser RegisterModelLibraryBrowser(ModelLibraryBrowser browser);
const ModelLibraryBrowser& GetModelLibraryBrowser();
