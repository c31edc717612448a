#pragma once
// What a modal dialog or property sheet answers when it ends.

namespace vel {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace vel
