/*
 * Collects the fixed texts that frame a netlist and report its problems, as constants that need no
 * construction at start-up. The banners come in start and end pairs, one pair to a section, while
 * the later texts are plain one-line titles and messages. Nothing here is formatted: a text that
 * names a number or a set-up page states it literally, so it has to change together with the code
 * that acts on it.
 */
#pragma once
// The netlister's own texts: section banners, log titles and messages.
// The banners begin and end with CR LF, so they stand between empty lines.

namespace vel::netlist_text {

// The asterisk that opens the visible line makes it a comment in SPICE syntax, so a banner can
// stand among the cards without being read as one.
inline constexpr const char* kComponentsStart = "\r\n*** Component Net List Start ***\r\n";
inline constexpr const char* kComponentsEnd = "\r\n*** Component Net List End ***\r\n";
inline constexpr const char* kControlStart = "\r\n*** Spice Control Statements Start ***\r\n";
inline constexpr const char* kControlEnd = "\r\n*** Spice Control Statements End ***\r\n";
inline constexpr const char* kLibrariesEnd = "\r\n*** Spice Libary Statements End ***\r\n";
inline constexpr const char* kLibrariesStart = "\r\n*** Spice Libary Statements Start ***\r\n";
inline constexpr const char* kIncludesStart = "\r\n*** Spice Include  Statements Start ***\r\n";
inline constexpr const char* kIncludesEnd = "\r\n*** Spice Include  Statements End ***\r\n";
// Begins with CR LF so that .END starts a line of its own, but carries no line end after it.
inline constexpr const char* kEnd = "\r\n.END";
// The dot is part of the text, so it goes straight after a bare file name.
inline constexpr const char* kNodesetExtension = ".tns";

inline constexpr const char* kError = "Error";
inline constexpr const char* kSystemError = "System error";
inline constexpr const char* kWarning = "Warning";
inline constexpr const char* kNetlistError = "Netlist error";
inline constexpr const char* kNetlistWarning = "Netlist warning";

inline constexpr const char* kNoGround =
    "No ground found on this schematic, you *must* have at least one ground";
inline constexpr const char* kModelNotFound = "Unable to find model";
inline constexpr const char* kNoSources = "No voltage or current sources on the schematic";
inline constexpr const char* kNoOpSources = "No DC sources/generator found for operating points.";
inline constexpr const char* kNoDcSweepSources =
    "No DC sources/generator found for dc sweep. Check the DC sweep setup";
inline constexpr const char* kNoAcSources = "No sources/generator with an AC value found.";
inline constexpr const char* kBadNoise =
    "Invalid noise Anaylisis. Check the Noise setup for a valid source/generator.";
inline constexpr const char* kUnconnectedPin = "Unconnected pin present";
inline constexpr const char* kNoDcSweepSource = "No DC source selected for DC Sweep analysis";
// The 1e-6 is spelled out in the text, so it must match the start value that is put in place of
// zero.
inline constexpr const char* kZeroDecadeStart = "Start point cannot be zero, set to 1e-6";
inline constexpr const char* kInvalidNoiseSetup = "The noise analysis setup is invalid";
inline constexpr const char* kBadNoiseNode =
    "Invalid output node for noise analysis. Check the Noise setup";
inline constexpr const char* kBadPoleZeroNodes = "Invalid Pole-Zero nodes. Check Pole-Zero setup";
inline constexpr const char* kNoAcSensitivityOutput =
    "No output node selected for AC sensitivity analysis";
inline constexpr const char* kNoDcSensitivityOutput =
    "No output node selected for DC sensitivity analysis";
inline constexpr const char* kBadFourierNode = "Invalid node name for Fourier run";

}  // namespace vel::netlist_text
