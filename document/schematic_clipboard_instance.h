#pragma once
// The program-wide schematic clipboard, shared by every schematic document:
// what one schematic copies, any other pastes. It lives until program exit.

class TCVelmoranthClipboard;

TCVelmoranthClipboard& GetSchematicClipboard();
