#pragma once
// Hints to the cache for passes that walk many page objects and read a
// few fields of each: asked for some objects ahead, the fields are cached
// when the pass reaches them, instead of each miss waiting on the last.
// A hint faults on no address and changes nothing.
//
// Forced inline: the compiler counts a hint as no effect, takes a function
// made of hints alone for one without any and drops its calls.

#include <string>

namespace vel::read_ahead {

[[gnu::always_inline]] inline void Ask(const void* address) { __builtin_prefetch(address); }

// A text object may straddle two cache lines: both ends of the object are
// asked for. Its characters elsewhere are not followed (that would read
// the object now, which the hint is meant to spare).
[[gnu::always_inline]] inline void AskText(const std::string& text) {
  Ask(&text);
  Ask(reinterpret_cast<const char*>(&text) + sizeof text - 1);
}

}  // namespace vel::read_ahead
