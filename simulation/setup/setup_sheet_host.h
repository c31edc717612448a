#pragma once
// Who shows the setup sheet: the application installs its window loop at
// start-up, a test its scripted user. Without one the sheet is cancelled.

class TCSetupSheetLoop;

// Installs `loop` (null removes it) and answers the previous one.
TCSetupSheetLoop* InstallSetupSheetLoop(TCSetupSheetLoop* loop);
TCSetupSheetLoop* GetSetupSheetLoop();
