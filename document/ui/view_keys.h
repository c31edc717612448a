#pragma once
// The schematic window's keys as the view reads them when no menu or bar
// shortcut took the key first (one table with the frame's shortcuts).

#include <QKeyCombination>
#include <cstdint>

// The command of `key`, or 0 for a key the view leaves alone.
int32_t ViewCommandForKey(QKeyCombination key);
