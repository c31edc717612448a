#pragma once
// Hand-assembled bytes of the library records: class tags as the archive's
// class serialisation writes them, and the body of a selection record.

#include <cstdint>
#include <string_view>

#include "libraries/component_data_base_data.h"
#include "tests/support/record_bytes.h"

namespace vel::testing {

// A class met for the first time: 0xFFFF, schema, name length, name.
inline ByteBuilder& NewClass(ByteBuilder& b, std::string_view name, uint16_t schema = 100) {
  b.U16(0xFFFF).U16(schema).U16(uint16_t(name.size()));
  for (char c : name) b.U8(uint8_t(c));
  return b;
}

// A class met before, by the index it took (classes count from 1).
inline ByteBuilder& ClassRef(ByteBuilder& b, uint16_t index) { return b.U16(uint16_t(0x8000 | index)); }

// The seven ints and eleven strings of a selection record, in file order.
// Strings must be short ASCII.
inline ByteBuilder& SelectionBody(ByteBuilder& b, const TCComponentDataBaseData& r) {
  b.I32(r.useIndices).I32(r.symbolFileIndex).I32(r.symbolIndex).I32(r.modelLibraryIndex);
  b.I32(r.modelIndex).I32(r.index6).I32(r.index7);
  b.Str(r.symbolName).Str(r.symbolFile).Str(r.symbolFolder).Str(r.modelName);
  b.Str(r.modelLibraryFile).Str(r.modelLibraryFolder);
  b.Str(r.string7).Str(r.string8).Str(r.string9).Str(r.string10).Str(r.string11);
  return b;
}

// A selection record with every field set apart from the defaults.
inline TCComponentDataBaseData SampleSelection(std::string_view tag) {
  TCComponentDataBaseData r;
  r.useIndices = 0;
  r.symbolFileIndex = 2;
  r.symbolIndex = 3;
  r.modelLibraryIndex = 4;
  r.modelIndex = 5;
  r.index6 = 6;
  r.index7 = -7;
  const std::string t(tag);
  r.symbolName = t + "sym";
  r.symbolFile = t + ".qvm";
  r.symbolFolder = "C:\\" + t + "\\";
  r.modelName = t + "mod";
  r.modelLibraryFile = t + ".lib";
  r.modelLibraryFolder = "D:\\" + t + "\\";
  r.string7 = t + "7";
  r.string8 = t + "8";
  r.string9 = t + "9";
  r.string10 = t + "10";
  r.string11 = t + "11";
  return r;
}

}  // namespace vel::testing
