#pragma once
// Expected file bytes assembled by hand, little-endian, independently of
// the archive, plus store and load helpers for one record's own form.

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "platform/byte_stream.h"

namespace vel::testing {

using Bytes = std::vector<uint8_t>;

class ByteBuilder {
 public:
  ByteBuilder& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  ByteBuilder& I16(int16_t v) { return Little(uint16_t(v), 2); }
  ByteBuilder& U16(uint16_t v) { return Little(v, 2); }
  ByteBuilder& I32(int32_t v) { return Little(uint32_t(v), 4); }
  ByteBuilder& U32(uint32_t v) { return Little(v, 4); }
  ByteBuilder& F32(float v) { return Little(std::bit_cast<uint32_t>(v), 4); }
  ByteBuilder& F64(double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    return Little(uint32_t(bits), 4).Little(uint32_t(bits >> 32), 4);
  }
  ByteBuilder& Pt(int32_t x, int32_t y) { return I32(x).I32(y); }
  ByteBuilder& Rc(int32_t l, int32_t t, int32_t r, int32_t b) { return I32(l).I32(t).I32(r).I32(b); }
  // A short ASCII string: one length byte, then the characters.
  ByteBuilder& Str(std::string_view ascii) {
    U8(uint8_t(ascii.size()));
    bytes_.insert(bytes_.end(), ascii.begin(), ascii.end());
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  ByteBuilder& Little(uint32_t v, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  Bytes bytes_;
};

template <class T>
Bytes Store(T& record) {
  MemoryStream stream;
  Archive ar(stream, Archive::Mode::Store);
  record.Serialize(ar);
  return stream.Bytes();
}

// Answers how many bytes the record left unread.
template <class T>
uint64_t Load(T& record, const Bytes& bytes) {
  MemoryStream stream(bytes);
  Archive ar(stream, Archive::Mode::Load);
  record.Serialize(ar);
  return ar.BytesLeft();
}

}  // namespace vel::testing
