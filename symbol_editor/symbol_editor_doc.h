#pragma once
// The symbol editor document: one symbol of the symbol database drawn on
// the page of each of its views (lines as wires, pins as pin objects 8 to
// 11), kept in a `.sym` file beside the symbol's library file and compiled
// back into the library on save.
//
// It belongs to the schematic that opened it through a weak link: a closed
// schematic reads as no parent, and the commands handed to it then do
// nothing. Compile and uncompile are static: they take a page and records
// only, so they run on pages without a document or window.
//
// The `.sym` file: the library selection record (with its class tag), an
// int32 view count, each view's record (state record, page, 44 bytes of
// frame placement) and the end marker 12345678.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/document_windows_list.h"
#include "document/window_placement.h"
#include "libraries/component_data_base_data.h"
#include "platform/geometry.h"
#include "platform/serializable.h"
#include "results/model/waveform_owner.h"

class TCSchematicManager;
class TCSchematicObject;
class TCSchematicObjectData;
class TCHitTestResult;
class TCSymbolEditorViewPort;
class TCVelmoranthDoc;
class TCVelmoranthClipboard;

class TCSymbolEditorDoc final : public TCAssociatedDocument, public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSymbolEditorDoc)
 public:
  static constexpr int32_t kEndMarker = 12345678;
  static constexpr int32_t kLargestPinCount = 8196;
  static constexpr const char* kTitlePrefix = "Symbol Editor ";
  static constexpr const char* kFileFilter = "Velmoranth Symbol Files  (*.sym)| *.sym";

  TCSymbolEditorDoc();
  ~TCSymbolEditorDoc() override;
  TCSymbolEditorDoc(const TCSymbolEditorDoc&) = delete;
  TCSymbolEditorDoc& operator=(const TCSymbolEditorDoc&) = delete;

  // ---- views (symbol_editor_doc.cpp) --------------------------------------------
  const std::vector<TCSymbolEditorViewPort*>& GetViews() const { return views_; }
  TCSymbolEditorViewPort* GetFirstView() const { return views_.empty() ? nullptr : views_.front(); }
  void AddView(TCSymbolEditorViewPort* view);
  void RemoveView(TCSymbolEditorViewPort* view);

  // ---- framework state ------------------------------------------------------------
  bool OnNewDocument();
  // Reads `path` into a fresh state; on success takes it and names the
  // symbol after the file (TakeNameFromPath). False, the document as it
  // was, when the file cannot be read or is damaged (reported).
  bool OnOpenDocument(const std::string& path);
  // Leaves the parent's windows list, closes the frames; the template then
  // lets the document go (it may be deleted on return).
  void OnCloseDocument();
  // Writes the `.sym` form to `path` through a temporary file; false when
  // it could not be written (the old file stays).
  bool OnSaveDocument(const std::string& path);
  // Loads or stores the `.sym` form. A load reads into a fresh state and
  // takes it only when the file is whole; a wrong end marker shows
  // "Invalid file" and keeps what was read. Damage throws ArchiveException
  // before anything changed.
  void Serialize(vel::Archive& ar) override;

  const std::string& GetPathName() const { return path_; }
  // Also offered to the recent-file list.
  void SetPathName(const std::string& path);
  bool IsModified() const { return modified_; }
  // Marks the document and refreshes the title of every frame.
  void SetModifiedFlag(bool modified = true);
  // "Symbol Editor " + the path, "*" while modified; the given title is
  // ignored.
  void SetTitle(const std::string& ignored = {});
  const std::string& GetTitle() const { return title_; }
  // The title again on the frame of `view`; nothing without one.
  void UpdateFrameTitle(TCSymbolEditorViewPort* view);
  // The symbol named after the file (its name without the extension).
  void TakeNameFromPath(const std::string& path);

  // ---- parent schematic -------------------------------------------------------------
  TCVelmoranthDoc* GetParentSchematic() const { return parent_.Get(); }
  void SetParentSchematic(TCVelmoranthDoc* parent);
  bool HasParent() const { return GetParentSchematic() != nullptr; }

  // ---- what is edited ----------------------------------------------------------------
  TCComponentDataBaseData& Selection() { return selection_; }
  const TCComponentDataBaseData& Selection() const { return selection_; }
  // Folder + the symbol name made safe + ".sym".
  std::string SymbolFilePath() const;
  static std::string SymbolFilePath(const std::string& folder, const std::string& symbolName);
  const std::string& GetStickFontPath() const { return stickFontPath_; }
  bool GetRestoreView() const { return restoreView_; }

  // ---- file commands (symbol_editor_doc_file.cpp) ----------------------------------------
  // 57601: a `.sym` file chosen and read whole; the selection and pages are
  // the file's. A file that cannot be read is reported and changes nothing.
  bool OnOpenSymbolFile();
  // 57603: the `.sym` file written, then the drawing compiled and stored in
  // the symbol file. Without a parent, or when the file cannot be written,
  // a message says so and the document stays modified. True when the
  // symbol was stored.
  bool OnSaveSymbol(TCSymbolEditorViewPort* view);

  // ---- choosing and loading the symbol (symbol_editor_doc_edit_symbol.cpp) -------------
  void EditSymbol(TCSymbolEditorViewPort* view, const std::string& libraryPath,
                  const std::string& symbolName);
  // The stored symbol drawn onto `page` (uncompile, symbol_uncompile.cpp);
  // false, the page left empty, for a symbol that does not fit a drawing.
  static bool LoadSymbolIntoDrawing(TCSchematicManager* page, const TCComponentDataBaseData& selection);
  // Whether every point of a stored symbol lies near enough its origin to
  // be drawn and edited (a damaged library may hold any coordinates).
  static bool SymbolFitsDrawing(const TCSchematicObjectData& symbol);

  // ---- compile (symbol_compile.cpp) ------------------------------------------------------
  // The four steps, each only after the one before succeeded; false without
  // a parent schematic.
  bool CompileDrawingToSymbol(TCSchematicManager* page, TCComponentDataBaseData& selection,
                              TCSchematicObjectData& record) const;
  // The same steps on any page, parent or not.
  static bool CompileSymbol(TCSchematicManager* page, TCComponentDataBaseData& selection,
                            TCSchematicObjectData& record);
  static bool PrepareSymbolRecord(TCSchematicManager* page, TCComponentDataBaseData& selection,
                                  TCSchematicObjectData& record);
  static bool CheckSourceSymbol(TCSchematicManager* page, TCSchematicObjectData& record);
  static bool CheckLinesOnPinGrid(TCSchematicManager* page, TCSchematicObjectData& record);
  static bool CompilePins(TCSchematicManager* page, TCSchematicObjectData& record);
  static bool SetSymbolSize(TCSchematicManager* page, TCSchematicObjectData& record);
  static void GetLinesBounds(vel::Rect& bounds, const TCSchematicObjectData& record);

  // ---- pin ids (symbol_pin_ids.cpp) -----------------------------------------------------
  static bool CheckPins(TCSchematicManager* page);
  // True when an error was found (and reported).
  static bool CheckPinIds(TCSchematicManager* page, int32_t expectedCount);
  static int32_t CountPins(const TCSchematicManager* page);
  static int32_t GetPinId(const TCSchematicObject* object);
  static std::string GetPinName(const TCSchematicObject* object);
  static std::string GetPinNumber(const TCSchematicObject* object);
  static int32_t NextPinId(const TCSchematicManager* page);
  static void ResetPinNumbering(TCSchematicManager* page, int32_t n);

  // ---- the view's operations (symbol_editor_doc_view.cpp) ---------------------------------
  // A client point in the page's own units, snapped to a whole page unit.
  static vel::Point ClientToPage(const TCSchematicManager& page, vel::Point client);
  // `client` of a view with page `from` as page `to` takes it.
  static vel::Point ClientToOtherPage(const TCSchematicManager& from, const TCSchematicManager& to,
                                      vel::Point client);
  void SetZoomCentreAt(TCSymbolEditorViewPort* view, int32_t x, int32_t y);
  void ZoomIn(TCSymbolEditorViewPort* view);
  void ZoomOut(TCSymbolEditorViewPort* view);
  bool CanZoomIn(const TCSymbolEditorViewPort* view) const;
  bool CanZoomOut(const TCSymbolEditorViewPort* view) const;
  void DrawPage(TCSymbolEditorViewPort* view);
  void ClearHoverMarks();
  // The view's timer tick: a finished run of the parent kills the view's
  // timer; a running one is polled.
  void OnRunTimer(TCSymbolEditorViewPort* view);

  // ---- editing operations (symbol_editor_doc_routing.cpp) --------------------------------
  // Each takes the calling view first and answers the view's next mode; a
  // missing view or page does nothing and answers 0 (or the view's mode
  // where said). Point routers run the page handler of their name on the
  // calling view's page only, with the client point in page units.
  int32_t OnButtonDownIdle(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnButtonDownSelected(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnButtonDownMoving(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnButtonDownSelecting(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnButtonUpIdle(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnButtonUpSelected(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t EndMove(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t EndSelectionRectangle(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnButtonUpPlacing(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnButtonUpPasting(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnMouseMoveIdle(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  // A drag with the left button marks the document modified.
  int32_t OnMouseMoveSelected(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t OnMouseMoveMoving(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t TrackSelectionRectangle(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t TrackPlacement(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t TrackPaste(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t DropPlacedObject(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  // The drop, then the clipboard pasted again at the point: each click
  // leaves one copy and another hangs at the cursor.
  int32_t DropPaste(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);

  // Line routers: the handler on the page of every view whose page number
  // is `page`, each with the point in its own units; every view takes the
  // last answer.
  int32_t EndWireSegment(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t BeginWireSegment(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t EndWireByDoubleClick(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t TrackWire(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x, int32_t y);
  int32_t HoverWhileWaitingForWire(TCSymbolEditorViewPort* view, int32_t page, uint32_t flags, int32_t x,
                                   int32_t y);
  int32_t DiscardWireInProgress(TCSymbolEditorViewPort* view);
  int32_t CancelToIdleAllViews(TCSymbolEditorViewPort* view);

  // The Line tool by mode: every page waits to draw a line (7) and the
  // document is marked modified.
  int32_t BeginWireMode(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y);
  int32_t BeginWireWhileSelected(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y);
  int32_t BeginWireWhilePlacing(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y);
  int32_t BeginWireWhilePasting(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y);

  // Placement of built-in entry `kind` on the calling view's page.
  int32_t PlaceObjectWhenIdle(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y, int32_t kind,
                              int32_t flag);
  int32_t PlaceObjectWhenSelected(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y,
                                  int32_t kind, int32_t flag);
  int32_t PlaceObjectWhenMoving(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y, int32_t kind,
                                int32_t flag);
  int32_t PlaceObjectWhenSelecting(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y,
                                   int32_t kind, int32_t flag);
  int32_t PlaceObjectWhenPlacing(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y,
                                 int32_t kind, int32_t flag);
  int32_t PlaceObjectWhenPasting(TCSymbolEditorViewPort* view, int32_t page, int32_t x, int32_t y,
                                 int32_t kind, int32_t flag);

  // Cancel operations on the calling view's page; each answers 0.
  int32_t RedrawAndDeselectAll(TCSymbolEditorViewPort* view);
  int32_t DeselectAllToIdle(TCSymbolEditorViewPort* view);
  int32_t CancelToIdle(TCSymbolEditorViewPort* view);
  int32_t CancelPlacement(TCSymbolEditorViewPort* view);
  int32_t CancelPaste(TCSymbolEditorViewPort* view);

  // The symbol-editor clipboard on the calling view's page.
  int32_t CopySelection(TCSymbolEditorViewPort* view);
  int32_t CutSelection(TCSymbolEditorViewPort* view);
  // Kept for Undelete.
  int32_t DeleteSelection(TCSymbolEditorViewPort* view);
  // The clipboard hangs at client (x, y) at the page's zoom: 5.
  int32_t PasteClipboard(TCSymbolEditorViewPort* view, int32_t x, int32_t y);
  int32_t SelectAllObjects(TCSymbolEditorViewPort* view);
  void UndeleteAllViews(TCSymbolEditorViewPort* view);

  // ---- editing at a point (symbol_editor_doc_edit.cpp) ----------------------------------------
  // A double click outside line drawing: a pin's dialog, a label's text box,
  // the page options on empty space.
  void EditObjectAt(TCSymbolEditorViewPort* view, int32_t x, int32_t y, uint32_t flags);
  // Q: the hovered object, else the selection, else the page options.
  void EditAtCursor(TCSymbolEditorViewPort* view);
  void EditLabelAt(TCSchematicManager* page, TCSymbolEditorViewPort* view, const TCHitTestResult& hit);
  // The parent schematic's page options for the symbol page; nothing
  // without a parent.
  void OnPageOptions(TCSymbolEditorViewPort* view, TCSchematicManager* page);
  // "Pin Properties" on the hit pin; OK that changed it rebuilds the pin on
  // every view and marks the document modified.
  void EditPinAt(TCSchematicManager* page, TCSymbolEditorViewPort* view, const TCHitTestResult& hit);
  // "Pins" on a copy of the view's page, copied back on OK.
  void OnPinsSetup(TCSymbolEditorViewPort* view);
  // "Set Pin Id Counter": where the ids of new pins start.
  void OnResetPinNumbering(TCSymbolEditorViewPort* view);
  // Stick-font characters: a clipboard file loaded to hang at the first
  // view's last mouse point, or the clipboard saved as one.
  void OnLoadStickFontToClipboard();
  void OnSaveClipboardAsStickFont();
  // Reads a pin id text as everything that shows or checks ids reads it:
  // the engineering value truncated toward zero ("1k" is 1000); -1 for a
  // text that does not start with a number.
  static int32_t ReadPinId(const std::string& text);

  // ---- as a document of the schematic's windows list ---------------------------------------
  void CloseAssociatedDocument() override { OnCloseDocument(); }
  // The first view's frame.
  std::optional<vel::WindowPlacement> GetFramePlacement() const override;
  void SetFramePlacement(const vel::WindowPlacement& placement) override;
  bool ActivateFrame() override;
  // Saves as Ctrl+S does.
  bool SaveToFile() override;
  bool HasUnsavedEdits() const override { return modified_; }
  void DiscardEdits() override { SetModifiedFlag(false); }
  // The window is about to close: a modified symbol is offered for saving
  // (Yes saves, No drops, Cancel keeps the window). False keeps it open.
  bool CanClose();

 private:
  void ZoomBy(TCSymbolEditorViewPort* view, float factor);
  using PageHandler = int32_t (TCSchematicManager::*)(uint32_t, int32_t, int32_t);
  using PlaceHandler = int32_t (TCSchematicManager::*)(int32_t, int32_t, int, int32_t,
                                                       const TCSchematicObjectData*);
  using ToolHandler = int32_t (TCSchematicManager::*)();
  int32_t RouteOnOwnPage(TCSymbolEditorViewPort* view, PageHandler handler, uint32_t flags, int32_t x,
                         int32_t y);
  int32_t RouteOnAllPages(TCSymbolEditorViewPort* view, int32_t page, PageHandler handler, uint32_t flags,
                          int32_t x, int32_t y);
  int32_t RunOnAllPages(TCSymbolEditorViewPort* view, ToolHandler handler);
  int32_t LineTool(TCSymbolEditorViewPort* view, int32_t page, ToolHandler handler, bool onlyPageNumber);
  int32_t Place(TCSymbolEditorViewPort* view, PlaceHandler handler, int32_t x, int32_t y, int32_t kind,
                int32_t flag);
  int32_t CancelOnOwnPage(TCSymbolEditorViewPort* view, ToolHandler handler, bool redrawFirst);
  // The clipboard pasted onto `page` at client point (x, y) at its zoom.
  bool PasteOnto(TCSchematicManager& page, int32_t x, int32_t y);
  void MarkModified(TCSymbolEditorViewPort* view);
  bool IsOwnView(const TCSymbolEditorViewPort* view) const;
  void ApplyPlacementOfLaterView(TCSymbolEditorViewPort& view, const vel::WindowPlacement& placement);

  std::vector<TCSymbolEditorViewPort*> views_;  // not owned
  std::string path_;
  std::string title_;
  bool modified_ = false;
  bool restoreView_ = true;
  TCWeakLink<TCVelmoranthDoc> parent_;
  std::string stickFontPath_;
  TCComponentDataBaseData selection_;
};

// The program-wide clipboard of every symbol editor document; its page is a
// symbol page. Made on first use, which start-up makes early.
TCVelmoranthClipboard& GetSymbolEditorClipboard();

// Where a path the document takes is offered to the recent-file list; the
// application installs it. Returns the previous one.
using SymbolEditorRecentFileHook = std::function<void(const std::string& path)>;
SymbolEditorRecentFileHook SetSymbolEditorRecentFileHook(SymbolEditorRecentFileHook hook);
