#pragma once
// Hints to the cache for passes that walk many page objects and read a
// few fields of each: asked for some objects ahead, the fields are cached
// when the pass reaches them, instead of each miss waiting on the last.
// A hint faults on no address and changes nothing.
//
// Forced inline: the compiler counts a hint as no effect, takes a function
// made of hints alone for one without any and drops its calls.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace vel::read_ahead {

constexpr size_t kCacheLine = 64;
// Past this a block is asked only in part: the rest comes as it is read.
constexpr size_t kMostLinesAsked = 64;

[[gnu::always_inline]] inline void Ask(const void* address) { __builtin_prefetch(address); }

// Every line of `bytes` bytes from `begin`, its last byte included: a
// block may start anywhere in a line and straddle the next.
[[gnu::always_inline]] inline void AskBytes(const void* begin, size_t bytes) {
  const char* first = static_cast<const char*>(begin);
  const size_t asked = std::min(bytes, kMostLinesAsked * kCacheLine);
  for (size_t at = 0; at < asked; at += kCacheLine) Ask(first + at);
  if (asked > 0) Ask(first + asked - 1);
}

// The elements an array holds (not what they point to).
template <typename T>
[[gnu::always_inline]] inline void AskArray(const std::vector<T>& array) {
  AskBytes(array.data(), array.size() * sizeof(T));
}

// A text object, which may straddle two cache lines. Its characters
// elsewhere are not followed (that would read the object now, which the
// hint is meant to spare).
[[gnu::always_inline]] inline void AskText(const std::string& text) {
  AskBytes(&text, sizeof text);
}

}  // namespace vel::read_ahead
