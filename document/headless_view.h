#pragma once
// A schematic view without a window, and the schematic template that makes
// such views and documents: for tests and for tools that open, edit and
// save schematics without a display. The template owns its documents and
// their views.

#include <memory>
#include <string>
#include <vector>

#include "document/document_owning_template.h"
#include "document/velmoranth_view_port.h"
#include "document/view_input_rules.h"

class HeadlessSchematicTemplate;

class HeadlessView final : public TCVelmoranthViewPort {
 public:
  // A base scroll extent like that of a view on a common screen.
  static constexpr vel::Size kBaseScrollSize{2048, 1536};

  HeadlessView(HeadlessSchematicTemplate& owner, TCVelmoranthDoc& doc);

  bool HasWindow() const override { return true; }
  TCVelmoranthDoc* GetDocument() const override { return doc_; }
  int32_t GetPageId() const override { return pageId_; }
  void SetPageId(int32_t page) override { pageId_ = page; }
  int32_t GetMode() const override { return mode_; }
  void SetMode(int32_t mode) override { mode_ = mode; }
  TCSchematicManager* GetManager() const override { return manager_; }
  void SetManager(TCSchematicManager* manager) override;
  vel::Size GetScrollSizes() const override { return scrollSizes_; }
  void SetZoomedScrollSizes(float zoom) override;
  vel::Point GetScrollPosition() const override { return scrollPosition_; }
  void ScrollToPosition(vel::Point position) override { scrollPosition_ = position; }
  vel::Size GetClientSize() const override { return clientSize_; }
  int32_t GetPlotType() const override { return plotType_; }
  void SetPlotType(int32_t plotType) override { plotType_ = plotType; }
  vel::WindowPlacement GetFramePlacement() const override { return placement_; }
  void SetFramePlacement(const vel::WindowPlacement& placement) override { placement_ = placement; }
  std::string GetFrameTitle() const override { return frameTitle_; }
  void SetFrameTitle(const std::string& title) override { frameTitle_ = title; }
  void ShowView() override { ++showCount_; }
  void ActivateFrame() override { ++activateCount_; }
  void CloseFrame() override;

  // ---- input, handed to the same dispatch as the window's view's --------------
  void OnMouseMove(const vel::MouseKeys& keys, vel::Point point);
  void OnLeftButtonDown(const vel::MouseKeys& keys, vel::Point point);
  void OnLeftButtonUp(const vel::MouseKeys& keys, vel::Point point);
  void OnLeftButtonDoubleClick(const vel::MouseKeys& keys, vel::Point point);
  // The wire command at the last mouse point. (Esc is
  // TCVelmoranthViewPort::OnEscape.)
  void OnWire();
  vel::Point GetLastPoint() const { return lastPoint_; }
  vel::Point GetButtonDownPoint() const { return buttonDownPoint_; }
  void SetCursor(Cursor cursor) override { cursor_ = cursor; }
  Cursor GetCursor() const { return cursor_; }

  void SetClientSize(vel::Size size) { clientSize_ = size; }
  // A drawing surface (not owned) the view lends every page it shows from
  // now on, as a window lends its own; without one the view's pages keep
  // whatever surface they were given.
  void LendPageCanvas(vel::SchematicPageCanvas* canvas);
  int ShowCount() const { return showCount_; }
  int ActivateCount() const { return activateCount_; }

 private:
  HeadlessSchematicTemplate& owner_;
  TCVelmoranthDoc* doc_;
  int32_t pageId_ = 0;
  int32_t mode_ = 0;
  TCSchematicManager* manager_ = nullptr;
  vel::SchematicPageCanvas* canvas_ = nullptr;
  vel::Size scrollSizes_ = kBaseScrollSize;
  vel::Point scrollPosition_;
  vel::Size clientSize_{800, 600};
  int32_t plotType_ = 0;
  vel::WindowPlacement placement_;
  std::string frameTitle_;
  vel::Point lastPoint_;
  vel::Point buttonDownPoint_;
  Cursor cursor_ = Cursor::kArrow;
  int showCount_ = 0;
  int activateCount_ = 0;
};

class HeadlessSchematicTemplate final : public TCDocumentOwningTemplate {
 public:
  // Registers itself for its lifetime.
  HeadlessSchematicTemplate();
  ~HeadlessSchematicTemplate() override;
  HeadlessSchematicTemplate(const HeadlessSchematicTemplate&) = delete;
  HeadlessSchematicTemplate& operator=(const HeadlessSchematicTemplate&) = delete;

  TCVelmoranthViewPort* CreateDocumentFrame(TCVelmoranthDoc& doc) override;
  // Made frames fail while set, as when the window system refuses one.
  void SetFramesFail(bool fail) { framesFail_ = fail; }
  size_t ViewCount() const { return views_.size(); }
  // Destroys the view (called by its CloseFrame).
  void DestroyView(HeadlessView& view);

 private:
  std::vector<std::unique_ptr<HeadlessView>> views_;
  TCSchematicTemplate* previous_;
  bool framesFail_ = false;
};
