#pragma once
// The schematic document: one multi-page schematic, its file and companion
// files, its analysis settings and results, and one page manager per view
// (a page whose last view closed keeps a manager without one). It runs
// without windows: views are met through TCVelmoranthViewPort, frames come
// from the registered schematic template, questions go through the UI
// services.
//
// The operations live in files by job: lifecycle and root lookup here
// (velmoranth_doc.cpp), pages and page managers (velmoranth_doc_pages.cpp),
// designators (velmoranth_doc_designators.cpp), working files and frame
// titles (velmoranth_doc_files.cpp), routing of view events
// (velmoranth_doc_routing.cpp), placing (velmoranth_doc_placement.cpp),
// pasting and Esc (velmoranth_doc_paste.cpp).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "document/document_links.h"
#include "document/document_windows_list.h"
#include "document/later_editor_hooks.h"
#include "document/velmoranth_doc_data.h"
#include "document/window_placement.h"
#include "foundation/number_stack.h"
#include "platform/geometry.h"
#include "platform/guarded.h"
#include "results/model/waveform_analysis_data.h"
#include "results/model/waveform_owner.h"
#include "schematic/records/hit_test_result.h"
#include "schematic/records/schematic_page_data.h"
#include "simulation/records/bill_of_materials.h"
#include "simulation/records/version_info.h"

class TCSchematicManager;
class TCReRunDataSet;
class TCReRun;
class TCSelectParameter;
class TCSpiceParameters;
class TCCreateSymbolFromSchematicData;
class TCSchematicObject;
class TCSchematicObjectData;
class TCTestPointData;
namespace vel { class PageEditRouter; class DrawContext; class TCSearchOnSchematic; }
class TCVelmoranthViewPort;

class TCVelmoranthDoc : public TCWaveformOwner {
 public:
  static constexpr int16_t kWireKind = 13;
  static constexpr int kGraphBoxEntry = 2;

  TCVelmoranthDoc();
  ~TCVelmoranthDoc() override;
  TCVelmoranthDoc(const TCVelmoranthDoc&) = delete;
  TCVelmoranthDoc& operator=(const TCVelmoranthDoc&) = delete;

  // ---- lifecycle (velmoranth_doc.cpp) ------------------------------------------
  // First steps of new and open: the setup again from the program default,
  // the page template, the designator counters and the page pool.
  void ResetForLoad();
  bool OnNewDocument();
  bool OnOpenDocument(const std::string& path);
  bool OnSaveDocument(const std::string& path);
  // Saves under `path` and, when that worked, takes it as the document's path.
  bool DoSave(const std::string& path);
  // Closes the documents of the windows list and the frames; the template
  // then lets the document go (it may be deleted on return).
  void OnCloseDocument();
  // A new untitled document through the schematic template, saved at once
  // under `path`; null when there is no template or no document was made.
  static TCVelmoranthDoc* CreateSchematicFile(const std::string& path);

  // ---- root lookup and the analysis setup ------------------------------------------
  // The top of the parent chain; null when a link further up has gone (that
  // link is then cleared). A parent chain that loops has no root either.
  TCVelmoranthDoc* GetRootDocument();
  TCAnalysisSetup* GetAnalysisSetup() { return m_data.m_pAnalysisSetup.get(); }
  const TCAnalysisSetup* GetAnalysisSetup() const override { return m_data.m_pAnalysisSetup.get(); }
  // The document's own setup, or the program default for no document.
  static TCAnalysisSetup* AnalysisSetupOf(TCVelmoranthDoc* doc);
  // The result data of the first run; null before any run has been loaded.
  // Callers that hold the document weakly reach it through their guard first.
  TCOutputWaveformData* GetFirstRunData() { return m_data.m_runs.GetRun(0); }
  // One log line (title, ": ", text) when the document has a root.
  void ReportMessage(std::string_view title, std::string_view text) override;

  // Parent links (a sub-schematic's): weak, so a parent that has gone
  // reads as stale.
  void SetParent(TCVelmoranthDoc* parent);
  void ClearParent();
  bool HasParentLink() const { return m_parentLinked; }
  TCVelmoranthDoc* GetParent() const { return m_pParent.Get(); }
  // The open documents linked to this one as their parent, in the order
  // they were first linked; what a run visits below its root.
  std::vector<TCVelmoranthDoc*> GetLinkedChildren();
  // The parent forgets a closing child (by the child's path).
  bool DetachAssociatedDocument(const std::string& childPath);

  // ---- framework state ----------------------------------------------------------------
  const std::string& GetPathName() const { return m_pathName; }
  void SetPathName(const std::string& path) { m_pathName = path; }
  const std::string& GetTitle() const { return m_title; }
  void SetTitle(const std::string& title) { m_title = title; }
  bool IsModified() const { return m_modified; }
  // Opened without a frame for a job of another document: its close
  // leaves the program's close-time state (the schematic to reopen) alone.
  void MarkHidden() { m_hidden = true; }
  bool IsHidden() const { return m_hidden; }
  // Every view's title follows a change of the flag.
  void SetModifiedFlag(bool modified = true);
  const std::vector<TCVelmoranthViewPort*>& GetViews() const { return m_views; }
  // Called by the template when it makes a view for this document.
  void AddView(TCVelmoranthViewPort* view);
  // Called by a view whose frame is being destroyed, after OnViewDestroyed.
  void RemoveView(TCVelmoranthViewPort* view);
  TCVelmoranthViewPort* GetFirstView() const;

  // ---- pages and page managers (velmoranth_doc_pages.cpp) ----------------------------
  // A new manager on the document's runs, appended; null when none.
  virtual TCSchematicManager* CreatePageManager();
  void AddPageManager(std::unique_ptr<TCSchematicManager> manager);
  void DeleteAllManagers();
  void RemovePageManager(TCSchematicManager* manager);
  TCSchematicManager* FindManagerOfView(const TCVelmoranthViewPort* view) const;
  bool IsLastViewOfPage(const TCSchematicManager* manager) const;
  void MoveViewedManagerFirst();
  void OnViewDestroyed(TCVelmoranthViewPort* view, TCSchematicManager* manager);
  void RebuildPageList();
  void SyncViewsOfSamePage();
  void ClearAllWireNetNames(TCVelmoranthViewPort* view);
  void RedrawPage(TCVelmoranthViewPort* view, TCSchematicManager* manager);
  // The page commands; each returns the view it made or shows, null when
  // it made none. A fault is logged under "System error" and changes nothing.
  TCVelmoranthViewPort* OpenPageInNewView(TCVelmoranthViewPort* view);  // 57648 New View
  TCVelmoranthViewPort* OnNewPage(TCVelmoranthViewPort* view);          // 32823 New Page
  TCVelmoranthViewPort* OnCopyPage(TCVelmoranthViewPort* view);         // 32824 Copy Page
  TCVelmoranthViewPort* OnOpenPage(TCVelmoranthViewPort* view);         // 32822 Open Page
  void OnDeletePage(TCVelmoranthViewPort* view, TCSchematicManager* manager);  // 32820
  TCVelmoranthViewPort* ShowPageInNewView(TCSchematicManager* manager);

  // ---- find on the page (velmoranth_doc_find.cpp) ------------------------------------
  // "Find On Schematic": the find dialog, then every copy of `view`'s page
  // selects the objects whose chosen label matches; its views are left
  // selected (mode 1) on a match, idle otherwise.
  void OnFindOnSchematic(TCVelmoranthViewPort* view);
  // "Clear Messages": the log pane emptied, for a document with a root.
  void ClearMessagePane();

  const std::vector<std::unique_ptr<TCSchematicManager>>& GetManagers() const { return m_managers; }
  const std::vector<TCSchematicManager*>& GetPages() const { return m_pages; }

  // The page-number pool.
  void ResetPageIds() { m_pageIds.Reset(); }
  int TakePageId(const std::string& name) { return m_pageIds.TakeNamed(name); }
  void GiveBackPageId(int number) { m_pageIds.GiveBack(number); }
  // A page number read from a file, taken out of the pool under its name.
  bool ReservePageId(int number, const std::string& name) {
    return m_pageIds.ReserveNamed(number, name);
  }
  const TCNamedNumberStack& GetPageIds() const { return m_pageIds; }
  const TCSchematicPageData& GetPageTemplate() const { return m_pageTemplate; }
  void ResetPageTemplate();

  // ---- designators (velmoranth_doc_designators.cpp) ------------------------------------
  void InitDesignatorClassTable();
  // With `take` the number is used up; without it the designator is the
  // one the next taking gives (what a part shows while it only floats).
  std::string NextReferenceDesignator(int kind, bool take = true);
  std::string MakeReferenceDesignator(const TCSchematicObjectData& record, bool take = true);
  void ResetDesignatorCountersExceptWires();
  // Every designator the document's pages carry, lower case (wires' net
  // names left out): one look-up per part, never a search of the pages.
  // With `skipFloating` the part each page is placing is left out.
  std::unordered_set<std::string> TakenDesignators(bool skipFloating = false);
  // MakeReferenceDesignator drawn again while the designator is in `taken`
  // (as FindComponentByName compares); the one given is added to `taken`.
  std::string MakeFreeDesignator(const TCSchematicObjectData& record,
                                 std::unordered_set<std::string>& taken);
  // Objects `from` onwards of `page` (and of every other copy of it) whose
  // designator is in `taken` get a fresh one; with `all` every one does.
  // The designators they end with join `taken`.
  void GiveFreshDesignators(TCSchematicManager& page, size_t from,
                            std::unordered_set<std::string>& taken, bool all);
  // The same for the objects at `indexes` of `page`.
  void GiveFreshDesignators(TCSchematicManager& page, const std::vector<size_t>& indexes,
                            std::unordered_set<std::string>& taken, bool all);
  TCSchematicObject* FindComponentByName(const std::string& name, TCSchematicManager*& manager);
  const std::vector<int32_t>& GetDesignatorClasses() const { return m_designatorClasses; }

  // ---- working files, frame titles, graph box (velmoranth_doc_files.cpp) ------------
  // Names and registers the working files of `path`; writes none of them.
  void SetupWorkingFiles(const std::string& path);
  // The same after a save, which also makes the graph layout when missing.
  void SetupSavedWorkingFiles(const std::string& path);
  // Only the working file names of `path` in the record and the setup (what
  // a save writes); nothing is registered.
  void NameWorkingFiles(const std::string& path);
  const std::string& GetSchematicPath() const { return m_schematicPath; }
  // The engine channel's name for this schematic.
  const std::string& GetEngineMessageName() const { return m_engineMessageName; }
  // The title of `view`'s frame after its first hyphen: page, level,
  // modified mark and hierarchical id.
  void UpdateFrameTitle(TCVelmoranthViewPort* view);
  // The first view's frame brought forward; null without a view.
  TCVelmoranthViewPort* ActivateViewFrame();
  // Every frame titled, sized to its page and shown (the page drawn unless
  // `pageDrawn`), then the first brought forward.
  void ShowFrames(bool pageDrawn = false);
  void FitGraphBoxToWindow(const vel::WindowPlacement& placement);
  void ApplyPageFrameSize();
  // Close-time bookkeeping: placements, workspace, the last-schematic path.
  void SaveCloseState();
  // ---- the project workspace (velmoranth_doc_workspace.cpp) ------------------------
  // The windows list written beside the schematic (with the create-symbol
  // settings and the run caches): false, "Warning, no workspace to save"
  // in the status text, for a schematic never saved; false, with a log
  // line, when it could not be written (the old file then stays).
  bool SaveProjectWorkspace();
  // The windows list read from beside the schematic, what was open
  // reopened at its place and linked to this schematic again. False for a
  // missing file, and for a damaged one (with a log line), which leaves
  // the list as the working files made it.
  bool LoadProjectWorkspace();
  // The workspace file; empty for a schematic never saved.
  std::string GetProjectWorkspaceFile() const;
  bool HasOpenGraphWindow() const;
  // The schematic of `path`, open (brought forward) or opened, without
  // its last engine output: how a workspace reopens a block schematic.
  TCVelmoranthDoc* OpenLinkedSchematic(const std::string& path) { return OpenSchematicShown(path); }
  // Offers each open block schematic's unsaved edits (theirs first at every
  // level) to be saved before they close with this one: false when any
  // question was cancelled or a save failed.
  bool SaveModifiedSubSchematics(int depth = 0);
  // A save under a new name: the linked documents close and the list is
  // made again; edited block schematics are asked about first.
  void ReleaseLinkedDocumentsAfterRename();
  // The create-symbol settings of this schematic, beside it as ".qvp".
  void LoadCreateSymbolSettings();
  void SaveCreateSymbolSettings();
  // After a save under `path`, a new name: the settings follow the file.
  void FollowRenameWithCreateSymbolSettings(const std::string& path);
  TCCreateSymbolFromSchematicData& CreateSymbolData() { return m_createSymbolData; }
  // The path the create-symbol record follows: the open file's, else the
  // working files'.
  std::string PathForCreateSymbol() const;

  // ---- routing of view events to the page managers (velmoranth_doc_routing.cpp) ----
  // Each answers the next editing mode, which every view of the page holds
  // afterwards. A fault is logged under "System error"; the views of the
  // page are then left in the issuing view's mode.
  enum class MouseEvent { kMove, kDown, kUp, kDoubleClick };
  int32_t RouteMouseEvent(TCVelmoranthViewPort* view, MouseEvent event, int32_t pageId,
                          uint32_t flags, int32_t x, int32_t y);
  // The wire command at the view's last mouse position.
  int32_t RouteWireCommand(TCVelmoranthViewPort* view, int32_t pageId, int32_t x, int32_t y);
  // Esc: by the view's mode, the page's managers cancel what they do, or
  // EndSelection (modes 0, 8, 9), EndPlacement (4), EndPaste (5).
  int32_t RouteCancel(TCVelmoranthViewPort* view);
  // The probed signal to the waveform document opened from this
  // schematic's graph-layout file; nothing when none is open.
  void ShowProbedSignal(const TCTestPointData& probe);

  // ---- placing (velmoranth_doc_placement.cpp) ------------------------------------
  // The place command in the view's mode at client (x, y): built-in entry
  // `kind`, or for 0 a symbol chosen on the symbol library sheet. The object
  // floats in every view of the page with one designator. A cancelled or
  // refused choice answers the mode's own value (idle for pasting and wire
  // drawing, which it ends on every view of the page).
  int32_t PlaceObject(TCVelmoranthViewPort* view, int32_t pageId, int32_t x, int32_t y,
                      int kind, int32_t subtype);
  // The symbol library sheet: true when `record` holds a symbol to place.
  // Every refusal is shown; a symbol chosen to be opened is opened (or, on
  // the user's word, created) as a schematic and false answered.
  bool ChooseLibrarySymbol(TCSchematicObjectData& record);
  // From the library trees: symbol `symbolIndex` of symbol file
  // `libraryIndex` (kind 0), or built-in entry `kind`, floating at the
  // last mouse position over any schematic view, after the view's Esc.
  // Bad indexes and a record with fewer than two labels are logged and
  // nothing is placed.
  void PlaceLibrarySymbol(TCVelmoranthViewPort* view, int libraryIndex, int symbolIndex, int kind);
  // The same for a record the caller holds (null only with `kind` not 0).
  void PlaceLibraryRecord(TCVelmoranthViewPort* view, const TCSchematicObjectData* symbol, int kind);
  // False, after "Invalid recussive symbol", when schematic `file` is this
  // document's own or the one it was linked by; an empty file may be placed.
  bool CheckRecursiveSymbol(const std::string& file);

  // ---- pasting and Esc (velmoranth_doc_paste.cpp) ----------------------------------
  // The clipboard's objects get designators from this document's counters;
  // graphs read "Inactive", connectors "#" until Esc numbers them.
  // A designator another object of the document carries is drawn again;
  // with `keepFree` a held designator stays when no object carries it, and
  // graphs and connectors keep their labels.
  void RenumberClipboardDesignators(TCSchematicManager* manager = nullptr, bool keepFree = false);
  // The colour chooser; on OK every view of `view`'s page gives the colour
  // to the graph under its last point, as background or to the trace
  // there (velmoranth_view_graph_commands.cpp).
  void ChoosePageColour(TCVelmoranthViewPort* view);
  void ChooseWaveformColour(TCVelmoranthViewPort* view);
  void ApplyGraphColour(TCVelmoranthViewPort* view, bool background);
  // The clipboard floating in every view of the page under client (x, y)
  // of `view`, at one page position; answers 5 (pasting), or the view's
  // mode when a view refused the paste (the views done keep theirs).
  int32_t PasteClipboard(TCVelmoranthViewPort* view, int32_t x, int32_t y);
  // The same, dropped once: the drop then leaves the page idle. Request 2
  // keeps the clipboard's own designators. Marks nothing.
  int32_t PasteClipboardOnce(TCVelmoranthViewPort* view, int32_t request, int32_t x, int32_t y);
  // Esc in modes 0, 8 and 9: "#" connectors numbered, every view of the
  // page deselected and idle (probe mode stays).
  int32_t EndSelection(TCVelmoranthViewPort* view);
  // Esc while placing: the floating object deleted from every view.
  int32_t EndPlacement(TCVelmoranthViewPort* view);
  // Esc while pasting: the floating group deleted from every view.
  int32_t EndPaste(TCVelmoranthViewPort* view);

  // ---- the clipboard commands (velmoranth_doc_clipboard.cpp) ----------------------
  // Copy takes the selection (or the hovered object alone) of one copy of
  // the view's page; the picture copy the whole selection, drawn for the
  // desktop clipboard. Both answer the view's mode and change nothing.
  int32_t CopySelection(TCVelmoranthViewPort* view);
  int32_t CopySelectionToWindowsClipboard(TCVelmoranthViewPort* view);
  // The selection off every copy of the page into the clipboard, not kept
  // for Undelete; marks the document modified.
  int32_t CutSelection(TCVelmoranthViewPort* view);
  // Pin labels shown or hidden on every view of the document.
  void ShowPinNetNames(TCVelmoranthViewPort* view, int32_t show);
  void ShowPinVoltages(TCVelmoranthViewPort* view, int32_t show);
  void ShowPinCurrents(TCVelmoranthViewPort* view, int32_t show);
  // Label 2 of `object`, when `manager` holds it.
  void SetObjectLabelText(TCSchematicManager* manager, TCSchematicObject* object,
                          const std::string& text);
  // "Save Current Clipboard": a failed write is shown with the file's name.
  void OnSaveClipboard();
  // "Load To Clipboard": a file read whole replaces the clipboard and
  // follows the mouse in `view` from `at`; a file that cannot be read is
  // shown by name and the clipboard keeps what it held.
  void OnLoadToClipboard(TCVelmoranthViewPort* view, vel::Point at);
  // The clipboard from `path`, or a message naming it; true when read.
  bool LoadClipboardFile(const std::string& path);

  // ---- the filter designer (velmoranth_doc_filter.cpp) -----------------------------
  // "Glorvanic Filter": the designer sheet on copies of the program-wide
  // filter and formulas; what its answer keeps, and the designed circuit
  // loaded from its template, given its values and pasted once at (x, y)
  // of `view`. Answers 5 (pasting) when placed, else 0.
  int32_t OnGlorvanicFilter(TCVelmoranthViewPort* view, int32_t pageId, int32_t unused, int32_t x, int32_t y);
  // The program-wide design's values into the clipboard's parts; false
  // when the clipboard is empty or lacks a part.
  bool SendClipboardToFilterDesigner();

  // ---- net names and renumbering (velmoranth_doc_net_names.cpp) --------------------
  // Fresh net names on the page of `manager` and every other copy of it;
  // with `tidy` every copy's wires are tidied first, the same on each.
  void UpdateNetNames(TCSchematicManager* manager, bool tidy);
  void UpdateAllNetNames(bool tidy);
  // Wire names again from the first number, on every page; marks modified.
  void RenumberWires(TCVelmoranthViewPort* view);
  // Component designators again from the first numbers; marks modified.
  void RenumberReferenceDesignators(TCVelmoranthViewPort* view);
  void RenumberPageDesignators(TCSchematicManager* manager);
  void RenumberAllPageDesignators();

  // ---- sub-circuit connector pin IDs (velmoranth_doc_connectors.cpp) ------------
  // The lowest pin ID no numbered connector of any page uses, as text.
  std::string NextConnectorPinId();
  // A new connector (object `index` of `manager`) numbered; the ID goes
  // into every copy of the page.
  void UpdateConnectorLabel(TCSchematicManager* manager, int32_t index);
  // Every connector marked "#" numbered, in page then object order.
  void UpdateConnectorLabels();

  // The block's pins written into the connectors of its schematic and the
  // other way round (velmoranth_doc_connectors.cpp).
  // One connector per pin of `block` on the first page, each numbered by
  // its pin and carrying the pin's name as net name; the caller saves.
  bool PlaceConnectorsForPins(const TCSchematicObjectData& block);
  // The block's pin names into the net names of the connectors (and the
  // wires at them) of its schematic: a closed file is opened hidden,
  // updated, saved and closed; an open one is saved only when it held no
  // unsaved edits before. A missing file is left alone.
  void SyncSubcircuitPorts(const TCSchematicObject* block);
  // The hierarchical ids of every instance of `blockName`'s schematic here.
  std::vector<std::string> CollectSubcircuitPins(const std::string& blockName);
  // An open schematic of `path` linked again to block `blockName`.
  void SyncSubcircuitPinNames(const std::string& path, const std::string& blockName);

  // ---- sub-schematic links (velmoranth_doc_hierarchy.cpp) ---------------------------
  // `name` under this document: its hierarchical id and a colon before it,
  // or `name` alone at the top level.
  std::string MakeHierarchicalId(const std::string& name) const;
  // This document becomes a child of `parent` under `linkText`, with the
  // instance ids and hierarchical id given; it shares the root's bill of
  // materials and starts from a copy of the root's runs.
  bool LinkToParent(TCVelmoranthDoc* parent, const std::string& linkText,
                    const std::vector<std::string>& ids, const std::string& hierarchicalId);
  // Opens (or brings forward) schematic `path` as the linked child of
  // instance `name`; null (after saying why) when it cannot be.
  TCVelmoranthDoc* OpenSubSchematic(const std::string& path, const std::string& name);
  // D, Ctrl with a double click, 33023: the child of the block hit, made
  // on the user's word when its file is missing.
  void DescendIntoSchematic(TCSchematicManager* manager, TCVelmoranthViewPort* view,
                            const TCHitTestResult& hit);
  // The save chooser for a schematic; empty when cancelled.
  std::string AskSchematicFileName(const std::string& proposed);
  const std::string& GetLastSchematicFileName() const { return m_lastSchematicFileName; }
  // One kind-1 entry per schematic file the blocks use, holding the ids of
  // every instance; with `removeFirst` the old kind-1 entries go first.
  void UpdateSubSchematicLinks(bool removeFirst = false);
  // The links after a placement: made again only when the placement put a
  // block down or something may have changed them since they were last
  // made; otherwise they stand as they are.
  void RefreshSubSchematicLinksAfterPlacement(bool placedBlock);
  bool HasLinkPath() const { return !m_instanceName.empty(); }
  const std::string& GetInstanceName() const { return m_instanceName; }
  // True when schematic `file` is this document's own, its link text's or
  // that of a document up its parent chain: a block of it here would hold
  // itself.
  bool IsOnParentChain(const std::string& file);
  // The root schematic's folder followed by the file name of `path`.
  std::string PathBesideRootSchematic(const std::string& path);
  // This document's analysis settings and re-run file name into `other`'s.
  void CopyAnalysisSettingsTo(TCVelmoranthDoc* other);
  // Net names holding a colon take this document's hierarchical id after it.
  void ApplySubcircuitPathToLabels();
  // ---- the schematic as a subcircuit model (velmoranth_doc_subcircuit_model.cpp) -----
  // The sub-circuit connectors of every page into `data`'s pin names and
  // ids (the id the whole part of label 2, "#" reading as 0), in page and
  // object order; false (with the message) for a schematic never saved.
  bool CollectSymbolPins(TCCreateSymbolFromSchematicData& data);
  // "<stem>.cir" as a ".SUBCKT <stem>" model whose ports are the
  // connectors in id order, shown and added to the user model library;
  // 1 done, -1 not done.
  int CreateSubcircuitModel();
  void OnCreateSubcircuitModel() { CreateSubcircuitModel(); }
  // ---- block symbols of the schematic (velmoranth_doc_create_symbol.cpp) -------------
  // `data` named after this schematic (path and file stem), its symbol
  // file the user symbol file of the System folder when it has none; the
  // document's symbol library path follows it.
  void PrepareCreateSymbolData(TCCreateSymbolFromSchematicData& data);
  // The create-symbol dialog on the collected pins, then the block symbol
  // in the chosen symbol file; 1 done, -1 not done ("Unable to creating
  // symbol" when the library could not build it).
  int CreateSymbolFromSchematic();
  void OnCreateSymbolFromSchematic() { CreateSymbolFromSchematic(); }
  // The symbol and the subcircuit model, then the symbol made the part of
  // that model in the user model library.
  void OnCreateModelAndSymbol();
  // The library's block symbol for a library subcircuit, with its log line
  // (none when the user cancelled).
  void OnCreateSymbolForModel();

  // ---- sub-schematic instances in runs (velmoranth_doc_sub_schematic_runs.cpp) -------
  // `name` up to its last ':' (when it holds one) + ":" + the block's
  // designator; the designator alone otherwise.
  static std::string MakeScopedParameterName(const std::string& name, const TCSchematicObject& block);
  // A sweep entry of a sub-schematic's own as the root names it in flat
  // form: the designator, then the instance `id`, then any path the entry
  // had inside the schematic ("R2" in "XA" is "R2:XA", "R2:X9" is "R2:XA:X9").
  static std::string ScopedSweepEntryName(const std::string& name, const std::string& id);
  // Set on the root when a walk down the hierarchy met a schematic on its
  // own path ("Invalid recussive symbol", said once in the log): the run
  // stops there with nothing more to say. Cleared by the caller before a
  // step that may meet one.
  bool RecursiveSymbolReported() {
    const TCVelmoranthDoc* root = GetRootDocument();
    return (root != nullptr ? root : this)->m_recursiveSymbolReported;
  }
  void ClearRecursiveSymbolReport() {
    TCVelmoranthDoc* root = GetRootDocument();
    (root != nullptr ? root : this)->m_recursiveSymbolReported = false;
  }
  // The blocks of every page whose schematic file is `file` exactly; their count.
  size_t FindInstancesOfSubSchematic(const std::string& file, std::vector<TCSchematicObject*>& blocks);
  // The node names the block's pins show (pin label 4), in pin order.
  static bool GetPinLabelTexts(const TCSchematicObject& block, std::vector<std::string>& texts);
  // The files a walk down the hierarchy is inside of, and the schematic
  // each subcircuit name stands for: a cycle made outside the editor, or
  // two schematics of one stem, stop the walk instead of recursing without
  // end or running the wrong circuit.
  struct SubSchematicWalk {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> stems;
    // Each file name's resolved path ("" when it cannot be resolved), as
    // first asked: every block of a schematic asks again about the same
    // few files, and the file system does not change under one walk.
    std::unordered_map<std::string, std::string> resolved;
    // The schematics the walk opened hidden, read once for all their
    // blocks: nobody edits one between two of its instances, so its nets
    // are named at the first, what its netlister finds of its pages holds
    // for the next instance, and it is never saved.
    struct Hidden {
      const TCVelmoranthDoc* doc;
      bool netsNamed;
      bool netlisted = false;
    };
    std::vector<Hidden> hidden;
    Hidden* HiddenEntryOf(const TCVelmoranthDoc* doc) {
      for (Hidden& entry : hidden) {
        if (entry.doc == doc) return &entry;
      }
      return nullptr;
    }
  };
  // Netlists every linked sub-schematic below this document (each
  // instance in flat form, each schematic once otherwise); false at the
  // first that fails, with the reason in the log.
  bool NetlistSubSchematics(int pcbFormat);
  bool NetlistSubSchematics(int pcbFormat, SubSchematicWalk& walk);
  // One visit: `open` is the entry's open document or null (the file is
  // then opened hidden and closed after). An open one is netlisted from
  // memory and saved only when it held no unsaved edits.
  bool NetlistSubSchematicInstance(TCVelmoranthDoc* open, const std::string& path,
                                   const std::vector<std::string>& parameters, const std::string& name,
                                   int pcbFormat, const std::vector<std::string>& texts, SubSchematicWalk& walk);
  // This document's netlist as the instance its link made it, then its own
  // sub-schematics'.
  bool NetlistAsSubSchematic(int pcbFormat, const std::vector<std::string>& texts, SubSchematicWalk& walk);
  // One visit of a linked sub-schematic: the entry's document (when open),
  // its file, the entry's parameters, the instance's id and the block's
  // pin nodes.
  struct SubSchematicVisit {
    TCWeakLink<TCAssociatedDocument> document;
    std::string path;
    std::vector<std::string> parameters;
    std::string name;
    std::vector<std::string> texts;
  };
  // Every kind-1 entry that a block uses: per block in `perBlock` form
  // (under the block's scoped id), else once under the entry's id.
  std::vector<SubSchematicVisit> CollectSubSchematicVisits(bool perBlock);
  // `step` on the visit's schematic, linked under this document with its
  // analysis settings: an open one as it stands, a closed one opened
  // hidden and closed after. False (said in the log) when the file cannot
  // be found or opened or lies on the walk's path already.
  bool VisitSubSchematic(const SubSchematicVisit& visit, SubSchematicWalk& walk,
                         const std::function<bool(TCVelmoranthDoc&)>& step);
  // True, after "Invalid recussive symbol" with the walk's path, when
  // `file` lies on that path already.
  bool ReportedRecursiveSymbol(SubSchematicWalk& walk, const std::string& file);
  // The control files of every linked sub-schematic for run `runNumber`.
  bool PrepareSubSchematicControlFiles(int runNumber);
  // `list` followed by copies of this document's own sweepable entries,
  // named with its id in flat form; the copies own their parameter sets.
  void AppendSubSchematicParameters(std::vector<TCSelectParameter>& list);
  // The entries of every linked sub-schematic below, per block, into `list`.
  void PropagateSubSchematicSweeps(std::vector<TCSelectParameter>& list);
  // This schematic as the windows lists of other documents hold it.
  TCAssociatedDocument& AsAssociatedDocument() { return *m_associated; }

  // ---- sub-schematic files and block pins (velmoranth_doc_sub_schematic_files.cpp) ---
  // The designators of every component on the schematic `blockName` uses.
  std::vector<std::string> CollectInstancesOfSubSchematic(const std::string& blockName);
  // Every attached schematic file points into `folder` (ending in a
  // separator), but for the files in `keep`.
  bool RelocateSubSchematicPaths(const std::string& folder, const std::vector<std::string>& keep = {});
  // The schematics below this one copied into `folder`, each once, with
  // their own blocks pointing at the copies; false when one could not be
  // copied or opened, lies on its own path down, or the user kept a file of
  // the same name there. The attached files not copied go into `kept`:
  // their blocks keep pointing where they did.
  bool CopySubSchematicsTo(const std::string& folder, std::vector<std::string>* kept = nullptr);
  // From inside a child: the parent block's pin `pinIndex` takes `name`, in
  // every block of its symbol and in the library symbol. The symbol's pin
  // index of that name, or -2 (after a log line) when it cannot be done.
  int UpdateParentBlockPin(int pinIndex, const std::string& name);
  void RenameParentBlockPin(const std::string& libraryPath, const std::string& symbolName,
                            int pinIndex, const std::string& name);

  // ---- zoom, centring and printing (velmoranth_doc_zoom.cpp) -------------------
  // Each does nothing for a view without a page manager.
  // The page point under a left press at client (x, y), kept as the centre
  // of the next zoom step.
  void SetZoomCentre(TCVelmoranthViewPort* view, int32_t x, int32_t y);
  void ZoomIn(TCVelmoranthViewPort* view);
  void ZoomOut(TCVelmoranthViewPort* view);
  bool CanZoomIn(const TCVelmoranthViewPort* view) const;
  bool CanZoomOut(const TCVelmoranthViewPort* view) const;
  // Scrolls so that client (x, y) comes to the middle of the window.
  void ZoomToCentre(TCVelmoranthViewPort* view, int32_t x, int32_t y);
  bool PrintPage(TCVelmoranthViewPort* view, vel::DrawContext* context);

  // ---- edit commands on every copy of a page (velmoranth_doc_edits.cpp) ----------
  // Each acts on the managers of the views showing the issuing view's page.
  // The turning commands and Undelete change the page, so they mark the
  // document modified like Delete does. A fault is logged under "System
  // error" and the views keep the issuing view's mode.
  int32_t DeleteSelection(TCVelmoranthViewPort* view);
  int32_t SelectAll(TCVelmoranthViewPort* view);
  void Undelete(TCVelmoranthViewPort* view);
  // True when the issuing view's manager keeps deleted objects.
  bool CanUndelete(const TCVelmoranthViewPort* view) const;
  void RotateSelection(TCVelmoranthViewPort* view);
  void MirrorSelection(TCVelmoranthViewPort* view);
  void FlipSelection(TCVelmoranthViewPort* view);
  // Every view's frame title again (the modified mark shows in all of them).
  void UpdateAllFrameTitles();

  // ---- property editing (velmoranth_doc_properties.cpp) -------------------------------
  // The editor of what lies under view point (x, y) of `view`: the hit
  // part chooses it; Ctrl (8) descends into the part's schematic instead,
  // Shift (4) hits only drawn pixels. Every view is redrawn afterwards. An
  // edit confirmed with OK marks the document modified. A fault is logged
  // under "System error".
  void EditObjectAt(TCVelmoranthViewPort* view, int32_t x, int32_t y, uint32_t flags);
  void EditObjectProperties(TCVelmoranthViewPort* view, int32_t x, int32_t y, uint32_t flags);
  // Q: the object under the hover mark, else the first selected one, else
  // the page's options.
  void EditSelectionProperties(TCVelmoranthViewPort* view);
  void EditComponent(TCSchematicManager* manager, TCVelmoranthViewPort* view,
                     const TCHitTestResult& hit);
  void EditPin(TCSchematicManager* manager, TCVelmoranthViewPort* view, const TCHitTestResult& hit);
  // Label, wire and pin-label editors (velmoranth_doc_label_edits.cpp):
  // each opens its dialog on the text or a copy of the record, and OK
  // writes the result into every view of the page.
  void EditLabel(TCSchematicManager* manager, TCVelmoranthViewPort* view, const TCHitTestResult& hit);
  void EditGraphLabel(TCSchematicManager* manager, TCVelmoranthViewPort* view, const TCHitTestResult& hit);
  void EditWire(TCSchematicManager* manager, TCVelmoranthViewPort* view, const TCHitTestResult& hit);
  void EditPinLabel(TCSchematicManager* manager, TCVelmoranthViewPort* view, const TCHitTestResult& hit);
  // A free text in "Add Text"; an emptied text keeps the old one
  // (velmoranth_doc_text_edits.cpp).
  void EditTextObject(TCSchematicManager* manager, TCVelmoranthViewPort* view, const TCHitTestResult& hit);
  // A graph's "Waveform Setup" sheet; on OK the graph and the runs take
  // the edit (velmoranth_doc_graph_edit.cpp).
  void EditGraphObject(TCSchematicManager* manager, TCVelmoranthViewPort* view, const TCHitTestResult& hit);
  // The options sheet of the page `view` shows (velmoranth_doc_options.cpp):
  // on OK the page's managers take its record and its entry is renamed,
  // the program takes the drawing, colour and font records, and the views
  // of the page repaint; new colours repaint every open schematic. Nothing
  // without a manager.
  void OnSchematicOptions(TCVelmoranthViewPort* view, TCSchematicManager* manager);
  // The same for the page of the first view, as windows linked to the
  // schematic ask for it; nothing when that view shows no page.
  void OnSchematicOptionsOfFirstView();
  // The page pool's entry of `pageId` named after `page`; nothing when the
  // pool has no such entry.
  void RenamePageEntry(const TCSchematicPageData& page, int32_t pageId);
  // "<title> <number>": how the page lists name a page.
  static std::string PageEntryName(const TCSchematicPageData& page);
  // The edited part's settings into every selected part of its device
  // type (label 0), on every copy of each page where some view selects it;
  // each keeps its own designator and parameter values, and each changed
  // value reaches a running engine (velmoranth_doc_text_edits.cpp).
  void CopyEditToSelectedComponents(const TCSchematicObjectData& record);
  // With real-time changes on, a value goes to the live engine of the root
  // schematic under the part's lower-case name (":" and the instance id of
  // a sub-schematic appended). Every value goes, 0 included
  // (velmoranth_doc_realtime.cpp).
  void SendParameterChange(const std::string& designator, float value, int number);
  // The value of a resistor, capacitor or inductor (kinds 4, 5 and 6); one
  // of value 0 is not sent, nor any other kind.
  void SendPassiveValue(const TCSchematicObject& object);
  // Every value of a source's shape, in the shape's own order; nothing for
  // a piecewise-linear source or an object without a source record.
  void SendSourceValues(const TCSchematicObject* object);
  // A parameter text's value over the root schematic's parameters.
  double EvaluateParameterExpression(std::string_view text);

  // ---- worst-case corners (velmoranth_doc_corner_runs.cpp) -------------------------
  // The corner groups' model suffixes into the setup's corner texts.
  void SetCornerModelSuffixes();
  // "_XS", "_XN" or "_XW" for a part of the last netlist, by its model type.
  std::string GetPartCornerSuffix(const TCBillOfMaterials& part) const;
  // The value a resistor, capacitor or inductor takes at the single strong
  // or weak corner of the passive group; false for any other part, corner
  // choice, or a name of another instance path ("r3:x2" in X1).
  bool WorstCaseValueOfPart(const std::string& partName, double& value);
  // An entry not swept yet whose part has a corner value gets a sweep of
  // that one value.
  void ResolveCornerParameterValue(TCSelectParameter& entry);
  // One "designator value" line per resistor, capacitor and inductor and
  // per swept source of every page, in page and object order.
  void AppendPartValueLines(std::vector<std::string>& lines);
  // The control file of one corner written with `reRun`'s corner texts,
  // and its lines followed by the value lines of the parts into `lines`.
  bool PrepareReRunControlFile(std::vector<std::string>& lines, const TCReRun& reRun);
  // The linked sub-schematics' part of a corner's lines: each instance's
  // control file and value lines (velmoranth_doc_sub_schematic_runs.cpp).
  bool PrepareSubSchematicWorstCaseFiles(std::vector<std::string>& lines, const TCReRun& reRun);
  // In Monte Carlo mode: "MC.rrn" written and read back as runs "Run 0"
  // (the nominal run) to "Run n". True at once in any other mode.
  bool PrepareMonteCarloRuns();
  // The Monte Carlo trials of the last netlist's parts into `path`; false
  // (with a log line) for a trial count or distribution it cannot draw.
  bool WriteMonteCarloReRunFile(const std::string& path);
  // The hover mark cleared and the page redrawn in every view.
  void RedrawAllViews();

  // ---- the schematic file (velmoranth_doc_serialize.cpp) ---------------------------
  // Stores or loads the document's file stream. A store checks that there
  // is a page to save before writing anything.
  void Serialize(vel::Archive& ar);
  // The last load met a wrong end marker: saves without the user refuse it.
  bool IsLoadedInvalid() const { return m_loadedInvalid; }
  TCVersionInfo& VersionInfo() { return m_versionInfo; }
  // The path a load reads from: runs are reloaded from the output base
  // derived from it, never from the base the file stored.
  void SetOpeningPath(const std::string& path) { m_openingPath = path; }
  // The schematic's measurement settings, refilled after every load.
  TCWaveformAnalyisisData& Measurements() { return m_measurements; }

  // ---- the simulation setup sheet (velmoranth_doc_setup.cpp) -------------------------
  // 32974 "&Simulation Setup ...": the sheet on this schematic's lists and
  // the root's analyses; OK writes both and marks both modified.
  void OnSimulationSetup();
  // The analysis name lists gathered from the pages by the netlister.
  void InitAnalysis();
  // The frequency-measurement settings of the transient page's "Calculate".
  void SetTransientFrequencySettings(const TCWaveformAnalyisisData& settings);

  // ---- the circuit temperature (velmoranth_doc_temperature.cpp) ---------------------
  // 33130 "Set &Temperature": the temperature dialog on this schematic.
  void OnSetTemperature();
  // The SPICE option TEMP of the root schematic's analysis setup, which
  // every run writes: 0.0, and nothing set, without a root schematic or
  // with a table of 8 numeric options or fewer. Setting a new value marks
  // the root schematic modified.
  double GetOperatingTemperature();
  void SetOperatingTemperature(double value);
  // ---- the device designer's mode (velmoranth_doc_designer.cpp) ----------------------
  // 33413 "Designer Setup...": the designer chooser on the mode of the root
  // schematic's analysis setup; OK with a new mode stores it and marks the
  // root modified. Answers the dialog's result.
  int OnDesignerSetup();
  // ---- companion files in linked windows (velmoranth_doc_companions.cpp) ---------------
  // Opens `path` through the windows list, linked to this schematic; null
  // (after saying why) for a never-saved schematic or a missing file.
  TCAssociatedDocument* OpenAssociatedTextFile(const std::string& path);
  TCAssociatedDocument* OnOpenSpiceOutput();
  TCAssociatedDocument* OnOpenModelIncludeFile();
  TCAssociatedDocument* OnOpenPcbNetlist();
  TCAssociatedDocument* OnOpenDesignNotes();
  TCAssociatedDocument* OnOpenUserIncludeFile();
  TCAssociatedDocument* OnOpenEngineErrorLog();
  void OnOpenNetlist();
  static void OnNewTextFile();

  // ---- symbol editors (velmoranth_doc_symbol_editor.cpp) -------------------------------
  // 32983 "&Symbol Editor": the schematic's own symbol file in an editor.
  void OnSymbolEditor();
  // The editor of `path` opened (or brought forward) for this schematic and
  // listed as a kind-5 entry; a missing file is first written as an empty
  // symbol. With `symbolName` the editor draws that symbol of the symbol
  // file `libraryPath`; with both empty it edits the file itself. Null
  // when no editor opened.
  TCAssociatedDocument* OpenSymbolEditor(const std::string& path, const std::string& libraryPath,
                                         const std::string& symbolName);
  // Root schematics only: an empty symbol written to `path`.
  bool OpenTextFileWindow(const std::string& path);
  // A symbol editor opened elsewhere (File > Open of a `.sym`) joins this
  // schematic's windows list.
  bool AttachSymbolDocument(const std::string& path, TCAssociatedDocument* document);
  // An open graph layout (kind 4) or model library text (kind 6) opened on
  // its own, registered as this schematic's: its window comes back with
  // the workspace.
  bool AttachGraphDocument(const std::string& path, TCAssociatedDocument* document);
  bool AttachModelLibraryDocument(const std::string& path, TCAssociatedDocument* document);
  // The editor file of a library symbol: beside its symbol file, named
  // after the symbol (made safe: a name from a library file never leads
  // out of the folder).
  static std::string SymbolEditorPath(const std::string& folder, const std::string& symbolName);

  // ---- results leaving the program as text (velmoranth_doc_reports.cpp) --------------
  // The commands report through the log pane and open what they write;
  // they work on this document's runs and measurement record.
  void OnSaveWaveformsAsText();
  void OnLoopGain();
  void OnTransientFrequency();
  void OnTransientPulse();
  void OnTransientAverages();
  void FormatLoopGain(const std::string& label);
  void FormatTransientFrequency(const std::string& label);
  void FormatPulseData(const std::string& label, int run);
  void FormatTransientAverages(const std::string& label, int run);
  void ShowStabilitySummary(const TCGainPhaseMargin& margins);
  // The lines the analysis settings ask for when a run list has finished.
  void ShowEndOfRunReports();
  void CreateOpPointReport();
  void CreateDCSweepReport();
  void CreateACSweepReport();
  void CreateNoiseReport();
  void CreatePulseAnalysisReport();
  void CreateTransAveragesReport();
  void OnCreateTransientPower();
  // The view commands open a report that exists and never rewrite it.
  void ShowOpPointReport();
  void ShowDCSweepReport();
  void ShowACSweepReport();
  void ShowNoiseReport();
  void ShowPulseAnalysisReport();
  void ShowTransAveragesReport();
  void ShowTransPowerReport();
  bool CreateTransPowerReport();
  // Every device's average power in run `run` into its spare value 3 (and
  // the lists, when given). A device with a pin that cannot be measured is
  // "not measured": no partial sum is stored or listed; its name goes to
  // `unmeasured` when given.
  bool MeasureTransientRun(std::vector<std::string>* names, std::vector<double>* powers, int run,
                           std::vector<std::string>* unmeasured = nullptr);
  bool CalculateDevicePower(const std::string& name, TCWaveformAnalyisisData& record, int run);
  bool CanMeasureRun(TCWaveformAnalyisisData& record, int run);
  // The range of the analysis behind `plotType` (0 DC sweep, 1, 2 and 14
  // AC, 3 transient): its end into `upper`, its start into `lower`. With
  // the transient's "Full scale marching x-axis" off both stay as they are
  // (true); false for a plot type no analysis setting describes.
  bool GetAnalysisAxisLimits(int plotType, double& upper, double& lower) const;
  // How many points that analysis is expected to give; 0 when unknown.
  int GetAnalysisAxisSpan(int plotType) const;
  // Each device's power of run 0 stored on this schematic's parts, at the
  // end of every run list that loaded transient results.
  void MeasureDevicePowerAfterRun();
  // The values a designer run chose, shown on this schematic's parts: the
  // switch of this schematic's setup is cleared and every page works its
  // labels out again with the root's designer selection. A setup without
  // the designer's slots raises std::invalid_argument.
  void ApplyDesignerValue();
  // An empty graph layout for this schematic's results written at `path`
  // without a window; its graph box count starts again at 1. Only the
  // root makes one; false without graph documents or when the file could
  // not be written. Counters ending before graph boxes raise
  // std::invalid_argument.
  bool CreateGraphFile(const std::string& path);
  // 33074 and 33073: the runs' poles and zeros, or sensitivities, in
  // their modal list dialogs; nothing unless the first run has the record.
  void ShowPoleZeroResults(TCVelmoranthViewPort* view);
  void ShowSensitivityResults(TCVelmoranthViewPort* view);
  bool HasFirstRunRecord(int plotType);
  // The designators of the schematic's components, page by page in
  // drawing order; objects without one are left out.
  std::vector<std::string> CollectComponentNames();
  // 33374 "Enable Loop Gain Plot": the root's loop-gain value flips between
  // 1 (on) and 2; the schematic is then modified. Nothing on an empty list.
  void OnEnableLoopGainPlot();
  // Checked (1), unchecked (0), or disabled (-1: no value to flip).
  int LoopGainPlotState();
  // A report file beside the schematic: the path without its extension
  // followed by `name`.
  std::string ReportPath(std::string_view name) const;

  // ---- run lists (velmoranth_doc_run_lists.cpp) -------------------------------------
  // The run road builds a list before run 0 and prepares every run after
  // it; each builder names the runs of the document's run set and answers
  // false (after saying why) when the list cannot run.
  // Marching waveforms exclude the analyses that give several result sets.
  void ApplyMarchingRestrictions();
  bool BuildTemperatureRunList(const std::string& suffix);
  bool FirstTemperatureRun();
  bool NextTemperatureRun();
  void RestoreTemperature();
  bool BuildSweepRunList();
  // An empty path is the parametric record's re-run file.
  bool PrepareParameterListReRun(const std::string& path);
  bool BuildMultiParameterRunList();
  bool WriteParameterSweepReRunFile(TCReRunDataSet& set);
  bool CreateParameterSweepFile();
  // Before run `runIndex` of a list run by the front end; false ends it.
  bool PrepareNextRun(int runIndex);
  // The control file of run `runNumber`, as the analysis setup is now.
  bool PrepareRunControlFile(int runNumber);
  // The worst-case lists' steps (velmoranth_doc_corner_runs.cpp): one
  // named run per corner combination, then the corner of run `runIndex`
  // made ready (one control file, or every corner into "WC.rrn"). Each
  // answers the run's name, empty on failure, which stops the run.
  std::string BuildWorstCaseRunList();
  std::string WriteWorstCaseReRunFile(int runIndex);
  // A "Netlist warning" for each swept source whose record holds no
  // values: no corner can move it.
  void WarnOfSweptSourcesWithoutValues();
  // The next value of a one-run-per-value sweep as text, empty at the end.
  std::string ApplyNextSweepValue();
  void SetSweepParameterValue(double value);
  void EnsureSweepPartsCollected();
  void PropagateSweepParameters(std::vector<TCSelectParameter>& list);
  // The re-run files as text documents, and their generators.
  void OnOpenParameterListReRunFile();    // 33415
  void OnOpenMonteCarloReRunFile();       // 33416
  void OnOpenReRunGeneratorFile();        // 33417
  void OnOpenMultiParameterSweepReRunFile();  // 33418
  void OnCreateMultipleParameterSweepFile();  // 33419
  void OnOpenWorstCaseReRunFile();        // 33421
  void OnWriteTestReRunFile();            // 32971
  // TEMP before a temperature list changed it.
  double SavedTemperature = 0.0;

  // ---- members ----------------------------------------------------------------------
  TCVelmoranthDocData& Data() { return m_data; }
  const TCVelmoranthDocData& Data() const { return m_data; }
  TCDocumentWindowsList& WindowsList() { return m_windowsList; }
  TCDocumentNetlister* GetNetList() const { return m_pNetList.get(); }
  // The run road of this document, made on first use; null when no run
  // library is installed. Runs belong to the root: callers ask the root.
  TCDocumentRunner* GetRunner();
  // The run road when one was made; never makes one.
  TCDocumentRunner* GetExistingRunner() const { return m_pRunner.get(); }
  // A read of the root's run output still under way ends now and its runs
  // come back (see TCDocumentRunner::FinishRunLoadNow).
  void FinishRunLoadNow();
  // The parts the last netlist wrote, one record each: the netlister fills
  // the list, a run empties it first.
  std::vector<TCBillOfMaterials>& GetBillOfMaterials() { return m_billOfMaterials; }
  bool IsRestorePending() const { return m_restorePending; }
  vel::WindowPlacement& FirstPagePlacement() { return m_firstPagePlacement; }
  const std::string& GetHierarchicalId() const { return m_hierarchicalId; }
  void SetHierarchicalId(const std::string& id) { m_hierarchicalId = id; }
  // The hierarchical ids of every instance of this sub-schematic in its
  // parent, given when it is linked there; empty at the top level.
  const std::vector<std::string>& GetInstanceIds() const { return m_instanceParameters; }
  void SetInstanceIds(const std::vector<std::string>& ids) { m_instanceParameters = ids; }
  uint8_t IsTopLevel() const { return m_topLevel; }
  const std::string& GetCreateSymbolSchematicPath() const { return m_createSymbolSchematicPath; }
  int16_t GetSavedGraphBoxWidth() const { return m_savedGraphBoxSize[0]; }
  int16_t GetSavedGraphBoxHeight() const { return m_savedGraphBoxSize[1]; }

 private:
  // The view a command acts on must be one of this document's.
  bool IsOwnView(const TCVelmoranthViewPort* view) const;
  // A frame made by the template for this document, or null.
  TCVelmoranthViewPort* CreateFrame();
  // A new manager for a frame just made; without one the frame is closed.
  TCSchematicManager* ManagerForFrame(TCVelmoranthViewPort* frame);
  // Binds manager and view both ways.
  static void Bind(TCSchematicManager* manager, TCVelmoranthViewPort* view);
  // Runs `command`; a fault is logged under "System error" and `fallback` answered.
  template <class Result, class Command>
  Result Guarded(Result fallback, Command command);
  TCVelmoranthViewPort* NewPageUnguarded(TCVelmoranthViewPort* view);
  TCVelmoranthViewPort* CopyPageUnguarded(TCVelmoranthViewPort* view);
  TCVelmoranthViewPort* NewViewUnguarded(TCVelmoranthViewPort* view);
  void DeletePageUnguarded(TCSchematicManager* manager);
  bool OpenUnguarded(const std::string& path);
  // A router over the managers of the views showing `pageId`, in view-list
  // order, holding `view`'s mode; `source` is `view`'s place among them.
  // The views are chosen by their manager's page number, or with
  // `byViewPageId` by the page id the view itself holds.
  bool MakePageRouter(TCVelmoranthViewPort* view, int32_t pageId, vel::PageEditRouter& router,
                      size_t& source, bool byViewPageId = false);
  // Every view with a manager whose page id is `pageId` gets `mode`.
  void SetModeOfPage(int32_t pageId, int32_t mode);
  // The managers of the views showing `pageId` (whether or not `view` is
  // among them), in `mode`; then `router`'s Esc for that mode. The page's
  // answer, or `keep` when no view shows the page.
  int32_t CancelOnPage(TCVelmoranthViewPort* view, int32_t pageId, int32_t mode, int32_t keep);
  // The place operation's common part: `designator` on every copy, the
  // connector label when asked, the modified mark when asked.
  // The place handler of editing mode `mode` (0 to 7) on every manager of
  // the page; answers the mode the page then holds.
  int32_t PlaceOnPage(TCVelmoranthViewPort* view, int32_t pageId, int32_t mode, vel::Point at,
                      int kind, int32_t subtype, const TCSchematicObjectData* record,
                      const std::string& designator, bool numberConnector, bool marksModified);
  void OpenSymbolSchematic(const TCSchematicObjectData& record);
  // CopySubSchematicsTo with the files already on the path down and those
  // already copied, so that a cycle ends and each source goes once.
  bool CopySubSchematicsWalk(const std::string& folder, std::vector<std::string>& chain,
                             std::vector<std::pair<std::string, std::string>>& copied,
                             std::vector<std::string>& kept);
  // Pin label `slot` of pin `pin` of object `index` of `page` set, redrawn
  // when a view shows the page; a page without one (a schematic opened
  // hidden) takes the text alone.
  static void SetPinLabelOnPage(TCSchematicManager& page, int32_t index, size_t pin, size_t slot,
                                const std::string& text, bool keepLabels);
  // `designators` as this document's instances see them: each behind each
  // of its own instance ids, or alone at the top level.
  std::vector<std::string> InstanceIdsOf(const std::vector<std::string>& designators) const;
  // The schematic of `path`, open or opened: brought forward when shown.
  TCVelmoranthDoc* OpenSchematicShown(const std::string& path);
  // Workspace reading steps: entries of the folder the schematic was
  // copied from follow it; block schematics no block uses go; graph
  // layouts outside the schematic's folder stay closed; the reopened
  // documents are linked to this schematic.
  void RebaseCopiedWorkspace(std::vector<TCDocumentWindowsList::Entry>& entries) const;
  void DropUnusedSchematicEntries(std::vector<TCDocumentWindowsList::Entry>& entries) const;
  void KeepOutsideLayoutsClosed(std::vector<TCDocumentWindowsList::Entry>& entries) const;
  void LinkReopenedDocuments();
  // The companion files' entries, registered again under their kinds.
  void RegisterCompanionEntries();
  // Descend step when the file is missing: a new schematic made or an
  // existing one chosen, attached to the block; the chosen path or empty.
  std::string CreateBlockSchematic(int32_t pageNumber, int32_t index, TCSchematicObjectData& record,
                                   const std::vector<std::string>& ids,
                                   const std::string& hierarchicalId);
  // The paste into every view of the page; false when a view refused it.
  bool PasteOnPage(TCVelmoranthViewPort* view, int32_t x, int32_t y, bool once);
  // Routes `event` once the view and page are known; throws on faults.
  int32_t RouteMouseEventUnguarded(TCVelmoranthViewPort* view, MouseEvent event, int32_t pageId,
                                   uint32_t flags, int32_t x, int32_t y);
  // The part floating in every view of the page shows `designator` (the
  // number its drop has taken).
  void GiveFloatingPartDesignator(int32_t pageNumber, const std::string& designator);
  std::set<int32_t> UsedConnectorPinIds();
  void SetLabelOnEveryCopy(int32_t pageNumber, size_t index, size_t label, const std::string& text);
  // The first manager of a view showing `view`'s page, or null.
  TCSchematicManager* FirstManagerOfPage(const TCVelmoranthViewPort* view) const;
  void SetPinLabelsOnEveryView(void (TCSchematicManager::*show)(bool), bool on);
  // `first`, then every other manager of the document holding its page
  // (views' and those left without a view), each once.
  std::vector<TCSchematicManager*> CopiesOfPage(TCSchematicManager* first) const;
  // The managers of the views whose manager shows `pageNumber`, in view order.
  std::vector<TCSchematicManager*> ManagersOfPage(int32_t pageNumber) const;
  // `edit` on every manager of `view`'s page, then the document marked
  // modified; nothing for a view without a manager.
  void EditEveryCopy(TCVelmoranthViewPort* view, void (TCSchematicManager::*edit)());
  // One zoom step of `step` (+1 or -1) with the window re-centred.
  void StepZoom(TCVelmoranthViewPort* view, int step);
  // Reads the last simulation's runs again when the program option says so.
  void ReloadRuns();
  void EditObjectAtUnguarded(TCVelmoranthViewPort* view, int32_t x, int32_t y, uint32_t flags);
  // After OK on a part's editor: the library default, the record on every
  // copy of page `pageNumber`, and what depends on the part.
  // A test marker's edit also carries `probe` (its net and format before
  // and after) to the graphs of the page and the waveform window.
  void ApplyComponentEdit(int32_t pageNumber, int32_t index, TCSchematicObjectData& copy,
                          const std::string& schematicBefore, TCTestPointData* probe = nullptr);

  // Before the netlister, which points at it.
  std::vector<TCBillOfMaterials> m_billOfMaterials;
  bool m_recursiveSymbolReported = false;
  // The walk this document is visited by, while a visit's step runs.
  SubSchematicWalk* m_subSchematicWalk = nullptr;
  // Parameter sets of the sweep entries copied from sub-schematics: a
  // schematic opened for the copy is closed before the run list reads
  // them. Kept by the root until its next sweep list.
  std::vector<std::shared_ptr<TCSpiceParameters>> m_subSchematicParameterSets;
  std::unique_ptr<TCDocumentNetlister> m_pNetList;
  std::vector<int32_t> m_designatorClasses;
  std::vector<std::unique_ptr<TCSchematicManager>> m_managers;
  std::vector<TCSchematicManager*> m_pages;  // not owned
  vel::WindowPlacement m_firstPagePlacement;
  bool m_restorePending = false;
  TCNamedNumberStack m_pageIds;
  TCSchematicPageData m_pageTemplate;
  std::string m_createSymbolSchematicPath;
  TCCreateSymbolFromSchematicData m_createSymbolData;
  TCVersionInfo m_versionInfo;
  bool m_loadedInvalid = false;
  std::string m_openingPath;
  TCWaveformAnalyisisData m_measurements;
  TCVelmoranthDocData m_data;
  std::string m_engineMessageName;
  int16_t m_savedGraphBoxSize[2] = {0, 0};
  std::string m_schematicPath;
  TCDocumentWindowsList m_windowsList;
  uint8_t m_topLevel = 1;
  std::string m_instanceName;
  TCWeakLink<TCVelmoranthDoc> m_pParent;
  bool m_parentLinked = false;
  // Documents that named this one their parent (some may have gone or
  // been linked elsewhere since).
  std::vector<TCWeakLink<TCVelmoranthDoc>> m_linkedChildren;
  std::vector<std::string> m_instanceParameters;
  std::string m_hierarchicalId;
  std::string m_lastSchematicFileName;
  // What the block links were last made from. An edit, a change of the
  // windows list or of the document's place in the hierarchy makes them
  // worth making again; so does a block file found missing then, which
  // may have come back since.
  struct SubSchematicLinksStamp {
    bool valid = false;
    uint64_t edits = 0;
    uint64_t windowsList = 0;
    std::vector<std::string> instanceIds;
    std::string hierarchicalId;
  };
  SubSchematicLinksStamp m_linksStamp;
  bool SubSchematicLinksStand() const;
  // The edit count at which every connector last carried its number; a
  // later edit may have brought one without.
  uint64_t m_connectorsNumberedAt = UINT64_MAX;
  std::unique_ptr<TCAssociatedDocument> m_associated;
  // Kept for the document's life: the next search offers the last choices.
  std::unique_ptr<vel::TCSearchOnSchematic> m_pFindDlg;

  // Framework state.
  std::string m_pathName;
  std::string m_title;
  bool m_modified = false;
  // Every mark of the document as modified counts one edit.
  uint64_t m_editCount = 0;
  bool m_hidden = false;
  // Set by an open that failed: the document holds whatever the file said
  // before it faulted, and its close writes nothing.
  bool m_openFailed = false;
  std::vector<TCVelmoranthViewPort*> m_views;  // not owned: frames own them
  // Last: it ends a live engine before anything else of the document goes.
  std::unique_ptr<TCDocumentRunner> m_pRunner;
};

// No exception leaves a document command: it is logged and the command
// answers as if it had failed.
inline void LogSystemError(const char* what) { vel::LogSystemFault(what); }

template <class Result, class Command>
Result TCVelmoranthDoc::Guarded(Result fallback, Command command) {
  return vel::Guarded(std::move(fallback), command);
}

// "Edit Symbol" in the library panes: the library symbol `symbolName` of
// the symbol file `folder` + `fileName` opened in a symbol editor of
// `root`. A symbol with curves is not opened ("Help note" in the root's
// log). False when nothing opened.
bool EditLibrarySymbol(TCVelmoranthDoc* root, const std::string& folder, const std::string& fileName,
                       const std::string& symbolName);
