#pragma once
// The "Create Symbol For Models and Subckts" dialog lives above the library
// object: it registers itself here at start-up (a test registers a double).
// Without one no symbol is made for a model.

#include <functional>

class TCCreateSymbolFromSchematicData;

// Runs the dialog on `record` (a copy the caller owns); true when the user
// confirmed, the record then holding the dialog's answers.
using CreateSymbolForModelDialog = std::function<bool(TCCreateSymbolFromSchematicData& record)>;

// Installs `dialog` (an empty one removes it) and answers the one it
// replaces. UI thread only.
CreateSymbolForModelDialog RegisterCreateSymbolForModelDialog(CreateSymbolForModelDialog dialog);
const CreateSymbolForModelDialog& GetCreateSymbolForModelDialog();
