#pragma once
// The netlister of one schematic document: the document's pages as a
// SPICE netlist (<stem>.cir, kept as lines until SaveNetlist) and the
// control file (<stem>Models.lib: analysis cards and model statements)
// that the netlist includes.
//
// Connectivity is geometric, as on the page: a pin is on the first wire
// (in wire order) whose end meets it, else on the first other object's pin
// that meets it. Those first-in-order answers come from area buckets per
// page, so a schematic of n parts costs about n look-ups, not n x n.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <string_view>
#include <vector>

#include "document/document_links.h"
#include "netlist/pcb_export.h"
#include "netlist/setup_parameter_context.h"
#include "netlist/swept_names.h"
#include "netlist/ragged_array.h"
#include "schematic/records/component_label_services.h"
#include "schematic/rect_buckets.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/program_options.h"

class TCBillOfMaterials;
class TCSchematicManager;
class TCSchematicObject;
class TCVelmoranthDoc;

// One output line: its whole text and, for a component line, the element
// name it is found by. The node and value texts are parts of Text that
// nothing reads back, so a line does not keep them apart: a netlist of
// many parts then fills half the memory.
struct TCNetListLine {
  std::string ElementName;
  std::string Text;
};

class TCNetList final : public TCDocumentNetlister, public NetlisterLink {
 public:
  explicit TCNetList(TCVelmoranthDoc* document = nullptr);
  ~TCNetList() override;
  TCNetList(const TCNetList&) = delete;
  TCNetList& operator=(const TCNetList&) = delete;

  void SetTopLevel(uint8_t topLevel) override { topLevel_ = topLevel; }
  uint8_t TopLevel() const { return topLevel_; }
  // The program options the netlister reads (floating pins, source check).
  void SetProgramOptions(const TCProgramOptions& options) { options_ = options; }
  // Each netlist then reads the program's settings as they are at its
  // start (a document's netlister does).
  void FollowProgramOptions() { followProgramOptions_ = true; }

  // Builds the netlist lines and writes the control file. False, with the
  // reason in the log, when the schematic cannot be netlisted; nothing
  // escapes as an exception.
  bool CreateNetlist(const std::vector<TCSchematicManager*>& pages, const TCAnalysisSetup& setup,
                     TCVelmoranthDoc* document, int pcbFormat = 0,
                     const std::string& subcircuitId = {},
                     const std::vector<std::string>& parentNodes = {}) override;
  // Writes the lines to the netlist file (temporary file and rename).
  bool SaveNetlist() override;
  void NextNetlistOfSamePages() override { samePagesNext_ = true; }
  // Only the control file again, for one run of a run list.
  bool PrepareControlFile(const std::vector<TCSchematicManager*>& pages,
                          const TCAnalysisSetup& setup, TCVelmoranthDoc* document,
                          int runNumber) override;
  const std::vector<std::string>& ControlLines() const override { return controlLines_; }
  // The document's set-up lists and sweepable parameters from its pages.
  // The entries' parameter sets stay valid while this netlister lives.
  bool CollectParts(TCAnalysisSetup& setup) override;
  // Index of the sweepable parameter of this component name (case
  // counts) in the set-up copy, -1 for none.
  int FindParameterEntry(std::string_view componentName) const;
  bool IsSweptSource(const TCSchematicObjectData& record, const TCAnalysisSetup& setup) const override;
  bool FirstToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                               double& tolerance) override;
  bool NextToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                              double& tolerance) override;
  // The schematic as a subcircuit model file at the setup's netlist path:
  // ".SUBCKT" + the file's stem + the sub-circuit connectors' nets in
  // pin-id order, the component lines, the models, ".ENDS". No run mode
  // applies. False, with the reason in the log, when the connectors' ids
  // are not 0 to n-1 each once, or the parts cannot be written.
  bool CreateSubcircuitNetlist(const std::vector<TCSchematicManager*>& pages,
                               const TCAnalysisSetup& setup, TCVelmoranthDoc* document,
                               const std::vector<std::string>& names) override;

  // The list each written part appends its bill-of-materials record to
  // (the document's; not owned, null for none). Emptying it is the
  // caller's part: the netlists of sub-schematics append to one list.
  void SetMaterials(std::vector<TCBillOfMaterials>* materials) override { materials_ = materials; }

  const std::vector<TCNetListLine>& Lines() const { return lines_; }
  // The netlist file's text: every line followed by CR LF.
  std::string SerializeRaw() const;
  // Lines from a file's text (CR LF or LF ends a line); a text without
  // lines leaves them as they were.
  void LoadRaw(std::string_view text);
  // The first component line named `name` (case-sensitive), 0 for none.
  int FindComponentLine(std::string_view name) const;
  bool IsPoleZeroNode(std::string_view name) const;
  // keyword + " " + analysis + " " + entry for every SpiceNodes (or
  // OutputNodes) entry, into the control lines.
  void WriteSpiceNodeLines(std::string_view keyword, std::string_view analysis);
  void WriteOutputNodeLines(std::string_view keyword, std::string_view analysis);

  // PCB netlists (net_list_pcb.cpp). A netlist with a PCB format code
  // ends by writing <netlist path without extension>.net in that format;
  // the root makes a hierarchy file of its own for the export, which its
  // sub-schematic instances extend and the merge removes.
  bool WritePCBNetlist(int code);
  bool AppendToPCBHierarchyFile(const std::string& levelText);
  bool MergePCBSubNetlists(const std::string& netPath) override;
  void DiscardPCBHierarchyFile() override;
  // A sub-schematic instance appends its text to the root's file.
  void SetPCBHierarchyFile(const std::string& path) override;
  const std::string& PCBHierarchyFile() const override { return pcbHierarchyPath_; }
  int PcbFormat() const { return pcbFormat_; }
  const TCPCBExport& Pcb() const { return pcb_; }

  const TCAnalysisSetup& Setup() const { return setup_; }
  const std::string& NetlistPath() const { return netlistPath_; }
  const std::string& ControlPath() const { return controlPath_; }
  // Every log line of the last netlist, "title: text"; they also go to the
  // document's log.
  const std::vector<std::string>& Messages() const { return messages_; }

  // Label expressions over the schematic parameters of the root document's
  // setup, or of the setup given when there is no document.
  ParameterExpressionContext* RootDocument() const override;

 private:
  bool Build(int pcbFormat, bool samePages);
  void Report(std::string_view title, std::string_view text);
  void TakeArguments(const std::vector<TCSchematicManager*>& pages, const TCAnalysisSetup& setup,
                     TCVelmoranthDoc* document);
  bool CheckPaths();
  // Reports the label fault the gathering met; false when there is one.
  bool CheckPartLabels();
  // A part's label fault as its error reads, empty for none.
  static std::string PartLabelFault(const TCSchematicObject& part);
  bool CheckNetNames();

  // Parts, nodes and checks (net_list_nodes.cpp).
  bool SortPageObjects();
  void NameNodes();
  // The names alone, from what the last netlist of the same pages found.
  void NameNodesAsKept();
  // "Node" + designator + "_" + pin, as the instance names it.
  std::string UnwiredPinName(size_t part, size_t pin) const;
  bool WriteComponentLines();
  std::string PinNode(size_t part, size_t pin, std::string& preLines, bool& open);
  std::string ConnectorNode(size_t connector) const;
  // The part's pins show the nodes and voltages the naming gave them. The
  // voltage text last made is kept: most pins show the same.
  struct ShownVoltage {
    double volts = 0.0;
    std::string text;
  };
  void WritePinLabels(size_t part, ShownVoltage& shown);
  bool AddGminResistor(const TCSchematicObject& part, size_t pin, std::string& node,
                       std::string& preLines);
  // The line of a part the device designer sizes; false when the part is
  // written as usual (net_list_designer.cpp).
  bool BuildDesignerLine(size_t part);
  // A current-controlled source whose controlling pins touch nothing:
  // its line names the controlling source it gives instead (`nodes` and
  // the part's nodes keep the output pair); false, reported, when it
  // names none (net_list_controlled_sources.cpp).
  enum class ControlPins { kWired, kNamedSource, kRefused };
  ControlPins OpenControlPins(size_t part, std::string& nodes);
  // Nodes of the parts kept out of the SPICE netlist, for the board
  // (net_list_board_parts.cpp).
  void NameBoardOnlyPins();
  // `kept`, when given, holds the items of the part read by an earlier
  // netlist of the same pages, or takes them for the next.
  struct KeptPart;
  void AddMaterials(const TCSchematicObject& part, const std::string& designator,
                    const std::string& spiceText, KeptPart* kept);
  bool CheckSources();
  bool ReportShortedParts();
  void RestoreWireNetNames();
  // Every path out of a netlist: wire names back, parts let go.
  void EndNetlist();
  // Gives each net without a name one of its own (net_list_unnamed_nets.cpp).
  void NameUnnamedNets();

  // Analog/digital bridges (net_list_bridges.cpp). Digital pins on analog
  // nets mark the circuit mixed-mode; each "#" input or "$" output pin on
  // an analog net is written through a bridge subcircuit instance.
  void MarkDigitalNets();
  std::string BridgedPinNode(size_t part, size_t pin, size_t wire, const std::string& net);
  // The bridge subcircuits, into `out`: the control file's lines, or a
  // subcircuit body that holds its own bridges.
  bool WriteBridgeSubckts(std::vector<std::string>& out);
  // The A/D voltage as written and as volts; false with an error when it is
  // not a positive value.
  bool ConverterVoltage(std::string& written, double& volts);
  // The mixed-mode option and the analyses a mixed-mode run cannot do
  // together, switched off with a warning each.
  bool WriteMixedModeCards();

  // Lists of the set-up copy (net_list_parts.cpp).
  bool CollectParts();
  // Sweepable parameters (net_list_parameter_entries.cpp).
  void BeginParameterEntries();
  void AddPartParameterEntry(const TCSchematicObjectData& record);
  void PruneParameterEntries();
  // Drops from the output selection what this netlist no longer holds.
  void PruneOutputSelection();
  TCSpiceParameters* VirtualParameterSet(std::string_view modelName);

  // Sections and files (net_list_sections.cpp).
  bool WriteNetlistHeader();
  void WriteLibStatements();
  void WriteIncludeStatements();
  void WriteSaveStatements();
  void WriteSaveList(const std::vector<std::string>& entries);
  void WriteControlBlock();
  bool WriteControlFile(int runNumber);
  bool WriteControlLinesFile();
  void AddLine(std::string text) { lines_.push_back({{}, std::move(text)}); }

  // Analysis cards and models (net_list_cards.cpp, net_list_models.cpp).
  bool WriteAnalysisCards();
  bool WriteOptionCards();
  std::string CornerTemperatureText(double typed);
  bool WriteDcSweepCard();
  bool WriteAcCards();
  bool WriteNoiseCards();
  bool WriteReRunCards();
  void WriteSensitivityCards();
  bool WritePoleZeroCard();
  bool WriteTransientCards();
  void WriteFourierCards();
  // False, with a Netlist error naming the setting, for a text that would
  // break its card.
  bool CardTextFits(std::string_view setting, std::string_view value);
  // False, with a Netlist error naming the model, when a model's text
  // holds a line break or another control character.
  bool WriteModelStatements();
  // The statement a part's line names, in `out`; nothing when it names no
  // model or one an earlier part's statement (in `written`) gives. A
  // missing model is logged (in the block file's words with `block`);
  // false only for text that would break a card.
  bool PartModelLines(TCSchematicObject& part, bool tolerance,
                      std::unordered_set<std::string>& written, std::vector<std::string>& out,
                      bool block);
  bool ModelStatementLines(TCSchematicObject& part, std::vector<std::string>& out);
  // True when a library or include file of the user's defines the model.
  bool UserLibraryDefines(const std::string& name) const;
  // False, with a Netlist error naming the part, for a block whose
  // schematic is not named or not there.
  bool BlockSchematicFound(const TCSchematicObject& part);
  // Whether each block's schematic is there, by path, while one netlist's
  // models are written.
  std::unordered_map<std::string, bool> blockSchematicsFound_;

  // Ports of a sub-schematic instance (net_list_ports.cpp). The parent's
  // node names at the block's pins stand in for the ports: in flat form
  // every net of the instance is renamed (net + ":" + id, or the parent's
  // node), and with the port current sources each analog port gets a
  // zero-volt "V!" source between the parent's node and its own.
  bool MapSubcircuitWires();
  // Flat form of an instance: its nets and element names carry its id.
  bool FlatInstance() const;
  // A net of this schematic as the instance's netlist names it.
  std::string ScopedNet(const std::string& net) const;
  // The include line's file of a block (its schematic found beside the
  // root when it moved), "" for a part that is no block. `found` holds
  // where each schematic was found, for the other blocks of one netlist.
  std::string BlockNetlistPath(const TCSchematicObject& part,
                               std::unordered_map<std::string, std::string>& found);

  // Subcircuit model files (net_list_subcircuit.cpp).
  std::string WriteSubcktHeader(bool commented);
  bool WriteSubcktModels();
  void WritePartModelText(const std::vector<std::string>& statement);

  TCVelmoranthDoc* document_ = nullptr;
  std::vector<TCBillOfMaterials>* materials_ = nullptr;
  TCProgramOptions options_;
  bool followProgramOptions_ = false;
  uint8_t topLevel_ = 1;
  TCAnalysisSetup setup_;
  mutable TCSetupParameterContext rootParameters_;
  std::vector<TCSchematicManager*> pages_;
  std::vector<TCSchematicObject*> parts_;
  std::vector<int> partPage_;
  std::vector<TCSchematicObject*> wires_;
  std::vector<int> wirePage_;
  std::vector<TCSchematicObject*> connectors_;
  std::vector<int> connectorPage_;
  // Each part's and connector's index in its page's object list: the
  // page order that decides between objects whose pins meet one pin.
  std::vector<int32_t> partIndex_;
  std::vector<int32_t> connectorIndex_;
  // Every component in page order, the ones kept out of the SPICE netlist
  // too: a PCB netlist holds them by its own setting.
  std::vector<TCSchematicObject*> boardParts_;
  std::vector<TCSchematicObject*> boardOnlyParts_;
  std::vector<int> boardOnlyPage_;
  std::vector<std::string> savedWireNames_;
  // Node names of every part's pins as the naming passes give them.
  TCRaggedArray<std::string> partPinNames_;
  TCRaggedArray<vel::Rect> pinRects_;
  // What each part pin touches, found while the names are given, so that
  // the line writer asks no area again: the first and the last wire whose
  // end meets it (-1: none), and the first other object in page order
  // whose pin meets it (of that object, its first such pin).
  struct PinTouch {
    int32_t firstWire = -1;
    int32_t lastWire = -1;
    int32_t contactIndex = INT32_MAX;  // the object's index in its page
    int32_t contact = -1;              // a part's index, or a connector's
    int32_t contactPin = -1;
    bool contactIsConnector = false;   // which of the two `contact` is
  };
  TCRaggedArray<PinTouch> pinTouches_;
  // Each part's designator as the parts were gathered: the names made for
  // unwired pins are read without going back to the parts.
  std::vector<std::string> partDesignators_;
  // The first label fault (a control character, a bad PWL list) met while
  // the parts were gathered, as its error reads; empty for none.
  std::string labelFault_;
  // Part and pin of each filed pin number.
  std::vector<std::pair<int32_t, int32_t>> pinOwner_;
  std::vector<vel::RectBuckets> wireBuckets_;
  std::vector<vel::RectBuckets> pinBuckets_;
  // Connector pins by page, filed under a running number; its connector
  // and pin.
  std::vector<vel::RectBuckets> connectorBuckets_;
  std::vector<std::pair<int32_t, int32_t>> connectorPinOwner_;
  // Node names written for each part, by part.
  // The first two nodes of each part (the short-circuit report's) and all
  // nodes of the part being written.
  std::vector<std::array<std::string, 2>> partEnds_;
  // The parts the short-circuit report looks at, by part.
  std::vector<size_t> shortCandidates_;
  std::vector<std::string> currentNodes_;
  // The nodes of the part being written, its room kept from part to part.
  std::string lineNodes_;
  std::vector<TCNetListLine> lines_;
  std::vector<std::string> controlLines_;
  std::vector<std::string> messages_;
  std::unordered_map<std::string, int> componentLineIndex_;
  int firstComponentLine_ = 0;
  int endComponentLine_ = 0;
  int gminCounter_ = 0;
  bool needsBridges_ = false;
  int bridgeCounter_ = 0;
  // 1 while only digital pins touch the wire's net.
  std::vector<uint8_t> wireDigital_;
  // Each part's pins: 0 analog, 1 digital input ("#"), 2 digital output
  // ("$"), 3 digital without a bridge kind, 4 a digital device's pin whose
  // type names no direction (fed as an input).
  TCRaggedArray<uint8_t> pinDigitalKinds_;
  // The parametric entries swept in this netlist, by designator.
  SweptNames sweptNames_;
  bool groundSeen_ = false;
  std::string netlistPath_;
  std::string controlPath_;
  std::string schematicPath_;
  std::string subcircuitId_;
  std::vector<std::string> subNetlists_;
  // Set by CreateNetlist only: the gatherings of the control file and the
  // sweep lists of a sub-schematic have no parent's nodes to check.
  bool mappingPorts_ = false;
  // Each port's node (the connector's net) as the instance names it.
  std::unordered_map<std::string, std::string> portNodes_;
  std::vector<std::string> portSourceLines_;
  // The virtual parameter models the entries point at, by model name;
  // refreshed once per gathering, never freed before the netlister.
  struct KeptParameterSet {
    std::unique_ptr<TCSpiceParameters> set;
    bool found = false;
    uint64_t gathering = 0;
  };
  std::unordered_map<std::string, KeptParameterSet> parameterSets_;
  uint64_t gathering_ = 0;
  TCSelectParameter schematicParameterEntry_;
  std::unordered_map<std::string, size_t> partEntryIndex_;
  std::vector<uint8_t> entryHasPart_;
  // What an instance's netlist found of its pages that no instance
  // changes, kept for the next netlist of the same untouched pages
  // (another block of one schematic): each part's device text and the
  // materials items read from its labels, and the control file's text as
  // last written. Kept only for instances in flat form, the one form that
  // netlists a schematic more than once in a run.
  struct KeptPart {
    bool valid = false;
    std::string value;
    bool materials = false;
    double materialValue = 0.0;
    std::string parameterText;
  };
  bool samePagesNext_ = false;
  // Set per netlist: parts' items are kept (`keeping_`), and those kept
  // by the last netlist hold for this one (`reuseKept_`).
  bool keeping_ = false;
  bool reuseKept_ = false;
  std::vector<TCSchematicObject*> keptParts_;
  std::vector<KeptPart> kept_;
  // Of each part pin in order, the other parts' pins it names (their
  // first pin that meets it); of each connector pin, the pins it names.
  TCRaggedArray<std::pair<int32_t, int32_t>> keptPinMeets_;
  TCRaggedArray<std::pair<int32_t, int32_t>> keptConnectorMeets_;
  int keptPcbFormat_ = 0;
  std::string keptControlPath_;
  std::string keptControlText_;
  // After the parts are gathered: whether the kept items hold, else a
  // fresh (empty) set for these parts.
  void KeepOrReuseParts(bool samePages);
  TCPCBExport pcb_;
  int pcbFormat_ = 0;
  std::string pcbHierarchyPath_;
  bool ownsPcbHierarchy_ = false;
  // The length of the root's own text in the hierarchy file.
  size_t pcbRootSize_ = 0;
};

// Registers the maker of document netlisters (the program and the tests
// call it once at start-up).
void InstallDocumentNetlister();
