#pragma once
// The marching reader's lines in the log pane.

namespace vel::marching_text {

inline constexpr const char* kStarting = "Starting Waveform Marching...";
inline constexpr const char* kFileOpened = "Data file opened";
inline constexpr const char* kHeaderRead = "Data header read";
inline constexpr const char* kDataSetRead = "Data set read";
inline constexpr const char* kCloseError = "Error in closing marching waveform file";

}  // namespace vel::marching_text
