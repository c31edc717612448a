#pragma once
// The program options that foundation code reads. The settings record lives
// further up; it fills this view at start-up and whenever the user changes
// the options. Until then the view holds the defaults of a new settings
// record, so foundation code and its tests behave as a fresh install.

struct ProgramOptionsView {
  // "Add subckt current save voltage sources": every subcircuit read from a
  // model library gets a zero-volt source in series with each pin, so the
  // engine reports the pin currents.
  bool addSubcktCurrentProbes = true;
  // "Flatten nested .subckts": nested subcircuit definitions are moved
  // behind their enclosing subcircuit in the netlist text.
  bool flattenNestedSubckts = true;
  // "Ignore path" of the model library page: model libraries are matched
  // by file name alone. On in a new settings record.
  bool ignoreLibraryPath = true;
  // "Flat Netlist": names looked up in a run's results put the run name
  // after the node name ("node:run") instead of in front ("run:node"); the
  // PCB netlist writers switch it on while they write. On in a new
  // settings record.
  bool flatNetlist = true;
  // The switch for device operating points of the analysis setup: after a
  // run each device's quantities are listed for its tool tip. Off in a new
  // analysis setup.
  bool deviceOperatingPoints = false;
  // "Automatically display graphs": a graph added to a page that holds no
  // objects yet keeps its size on screen whatever the page zoom. On in a
  // new settings record.
  bool autoDisplayGraphs = true;
  // "Interpolated graph points": the cursor read-out gives the values at
  // the cursor's pixel through the graph's mapping rather than those of
  // the nearest stored point. Off in a new settings record.
  bool interpolatedPoints = false;
  // "X2 Cursor displays phase": the second cursor shows the phase of the
  // point the first one reads. Off in a new settings record.
  bool x2CursorMode = false;

  friend bool operator==(const ProgramOptionsView&, const ProgramOptionsView&) = default;
};

// The options in force (UI thread only).
const ProgramOptionsView& GetProgramOptionsView();
// Replaces the options in force; the settings record calls it.
void SetProgramOptionsView(const ProgramOptionsView& options);

// Sets options for the life of a scope and puts the previous ones back;
// for tests and for code that must run with an option forced.
class ScopedProgramOptionsView {
 public:
  explicit ScopedProgramOptionsView(const ProgramOptionsView& options)
      : saved_(GetProgramOptionsView()) {
    SetProgramOptionsView(options);
  }
  ~ScopedProgramOptionsView() { SetProgramOptionsView(saved_); }
  ScopedProgramOptionsView(const ScopedProgramOptionsView&) = delete;
  ScopedProgramOptionsView& operator=(const ScopedProgramOptionsView&) = delete;

 private:
  ProgramOptionsView saved_;
};
