#pragma once
// What the document core reaches through layers above it, each installed
// at start-up by the library that owns it (tests install doubles):
// - the schematic file's own open and save steps (the file format's
//   library): they read and write the document's pages and records;
// - the netlister, made for each new document by the netlist library;
// - the page choice of Open Page, a dialog in the user interface.
// Each is not owned; installing null removes it and answers the previous.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCAnalysisSetup;
class TCBillOfMaterials;
class TCSchematicManager;
class TCSchematicObjectData;
class TCVelmoranthDoc;

class TCSchematicFileSteps {
 public:
  virtual ~TCSchematicFileSteps() = default;
  // Reads the file into the document's pages and records. False (or an
  // exception) when the file could not be read.
  virtual bool OpenDocumentFile(TCVelmoranthDoc& doc, const std::string& path) = 0;
  // Writes the document to the file. False (or an exception) when it could
  // not be written; the old file then stays as it was.
  virtual bool SaveDocumentFile(TCVelmoranthDoc& doc, const std::string& path) = 0;
};

TCSchematicFileSteps* InstallSchematicFileSteps(TCSchematicFileSteps* steps);
TCSchematicFileSteps* GetSchematicFileSteps();

// Reads the engine output of a schematic's last simulation again when the
// schematic is opened: `runCount` runs from `baseOutputPath` into the
// document's run set. The engine output reader's library installs it.
class TCRunReloader {
 public:
  virtual ~TCRunReloader() = default;
  // False when nothing could be read; the runs then stay as they were.
  virtual bool ReloadRuns(TCVelmoranthDoc& doc, const std::string& baseOutputPath, int runCount) = 0;
};

TCRunReloader* InstallRunReloader(TCRunReloader* reloader);
TCRunReloader* GetRunReloader();

// The netlister a document owns, as the document sees it.
class TCDocumentNetlister {
 public:
  virtual ~TCDocumentNetlister() = default;
  // 1 writes the schematic as a top-level circuit, 0 as a subcircuit.
  virtual void SetTopLevel(uint8_t topLevel) = 0;
  // The list the netlist's parts go into: a sub-schematic's is its root's.
  virtual void SetMaterials(std::vector<TCBillOfMaterials>* /*materials*/) {}
  // Fills the analysis setup's name lists from the schematic's parts;
  // false when they could not be gathered. A netlister that does not
  // gather leaves the lists as they are.
  virtual bool CollectParts(TCAnalysisSetup& /*setup*/) { return true; }
  // Gives back the designator labels that gathering changed.
  virtual void RestoreRefDesLabels() {}
  // What the run road calls; a netlister that writes nothing answers false.
  // The netlist lines and the control file of the pages.
  virtual bool CreateNetlist(const std::vector<TCSchematicManager*>& /*pages*/,
                             const TCAnalysisSetup& /*setup*/, TCVelmoranthDoc* /*document*/,
                             int /*pcbFormat*/, const std::string& /*subcircuitId*/,
                             const std::vector<std::string>& /*parentNodes*/) {
    return false;
  }
  // The lines of the last CreateNetlist into the netlist file.
  virtual bool SaveNetlist() { return false; }
  // The next CreateNetlist is of the same pages as the last one, untouched
  // since (another instance of a schematic opened for its blocks): what
  // does not depend on the instance may be taken from the last netlist.
  // Holds for that one netlist.
  virtual void NextNetlistOfSamePages() {}
  // Only the control file, for one run of a run list.
  virtual bool PrepareControlFile(const std::vector<TCSchematicManager*>& /*pages*/,
                                  const TCAnalysisSetup& /*setup*/, TCVelmoranthDoc* /*document*/,
                                  int /*runNumber*/) {
    return false;
  }
  // The PCB export's merge of the hierarchy's PCB netlists into the
  // root's .net file at `netPath`; false when nothing was merged.
  virtual bool MergePCBSubNetlists(const std::string& /*netPath*/) { return false; }
  // The schematic as a ".SUBCKT" model file at the setup's netlist path,
  // its ports named by `names` in pin-id order.
  virtual bool CreateSubcircuitNetlist(const std::vector<TCSchematicManager*>& /*pages*/,
                                       const TCAnalysisSetup& /*setup*/, TCVelmoranthDoc* /*document*/,
                                       const std::vector<std::string>& /*names*/) {
    return false;
  }
  // Removes the export's hierarchy file, if any is left.
  virtual void DiscardPCBHierarchyFile() {}
  // The root's hierarchy file, which a sub-schematic level's PCB netlist
  // extends ("" for none).
  virtual void SetPCBHierarchyFile(const std::string& /*path*/) {}
  virtual const std::string& PCBHierarchyFile() const {
    static const std::string kNone;
    return kNone;
  }
  // The lines of the last control file written.
  virtual const std::vector<std::string>& ControlLines() const {
    static const std::vector<std::string> kNone;
    return kNone;
  }
  // A source the run varies through its tolerance wrapper.
  virtual bool IsSweptSource(const TCSchematicObjectData& /*record*/, const TCAnalysisSetup& /*setup*/) const {
    return false;
  }
  // The toleranced model parameters of a part of the last netlist: the
  // first, then each next; false when none is left.
  virtual bool FirstToleranceParameter(TCBillOfMaterials& /*part*/, std::string& /*name*/, double& /*value*/,
                                       double& /*tolerance*/) {
    return false;
  }
  virtual bool NextToleranceParameter(TCBillOfMaterials& /*part*/, std::string& /*name*/, double& /*value*/,
                                      double& /*tolerance*/) {
    return false;
  }
};

using TCNetlisterMaker = std::function<std::unique_ptr<TCDocumentNetlister>(TCVelmoranthDoc&)>;
// Installs the maker (an empty one removes it) and answers the previous.
TCNetlisterMaker InstallNetlisterMaker(TCNetlisterMaker maker);
const TCNetlisterMaker& GetNetlisterMaker();

class TCPageChooser {
 public:
  virtual ~TCPageChooser() = default;
  // The index of the chosen line of `pageNames`, -1 when none was chosen.
  virtual int ChoosePage(const std::vector<std::string>& pageNames) = 0;
};

TCPageChooser* InstallPageChooser(TCPageChooser* chooser);
TCPageChooser* GetPageChooser();

class TCVelmoranthViewPort;

// The run road of a root schematic: its runs of the engine, stop,
// terminate, pause and continue. Made for a document on first use by the
// run library's maker; a document without one runs nothing.
class TCDocumentRunner {
 public:
  virtual ~TCDocumentRunner() = default;
  // F5 (regenerate) and F8 (the netlist as it is).
  virtual void Run(TCVelmoranthViewPort* view, bool regenerate) = 0;
  virtual void RunDebugMode(TCVelmoranthViewPort* view, bool regenerate) = 0;
  // "Run Device Designer": a run that sizes the designer's parts.
  virtual void OnRunDeviceDesigner() {}
  virtual void OnStopSimulation() = 0;
  virtual void TerminateEngine() = 0;
  virtual void OnPauseContinueSimulation() = 0;
  // "Create Netlist".
  virtual void OnCreateNetlist() = 0;
  // The PCB netlist commands: the root's netlist in PCB format `code`.
  virtual void CreateOtherNetlist(int /*code*/) {}
  // "Load Spice Data Files": engine output chosen by the user.
  virtual void LoadResults() {}
  // "XSpice Progress Rate": the progress settings edited and sent.
  virtual void OnEngineProgressRate() {}
  // A run is followed (the timer runs).
  virtual bool IsRunActive() const = 0;
  // The finished run list's output is being read away from the window's
  // thread; the runs are out of the document meanwhile.
  virtual bool IsLoading() const { return false; }
  // Ends such a read now: waits for it and puts its runs back, so that a
  // save or a settings editor that follows sees them. Nothing otherwise.
  virtual void FinishRunLoadNow() {}
  // An engine process of this schematic still lives (followed or not).
  virtual bool HasLiveEngine() = 0;
  virtual bool IsPaused() const = 0;
  // A part's new value for the live engine (the parameter-change block);
  // nothing without one.
  virtual void PostParameterChange(const std::string& /*device*/, float /*value*/, int32_t /*extra*/) {}
  // "Clear Messages": the log pane the runs write to, emptied.
  virtual void ClearLogPane() {}
};

using TCRunnerMaker = std::function<std::unique_ptr<TCDocumentRunner>(TCVelmoranthDoc&)>;
// Installs the maker (an empty one removes it) and answers the previous.
TCRunnerMaker InstallRunnerMaker(TCRunnerMaker maker);
const TCRunnerMaker& GetRunnerMaker();
