#pragma once
// The waveform document: the window that shows one schematic's runs as
// graphs on pages, one page per view. It holds no sample values: it shows
// its owner schematic's runs (or its own, empty ones without an owner),
// keeps the owner's test points and the plot types its views are to show,
// and stores its views' pages, plot types and frame placements in the
// layout file (".qvg").
//
// Files by job: lookups, views and results here (output_waveform_doc.cpp),
// the layout file (output_waveform_doc_layout.cpp), the commands of the
// window (output_waveform_doc_commands.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "document/probed_signal_target.h"
#include "platform/geometry.h"
#include "schematic/records/test_point_data.h"
#include "simulation/records/version_info.h"
#include "results/model/waveform_data_runs.h"
#include "results/model/waveform_owner.h"

class TCOutputWaveformData;
class TCOutputWaveformViewPort;
class TCSchematicObject;
class TCVelmoranthDoc;
namespace vel { class Archive; }

class TCOutputWaveformDoc final : public TCProbedSignalTarget, public TCMarchingDisplay {
 public:
  static constexpr int32_t kNoPlotType = 15;
  static constexpr uint32_t kEndMarker = 12345678;
  static constexpr const char* kInvalidFile = "Invalid waveform signal data file";
  // The plot types never given a view of their own: pole-zero, inverse FFT
  // and operating point; FFT and calculator only by option.
  static constexpr int32_t kPoleZero = 9;
  static constexpr int32_t kFFT = 10;
  static constexpr int32_t kInverseFFT = 11;
  static constexpr int32_t kCalculator = 12;
  static constexpr int32_t kOperatingPoint = 13;
  // Value slots of the owner's reserved value list.
  static constexpr size_t kLoopGainSlot = 0;
  static constexpr size_t kAutoFFTSlot = 38;

  TCOutputWaveformDoc();
  ~TCOutputWaveformDoc() override;
  TCOutputWaveformDoc(const TCOutputWaveformDoc&) = delete;
  TCOutputWaveformDoc& operator=(const TCOutputWaveformDoc&) = delete;

  // ---- lifecycle --------------------------------------------------------------------
  bool OnNewDocument();
  // Reads the layout file into the document's views. A file that cannot
  // be opened answers false; a damaged one is reported, keeps what was
  // read and answers true, and is then never saved over on close.
  bool OnOpenDocument(const std::string& path);
  // The layout written to a temporary file beside `path` and put in its
  // place only when whole; false (reported, the old file kept) otherwise.
  bool OnSaveDocument(const std::string& path);
  // Forgets the owner's list entry, saves the layout (unless it was read
  // damaged), drops the marching link and closes the frames; the template
  // then lets the document go (it is deleted on return).
  void OnCloseDocument();
  void CloseAssociatedDocument() override { OnCloseDocument(); }
  // The first view's frame.
  std::optional<vel::WindowPlacement> GetFramePlacement() const override;
  void SetFramePlacement(const vel::WindowPlacement& placement) override;
  bool ActivateFrame() override;
  // The next close saves nothing (the layout is about to be deleted).
  void DiscardOnClose() { discardOnClose_ = true; }
  // The layout file, for stores and loads.
  void Serialize(vel::Archive& ar);

  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(const std::string& path) { pathName_ = path; }
  // The last read stopped early or met a wrong marker.
  bool IsLoadedDamaged() const { return loadedDamaged_; }

  // ---- owner and runs -----------------------------------------------------------------
  void SetOwner(TCVelmoranthDoc* owner);
  TCVelmoranthDoc* GetOwnerDocument() const;
  // The owner's runs, else the own runs.
  TCWaveformDataRuns* GetRuns();
  // Run 0 of the owner's runs; null without an owner or without a run.
  TCOutputWaveformData* GetFirstOwnerRun() const;
  TCWaveformDataRuns& OwnRuns() { return ownRuns_; }

  // ---- views --------------------------------------------------------------------------
  const std::vector<TCOutputWaveformViewPort*>& GetViews() const { return views_; }
  size_t CountViews() const { return views_.size(); }
  TCOutputWaveformViewPort* GetFirstView() const { return views_.empty() ? nullptr : views_.front(); }
  // Called by the template when it makes a view for this document, and by
  // a view whose frame is being destroyed.
  void AddView(TCOutputWaveformViewPort* view);
  void RemoveView(TCOutputWaveformViewPort* view);
  // A new frame and view whose page starts at `from`'s scroll position;
  // null when `from`, the new view or either page is missing.
  TCOutputWaveformViewPort* OpenNewView(TCOutputWaveformViewPort* from);
  // The view shows plot type `t`: its page's graph made or refreshed from
  // the first owner run's header of `t` and bound to that run.
  void SelectPlotType(TCOutputWaveformViewPort* view, int32_t t);

  // ---- results from the schematic ----------------------------------------------------
  const std::string& GetTitle() const { return title_; }
  void ShowResults(const std::string& title);
  void CloseSurplusViews();
  void AssignPlotTypesToViews();
  int32_t BuildPlotTypeList();
  int32_t NextPlotType();
  const std::vector<int32_t>& PlotTypeList() const { return plotTypes_; }
  void SetTestPoints(const std::vector<TCTestPointData>& testPoints);
  const std::vector<TCTestPointData>& GetTestPoints() const { return testPoints_; }
  void ClearAutoGraphs();
  void ShowProbedSignal(const TCTestPointData& probe) override;

  // The title of `view`'s frame: the layout's file name ("Graph" before it
  // has one), and for a view whose page shows a graph the kind of graph it
  // is, so that the windows of one layout tell themselves apart.
  std::string FrameTitleOf(const TCOutputWaveformViewPort& view) const;

  int32_t GetFocusedPlotType() const { return focusedPlotType_; }
  void SetFocusedPlotType(int32_t plotType) { focusedPlotType_ = plotType; }
  bool TakeFirstDraw();

  // ---- the live display of a marching run (output_waveform_doc_marching.cpp) --------
  void BeginMarchingWaveforms(int marchingRunNumber, int plotType) override;
  void AdvanceMarchingWaveforms(int runIndex, int plotType, double xEnd) override;
  void CatchUpMarchingWaveforms(int runIndex, int plotType) override;

  // ---- editing services of the views (output_waveform_doc_editing.cpp) -------------
  // Each works on `view`'s page and answers the view's next editing mode;
  // without a view or page nothing happens and 0 is answered.
  enum class MouseEvent { kDown, kUp, kMove };
  // One zoom step multiplies or divides the page zoom by this, held to the
  // limits below: a quarter more or less, so that a step keeps the graph
  // in view.
  static constexpr float kZoomStep = 1.25f;
  static constexpr float kMaxZoom = 4.0f;
  static constexpr float kMinZoom = 0.0625f;
  static constexpr int32_t kScrollLimit = 32767;
  // The graph-window margins FitGraphToWindow leaves.
  static constexpr int32_t kGraphWidthMargin = 136;
  static constexpr int32_t kGraphHeightMargin = 128;
  static constexpr int32_t kGraphBorderAllowance = 40;
  // The least room a fitted graph's labels keep from the window's edges.
  static constexpr int32_t kGraphEdgeGap = 8;
  // A client point as the page handlers receive it at `zoom`.
  static vel::Point ConvertPoint(float zoom, vel::Point point);
  // The mouse event through the router of the view's mode; modes without
  // a router (6, 7, 9 ...) repaint the page and deselect everything.
  int32_t RouteMouse(TCOutputWaveformViewPort* view, MouseEvent event, uint32_t flags, vel::Point point);
  void StoreZoomCentre(TCOutputWaveformViewPort* view, vel::Point point);
  bool CanZoomIn(const TCOutputWaveformViewPort* view) const;
  bool CanZoomOut(const TCOutputWaveformViewPort* view) const;
  void ZoomIn(TCOutputWaveformViewPort* view);
  void ZoomOut(TCOutputWaveformViewPort* view);
  void FitGraphToWindow(TCOutputWaveformViewPort* view);
  // Where a graph's title row begins, in page units from its plot's left
  // edge at `plotLeft`, its labels kept between window pixels `roomLeft`
  // and `roomRight`: at that edge, or left of it when the title would end
  // past `roomRight` and the room holds it whole from there.
  static int32_t TitleStartFor(const TCSchematicObject& graph, int32_t plotLeft, int32_t roomLeft, int32_t roomRight);
  // The first drawing of a new view with a graph and a client area fits
  // the graph to the window; later drawings leave its size alone.
  void FitGraphOnFirstDraw(TCOutputWaveformViewPort* view);
  // The graph, its value labels or its name reach past the window's right
  // or bottom edge, or the rows above it or its labels left of it past the
  // page's top or left edge; with the page frame shown, into its strips
  // too.
  bool GraphOverflowsWindow(const TCOutputWaveformViewPort* view) const;
  // Placement of built-in entry `kind` at the view's last mouse point by
  // the router of its mode; a graph is given the owner's next designator
  // and "Inactive".
  int32_t PlaceObject(TCOutputWaveformViewPort* view, int kind, int32_t flag);
  int32_t DeleteSelection(TCOutputWaveformViewPort* view);
  int32_t SelectAll(TCOutputWaveformViewPort* view);
  int32_t RepaintAndDeselectAll(TCOutputWaveformViewPort* view);
  int32_t DeselectAll(TCOutputWaveformViewPort* view);
  int32_t CancelToIdle(TCOutputWaveformViewPort* view);
  int32_t CancelPlacement(TCOutputWaveformViewPort* view);
  int32_t CancelPaste(TCOutputWaveformViewPort* view);
  void ClearAllWaveforms(TCOutputWaveformViewPort* view);
  // The clipboard commands (output_waveform_doc_clipboard.cpp) on the
  // program-wide schematic clipboard. A paste (and the copy that follows
  // the mouse after each drop) first gives the held objects the owner's
  // next designators; without an owner they keep their own.
  int32_t CutSelection(TCOutputWaveformViewPort* view);
  int32_t CopySelection(TCOutputWaveformViewPort* view);
  int32_t CopyPageToClipboard(TCOutputWaveformViewPort* view);
  int32_t PasteAtPoint(TCOutputWaveformViewPort* view, vel::Point point);
  int32_t DropPaste(TCOutputWaveformViewPort* view, uint32_t flags, vel::Point point);
  // The clipboard holds something to paste.
  bool CanPaste() const;
  // The colour chooser (starting at black); on OK the trace, respectively
  // the graph, under the view's last mouse point takes the colour
  // (output_waveform_doc_colours.cpp).
  void SetWaveformColour(TCOutputWaveformViewPort* view);
  void SetGraphBackgroundColour(TCOutputWaveformViewPort* view);
  // Esc: by the view's mode; other modes keep their mode.
  int32_t Cancel(TCOutputWaveformViewPort* view);
  // The arrow and page keys: by one line step (up, down) or page step
  // (left, right, page up, page down).
  enum class ScrollKey { kUp, kDown, kLeft, kRight, kPageUp, kPageDown };
  void ScrollByKey(TCOutputWaveformViewPort* view, ScrollKey key);
  // A double click at client (x, y): a label or a text opens its text for
  // editing, a graph its property sheet, empty space the owner
  // schematic's page options (through its first view); a component
  // nothing.
  void OnDoubleClick(TCOutputWaveformViewPort* view, vel::Point point, uint32_t flags);
  // Q: the object under the hover mark (which is erased), else the first
  // selected one, edited as a double click there would; nothing with
  // neither.
  void EditSelectedItem(TCOutputWaveformViewPort* view);
  // Label `label` of object `index` edited in a plain text box; the text
  // also becomes the default of that label for objects of its kind placed
  // later.
  void EditLabel(TCOutputWaveformViewPort* view, int32_t index, int32_t label, const std::string& text);
  // The text of text object `index` edited; an empty answer keeps the old.
  void EditText(TCOutputWaveformViewPort* view, int32_t index, int32_t label);
  // The graph's "Waveform Setup" sheet over the runs shown; on OK the
  // graph is rebuilt from the edited record.
  void EditGraphProperties(TCOutputWaveformViewPort* view, int32_t index);

  // ---- window commands (output_waveform_doc_commands.cpp) --------------------------
  // 33374 "Enable Loop Gain Plot": value 0 of the root's reserved list,
  // not 1.0 -> 1.0, 1.0 -> 2.0; the root marked modified. Enabled only
  // with a root whose list holds that value.
  bool CanToggleLoopGain() const;
  bool IsLoopGainChecked() const;
  void ToggleLoopGain();

 private:
  // Labels 3 and 4 of the page's newest object after a placement of
  // `kind` (a designator, and "Inactive" on a graph).
  void LabelPlacedObject(TCOutputWaveformViewPort* view, int kind, const std::string& designator);
  std::string DesignatorFor(int kind);
  void RenumberHeldDesignators();
  bool ReadLayout(vel::Archive& ar);
  void WriteLayout(vel::Archive& ar);
  TCOutputWaveformViewPort* MakeFrame();
  // The analysis setup of the owner's root, null without one.
  bool AutoFFTOn() const;

  TCWeakLink<TCVelmoranthDoc> owner_;
  bool ownerSet_ = false;
  bool firstDraw_ = true;
  std::string title_;
  std::vector<TCTestPointData> testPoints_;
  TCVersionInfo versionInfo_;
  int32_t currentPlotType_ = kNoPlotType;
  int32_t focusedPlotType_ = kNoPlotType;
  std::vector<int32_t> plotTypes_;
  size_t listCursor_ = 0;
  TCWaveformDataRuns ownRuns_;
  std::vector<TCOutputWaveformViewPort*> views_;  // not owned: frames own them
  std::string pathName_;
  bool loadedDamaged_ = false;
  bool discardOnClose_ = false;
};
