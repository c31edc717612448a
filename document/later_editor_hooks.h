#pragma once
// The editors that the double click and Q reach (the page's options and
// the descent into a block's schematic) report each call here, where
// nothing listens unless a recorder is installed: so the dispatch is seen
// to reach the right one.

#include <functional>

#include "schematic/records/hit_test_result.h"

namespace vel {

enum class LaterEditor { kSchematicOptions, kDescend };

// Called with the editor reached and the hit it was given (none for the
// page's options).
using LaterEditorListener = std::function<void(LaterEditor, const TCHitTestResult*)>;

// Installs `listener` (empty: none) and answers the one it replaces.
LaterEditorListener InstallLaterEditorListener(LaterEditorListener listener);
void ReportLaterEditor(LaterEditor editor, const TCHitTestResult* hit);

}  // namespace vel
