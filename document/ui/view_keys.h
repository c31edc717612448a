#pragma once
// The schematic window's own keys: the commands a key gives when no menu
// or bar shortcut took it first.

#include <QKeyCombination>
#include <cstdint>

// The command of `key`, or 0 for a key the view leaves alone.
int32_t ViewCommandForKey(QKeyCombination key);
