/*
 * Gathers the wording of a run as constant C strings: short general words first, then messages
 * about netlisting, the engine, the run itself and the loading of its data. Each is a pointer, so
 * == compares addresses; comparing the wording needs std::string_view or strcmp. Being inline
 * constexpr, each constant is one object across the program, and the header can be included in
 * several sources without a separate definition.
 */
#pragma once
// The run road's texts, as the user reads them in the log pane, the status
// bar and its message boxes.

namespace vel::run_text {

inline constexpr const char* kStatus = "Status";
inline constexpr const char* kError = "Error";
// StagedRunLoad::Read writes this same title as a literal of its own, so a change of wording here
// does not reach the messages it reports.
inline constexpr const char* kSystemError = "System error";
inline constexpr const char* kWarning = "Warning";
inline constexpr const char* kInternalProgramError = "Internal program error";

inline constexpr const char* kStartingNetlister = "Starting netlister...";
inline constexpr const char* kAlreadyStarted = "A simulation has already been started";
inline constexpr const char* kCannotFindTopLevel = "Cannot Find top level, Please consult Corvane";
inline constexpr const char* kInvalidSweepSetup = "Invalid parameter sweep setup";
// Shares its opening with kSaveFirstToNetlist; the endings tell viewing a file from netlisting, so
// the two are not interchangeable.
inline constexpr const char* kSaveFirst = "You must save the schematic at least once to view this file";
inline constexpr const char* kSaveFirstToNetlist = "You must save the schematic at least once to netlist";
inline constexpr const char* kEngagingNetlister = "Engaging Netlister for schematic";
inline constexpr const char* kNetlistErrors = "Netlist Errors";
inline constexpr const char* kUnableToNetlistSubcircuits = "Unable to netlist all subcircuits";
inline constexpr const char* kNotAllSchematicsSaved = "Not all schematics were saved";
inline constexpr const char* kUnableToCompleteNetlist = "Unable to complete netlist";
inline constexpr const char* kUnableToSaveNetlist = "Unable to save netlist";
inline constexpr const char* kNoNetlistFound = "No netlist found";
inline constexpr const char* kCannotRunMonteCarlo = "Unable to create or run Monte Carlo";
inline constexpr const char* kNetlistCreated = "Netlist successfully created";
inline constexpr const char* kToplevelNotNetlisted = "Toplevel not netlisted";
inline constexpr const char* kUnableToRunNetlister = "Unable to run Netlister";
// Worded as a question, so it suits a box that takes a yes or no answer rather than a plain
// notice.
inline constexpr const char* kEngineMissing = "Unable to find Spice Engine, Do you wish to look for it ?";
inline constexpr const char* kStartingEngine = "Starting XSpice engine...";
inline constexpr const char* kRunningEngine = "Running Spice Engine...";
inline constexpr const char* kUnableToStartEngine = "Unable to to start the simulator engine ";
inline constexpr const char* kErrorsInRun = "Errors in running spice simulation";
inline constexpr const char* kSimulationCanceled = "Simulation canceled";
inline constexpr const char* kSimulationComplete = "Simulation Complete";
inline constexpr const char* kSimulationStopped = "Simulation stopped";
// Promises that the list stops, so it holds when no further run is started after it.
inline constexpr const char* kNextRunNotPrepared = "The next run of the list could not be prepared; the list stops";
inline constexpr const char* kLoadingData = "Loading data file, please wait...";
inline constexpr const char* kDataLoaded = "Data loaded successfully";
// Announces the engine log as well as the failure, so it belongs with a step that shows the log,
// such as RunWindowHost::ShowEngineLog.
inline constexpr const char* kLoadError = "Waveform data file load error, displaying Spice Engine Log";
inline constexpr const char* kGraphsUpdated = "Waveform graphs updated";
inline constexpr const char* kPaused = "XSpice Simulaton paused";
inline constexpr const char* kContinued = "XSpice simulation continued";
inline constexpr const char* kExited = "XSpice exited.";
inline constexpr const char* kEngineAck = "XSpice ack";
// The value is part of the fixed text, which stays true while the source is set to exactly 1.0.
inline constexpr const char* kLoopGainOn = "Setting loop gain source to AC=1.0";
inline constexpr const char* kNoLoopGainSource = "Unable to find a valid Loop Gain Voltage source.";
inline constexpr const char* kLoopGainOff = "Setting loop gain souce to AC=0";
inline constexpr const char* kNoDesignerDevices =
    "No devices have been selected for the designer run. Use the Device Designer setup dialogue";
inline constexpr const char* kAttemptingLoad = "Attempting to load data, please wait...";
inline constexpr const char* kErrorsInDataFile = "Errors in Spice waveform data file";
inline constexpr const char* kEngineStillEnding =
    "The engine of the last run is still ending; try again in a moment";
inline constexpr const char* kEngineEndedAfterStop =
    "The engine did not stop when told and was ended";
inline constexpr const char* kRunWithoutRealTimeChanges =
    "Part change not sent: the run was started without real-time changes";
// Names two keys in plain text, so a change of key assignments has to be carried over here by
// hand.
inline constexpr const char* kDebugEngineWaiting =
    "The engine of the debug run is still waiting; press F7 or F9 to end it";

inline constexpr const char* kPcbNetlistNotCreated = "PCB netlist not created";

}  // namespace vel::run_text
