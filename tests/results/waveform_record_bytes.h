#pragma once
// The stored bytes of new waveform records, assembled field by field from
// the file layout, independently of the records' own writers.

#include <cstdint>
#include <initializer_list>

#include "tests/support/record_bytes.h"

namespace vel::testing {

inline constexpr const char* kDefaultGraphTitle =
    "Enter your graph title by double-clicking here. Click on graph area to select/activate it";
inline constexpr const char* kDefaultGraphHint =
    "From the Waveforms Menu bar above, or double-click below on the graph area below";
inline constexpr const char* kDefaultPlotName =
    "To view signals, first select a Waveform Plot Type (AC, DC, TRAN, NOISE etc.)";
inline constexpr const char* kDefaultFileName = "(File name not set)";

inline ByteBuilder& Ints(ByteBuilder& b, std::initializer_list<int32_t> values) {
  for (int32_t value : values) b.I32(value);
  return b;
}

inline ByteBuilder& Doubles(ByteBuilder& b, std::initializer_list<double> values) {
  for (double value : values) b.F64(value);
  return b;
}

// A new header as stored; the variable names and the end marker are left
// to the caller.
inline ByteBuilder& AppendDefaultHeaderWithoutNames(ByteBuilder& b) {
  b.I32(0);                                                            // slot
  b.Str(kDefaultGraphTitle).Str(kDefaultGraphHint).Str(kDefaultPlotName);
  for (int i = 0; i < 6; ++i) b.Str("");                               // five raw texts, value section line
  b.Str(kDefaultFileName);
  b.U32(0xFF0000).U32(0x0000FF).U32(0xFFFF00).U32(0xFFFFFF).U32(0x000000);  // blue red cyan white black
  b.I32(15);                                                           // plot type
  b.Str("");                                                           // x-axis name
  Ints(b, {100, 10, 10, 10, 0, 0});
  Doubles(b, {1.0, 1.0, 0.0});                                         // x: units, max, min
  Ints(b, {100, 10, 4, 10, 0, 0});
  Doubles(b, {1.0, 1.0, 0.0});                                         // magnitude: units, max, min
  Ints(b, {100, 25, 5, 1, 0, 0});
  Doubles(b, {30.0, -180.0, 180.0});                                   // phase: units, min, max
  Ints(b, {10, 4, 5, 10, 10, 1});                                      // requested divisions, minor divisions
  Ints(b, {0, 0, 0, 0, -1, -1});                                       // spare, x signal, multiples, axis signals
  Ints(b, {1, 0, 1, 1, 0, 0});                                         // spares, defaults pending, intelligent, kinds
  return b;
}

inline ByteBuilder& AppendDefaultHeader(ByteBuilder& b) {
  return AppendDefaultHeaderWithoutNames(b).I32(0).I32(12345678);
}

// A new signal as stored, named `name`, marker included.
inline ByteBuilder& AppendDefaultSignal(ByteBuilder& b, const char* name = "") {
  b.Str(name).Str("").Str("");                                         // name, two texts
  Doubles(b, {1.0, 1.0, 0.0, 0.0, 1.0, 0.0});                          // gains and offsets
  for (uint32_t c : {0xFF0000u, 0x0000FFu, 0xFFFF00u, 0xFF0000u, 0x0000FFu, 0xFFFF00u}) b.U32(c);
  Ints(b, {0, 15, -1, -1});                                            // line style, marker, display modes
  b.F64(100.0).I32(0).I32(1);                                          // magnitude pixel mapping
  b.F64(100.0).I32(0).I32(1);                                          // phase pixel mapping
  Ints(b, {0, 1, 0, 0, 1});                                            // x from imaginary .. defaults pending
  return b.I32(12345678);
}

}  // namespace vel::testing
