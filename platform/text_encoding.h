#pragma once
// Text lives as UTF-8 in memory and as Windows-1252 in our files. The table
// is total both ways on the 256 bytes: the five bytes Windows-1252 leaves
// undefined map to the C1 controls of the same value, so any stored byte
// string survives a load and a save unchanged.

#include <string>
#include <string_view>

namespace vel {

std::string Cp1252ToUtf8(std::string_view bytes);

// False when a character has no Windows-1252 byte; `out` is then unspecified.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);

// Lossy form for plain text files: characters without a byte become '?'.
std::string Utf8ToCp1252Lossy(std::string_view utf8);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace vel
