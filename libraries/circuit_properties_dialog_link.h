#pragma once
// The circuit properties dialog lives with the library panes, above the
// library object: it registers itself here at start-up (a test registers a
// double). Without one no circuit's properties can be edited.

#include <functional>

class TCCircuitsNameData;

// Runs the dialog on `record` (a copy the caller owns); true when the user
// confirmed, the record then holding the edited rows.
using CircuitPropertiesDialog = std::function<bool(TCCircuitsNameData& record)>;

// Installs `dialog` (an empty one removes it) and answers the one it
// replaces. UI thread only.
CircuitPropertiesDialog RegisterCircuitPropertiesDialog(CircuitPropertiesDialog dialog);
// Empty until the panes register the dialog.
const CircuitPropertiesDialog& GetCircuitPropertiesDialog();
