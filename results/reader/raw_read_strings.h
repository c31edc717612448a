#pragma once
// The texts the reader writes to the log pane, by their string ids.

namespace raw_read_ids {

inline constexpr int kError = 40224;
inline constexpr int kStatus = 40233;
inline constexpr int kWarning = 40228;
inline constexpr int kLoadDataError = 40280;
inline constexpr int kReadingPoint = 40281;
inline constexpr int kMarchingPoint = 40377;
inline constexpr int kMissingData = 40284;
inline constexpr int kNoPoints = 40389;
inline constexpr int kInvalidHeader = 40390;
inline constexpr int kInvalidData = 40391;

}  // namespace raw_read_ids

// The text of an id above; empty for any other.
const char* RawReadString(int id);
