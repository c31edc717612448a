#pragma once
// The text encoding of netlists, engine output and every text file the
// program shows: Windows-1252, one byte a character. The five byte values
// that code page leaves undefined map to the control characters of the
// same number, so every byte value comes back as it went in.

#include <string>
#include <string_view>

std::u16string DecodeWindows1252(std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string EncodeWindows1252(std::u16string_view text);
