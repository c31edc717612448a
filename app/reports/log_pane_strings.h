#pragma once
// The texts of the log pane by their string ids: the labels report lines
// carry, the log file messages and the welcome lines.

#include <string_view>

namespace log_pane_ids {

inline constexpr int kError = 40224;
inline constexpr int kSystemError = 40225;
inline constexpr int kWarning = 40228;
inline constexpr int kStatus = 40233;
inline constexpr int kHelpNote = 40272;
inline constexpr int kWaveformLoadError = 40325;
inline constexpr int kWelcome = 40347;
inline constexpr int kFirstWelcomeHint = 40348;
inline constexpr int kLastWelcomeHint = 40363;
inline constexpr int kUnableToOpenLogFile = 40364;
inline constexpr int kStartOfEngineLog = 40365;
inline constexpr int kUnknownEngineError = 40366;
inline constexpr int kEndOfEngineLog = 40367;
inline constexpr int kModelFound = 40374;

}  // namespace log_pane_ids

// The text of `id`; empty for an id the table does not hold.
std::string_view LogPaneString(int id);
