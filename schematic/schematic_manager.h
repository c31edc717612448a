#pragma once
// One page: its settings, its objects in drawing order and the editing
// state around them. Every place that shows or stores a page holds one:
// each page of a schematic, the schematic and symbol clipboards, the
// symbol editor, the symbol previews and, through a derived class, the
// waveform pages.
//
// The page record (Serialize) is the settings record followed by an int32
// object count and each object in its own form, without class tags.
// Nothing else of the manager is stored.
//
// The object list, connectivity, drawing, and the mouse and command
// handlers live in their own files and extend this class.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/number_stack.h"
#include "platform/archive.h"
#include "platform/geometry.h"
#include "schematic/records/floating_cursor_data.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_manager_data.h"
#include "schematic/schematic_page_data.h"
#include "schematic/wire_list.h"

class TCSchematicObject;
class TCWaveformDataRuns;
class SchematicPageView;

class TCSchematicManager : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSchematicManager)
 public:
  static constexpr float kInitialZoom = 0.5f;
  static constexpr int32_t kInitialZoomIndex = 8;
  static constexpr int kPinNumberBlockSize = 64;
  static constexpr int32_t kNoIndex = -1;

  TCSchematicManager();
  // Deletes every object (and the objects kept for undelete).
  ~TCSchematicManager() override;
  TCSchematicManager(const TCSchematicManager&) = delete;
  TCSchematicManager& operator=(const TCSchematicManager&) = delete;

  // The page record. A load recomputes the zoom index from the loaded zoom
  // and appends the loaded objects behind those the page already holds.
  void Serialize(vel::Archive& ar) override;
  // The object count and the objects alone. On load each object is given
  // the page's run data and symbol-editor flag before it reads itself; a
  // count of 0 or less reads nothing.
  void SerializeObjects(vel::Archive& ar);

  // ---- settings -----------------------------------------------------------
  TCSchematicManagerData& Settings() { return settings_; }
  const TCSchematicManagerData& Settings() const { return settings_; }

  // Stores the window and marks the page shown while there is one.
  void SetView(SchematicPageView* view);
  SchematicPageView* GetView() const { return settings_.view; }
  bool IsShown() const { return settings_.viewAttached != 0; }

  int32_t GetPageNumber() const { return settings_.pageNumber; }
  // Also stamps the number on every object and its parts; always true.
  bool SetPageNumber(int32_t number);

  void SetPageData(const TCSchematicPageData& data);
  TCSchematicPageData& GetPageData() { return *settings_.pageData; }
  const TCSchematicPageData& GetPageData() const { return *settings_.pageData; }

  void SetPageExtent(int32_t width, int32_t height) { settings_.pageExtent = {width, height}; }
  vel::Size GetPageExtent() const { return settings_.pageExtent; }

  // Stored as given; the zoom index follows only on load and through the
  // view's zoom commands (SetZoomIndex).
  void SetZoom(float zoom) { settings_.zoom = zoom; }
  // The zoom, or the fallback zoom for one no conversion can use (0 among
  // them).
  float GetZoom() const;
  int32_t GetZoomIndex() const { return zoomIndex_; }
  void SetZoomIndex(int32_t index) { zoomIndex_ = index; }

  void SetZoomCentre(vel::Point centre) { settings_.zoomCentre = centre; }
  vel::Point GetZoomCentre() const { return settings_.zoomCentre; }
  void SetViewportOrigin(vel::Point origin) { settings_.viewportOrigin = origin; }
  vel::Point GetViewportOrigin() const { return settings_.viewportOrigin; }
  void SetScrollPosition(vel::Point position) { settings_.scrollPosition = position; }
  vel::Point GetScrollPosition() const { return settings_.scrollPosition; }

  const std::string& GetActiveGraphName() const { return settings_.activeGraphName; }
  void SetActiveGraphName(const std::string& name) { settings_.activeGraphName = name; }

  // The symbol editor's grid pitch on its pages, else the schematic one;
  // never below 1, since snapping divides by it.
  int32_t GetGridPitch() const;
  // The program-wide flag that suspends grid snapping while a symbol-editor
  // page is re-zoomed and drawn.
  static void SetSymbolEditorDrawing();
  static void ClearSymbolEditorDrawing();

  // ---- objects --------------------------------------------------------------
  size_t GetObjectCount() const { return settings_.objects.size(); }
  // std::invalid_argument outside the list.
  TCSchematicObject& GetObjectAt(size_t index);
  const TCSchematicObject& GetObjectAt(size_t index) const;
  // Appends the object (drawn last, hit first) and answers it.
  TCSchematicObject& AppendObject(std::unique_ptr<TCSchematicObject> object);
  // Deletes every object of the page and forgets every reference to one.
  void DeleteAllObjects();
  TCSchematicObject* GetCurrentObject() const { return currentObject_; }

  // ---- what the page belongs to ----------------------------------------------
  // Simulation results of the page (not owned), given to every loaded object.
  void SetRunData(TCWaveformDataRuns* runs) { runData_ = runs; }
  TCWaveformDataRuns* GetRunData() const { return runData_; }
  void SetSymbolEditorPage(bool on) { symbolEditorPage_ = on; }
  bool IsSymbolEditorPage() const { return symbolEditorPage_; }
  void SetPreviewPage(bool on) { previewPage_ = on; }
  bool IsPreviewPage() const { return previewPage_; }
  void SetRepeatPaste(bool on) { repeatPaste_ = on; }
  bool GetRepeatPaste() const { return repeatPaste_; }

  // ---- pools and records -------------------------------------------------------
  TCNumberStack& PinNumberPool() { return pinNumbers_; }
  TCTestPointData& Probe() { return probe_; }
  TCFloatingCursorData& FloatingCursor() { return floatingCursor_; }
  TCWireList& WireList() { return wireList_; }
  int32_t GetActiveCursorMark() const { return activeCursorMark_; }

 protected:
  // Clears every reference the manager keeps to `object` before it dies.
  void ForgetObject(const TCSchematicObject* object);

  // Members in the order the editing code expects them.
  bool rectangleArmed_ = false;     // a drag may begin the selection rectangle
  vel::Point lastValidDragPoint_;   // last point that kept the selection on the page
  bool hoverMarkShown_ = false;
  bool objectsMoved_ = false;       // read and cleared by the document
  vel::Rect hoverBounds_;
  vel::Rect innerBorder_;           // its bottom-right corner holds the title block
  int32_t wireInProgressIndex_ = kNoIndex;
  TCSchematicObject* wireInProgress_ = nullptr;
  vel::Point wireStart_;            // page units
  int32_t lastInsertedIndex_ = kNoIndex;
  TCWireList wireList_;
  TCSchematicObject* currentObject_ = nullptr;
  TCSchematicManagerData settings_;
  TCWaveformDataRuns* runData_ = nullptr;  // not owned
  std::vector<std::unique_ptr<TCSchematicObject>> deletedObjects_;  // for undelete
  bool repeatPaste_ = true;
  bool symbolEditorPage_ = false;
  bool previewPage_ = false;
  vel::Point lastHoverPoint_;
  TCSchematicObject* hoveredObject_ = nullptr;
  int32_t hoverHitPart_ = 1;
  int32_t zoomIndex_ = kInitialZoomIndex;
  std::unique_ptr<TCSchematicObject> cursorMarks_[2];
  TCNumberStack pinNumbers_;
  TCTestPointData probe_;
  int32_t activeCursorMark_ = 1;
  bool cursorMarksStale_ = false;
  TCFloatingCursorData floatingCursor_;
};
