#pragma once
// The "Create Symbol For Models and Subckts" and "Create Symbol From
// Schematic" dialogs live above the library object and the schematic
// document: they register themselves here at start-up (a test registers a
// double). Without one no symbol is made.

#include <functional>

class TCCreateSymbolFromSchematicData;

// Runs the dialog on `record` (a copy the caller owns); true when the user
// confirmed, the record then holding the dialog's answers.
using CreateSymbolForModelDialog = std::function<bool(TCCreateSymbolFromSchematicData& record)>;

// Installs `dialog` (an empty one removes it) and answers the one it
// replaces. UI thread only.
CreateSymbolForModelDialog RegisterCreateSymbolForModelDialog(CreateSymbolForModelDialog dialog);
const CreateSymbolForModelDialog& GetCreateSymbolForModelDialog();

// Runs "Create Symbol From Schematic" on `record` (the schematic's own,
// its pins already collected); true when the user confirmed.
using CreateSymbolFromSchematicDialog = std::function<bool(TCCreateSymbolFromSchematicData& record)>;

CreateSymbolFromSchematicDialog RegisterCreateSymbolFromSchematicDialog(
    CreateSymbolFromSchematicDialog dialog);
const CreateSymbolFromSchematicDialog& GetCreateSymbolFromSchematicDialog();
