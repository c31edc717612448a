#pragma once
// Who makes the program and how to reach them: the texts the About box
// shows, kept in this one place.

namespace vel::maker {

inline constexpr const char* kProductName = "Velmoranth";
inline constexpr const char* kCompanyName = "Corvane";
inline constexpr const char* kWebAddress = "https://www.corvane.example/velmoranth";
inline constexpr const char* kSupportEmail = "support@corvane.example";
inline constexpr const char* kDescription =
    "Schematic capture and circuit simulation on the ngspice engine.";

// The program's version ("0.1"), as the build names it.
const char* ProgramVersion();

}  // namespace vel::maker
