#pragma once
// Names ngspice cannot take as written: it refuses a byte that is not
// UTF-8 ("UTF-8 syntax error") and turns each character outside ASCII into
// '_', so two nets "vé" and "vè" would become one net "v__". The front end
// writes its netlists in Windows-1252, and a hand-written one may be UTF-8:
// the engine works on the bytes, whatever the encoding. From the first byte
// outside ASCII to its end, a word is written as kEncodedNamePrefix, the
// bytes in hexadecimal (ASCII letters lower-cased, as ngspice folds them)
// and '_'. The leading ASCII part stays, so a part keeps its device letter.
// Distinct words stay distinct, and the raw output turns each name back
// into the netlist's own bytes. Values are no names: in a word that starts
// with a digit or '.', the micro sign (either encoding) becomes 'u' first,
// so "2\xb5" stays two micro; double-quoted text (file names) is left as
// written.

#include <string>

namespace vel::engine {

inline constexpr const char* kEncodedNamePrefix = "vel_bytes_";

// The line with every word that holds a byte outside ASCII made safe.
std::string SafeNodeNames(const std::string& line);

// An ngspice vector name with every encoded part turned back into the
// netlist's bytes.
std::string OriginalNodeNames(const std::string& ngspice_name);

}  // namespace vel::engine
