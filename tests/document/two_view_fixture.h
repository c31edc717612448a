#pragma once
// A headless document with two views of its first page at different zooms
// (A at 0.5, B at 1.0, both unscrolled) and a third view of a second page
// left waiting for a wire (mode 7), which no routing of the first page
// may touch.

#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"
#include "tests/schematic/image_object_test_support.h"

namespace vel::testing {

// A drawing surface lent to a page for as long as this lives, as a window
// lends one; wires need one.
class LentCanvas final : public SchematicPageCanvas {
 public:
  explicit LentCanvas(TCSchematicManager* page) : page_(page) { page_->SetPageCanvas(this); }
  ~LentCanvas() override { page_->SetPageCanvas(nullptr); }
  LentCanvas(const LentCanvas&) = delete;
  LentCanvas& operator=(const LentCanvas&) = delete;
  DrawContext* BeginDrawing() override { return &surface_; }
  void EndDrawing(DrawContext*) override {}
  Rect GetClipBox() const override { return {0, 0, 800, 600}; }
  Point GetViewportOrigin() const override { return {0, 0}; }

 private:
  TCSchematicManager* page_;
  RecordingDrawContext surface_;
};

// `view` shows its page through `standIn` (at the same page, zoom and
// origin) for as long as this lives.
class ScopedStandInManager {
 public:
  ScopedStandInManager(HeadlessView* view, TCSchematicManager& standIn)
      : view_(view), own_(view->GetManager()) {
    standIn.SetPageNumber(own_->GetPageNumber());
    standIn.SetZoom(own_->GetZoom());
    standIn.SetViewportOrigin(own_->GetViewportOrigin());
    standIn.SetView(view);
    view->SetManager(&standIn);
  }
  ~ScopedStandInManager() { view_->SetManager(own_); }
  ScopedStandInManager(const ScopedStandInManager&) = delete;
  ScopedStandInManager& operator=(const ScopedStandInManager&) = delete;

 private:
  HeadlessView* view_;
  TCSchematicManager* own_;
};

class TwoViewDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    a = FirstView(doc);
    b = AsHeadless(doc->OpenPageInNewView(a));
    other = AsHeadless(doc->OnNewPage(a));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(other, nullptr);
    // Each view draws through its own manager.
    for (HeadlessView* v : {a, b, other}) v->GetManager()->SetView(v);
    Zoom(a, 0.5f, {0, 0});
    Zoom(b, 1.0f, {0, 0});
    other->SetMode(7);
  }
  static void Zoom(HeadlessView* view, float zoom, Point origin) {
    view->GetManager()->SetZoom(zoom);
    view->GetManager()->SetViewportOrigin(origin);
  }
  // Both views of the first page in `mode`.
  void SetPageMode(int32_t mode) {
    a->SetMode(mode);
    b->SetMode(mode);
  }
  void SetRepeatPasting(bool on) {
    GraphicSettings settings = GetGraphicSettings();
    settings.draw.repeatPasting = on ? 1 : 0;
    SetGraphicSettings(settings);
  }
  // A resistor placed on view b's page at (200, 120), the pointer then
  // walked over it until the page marks it hovered (as a menu key leaves
  // it); `index` receives its place in the page's list.
  void PlaceHoveredResistor(size_t* index) {
    using Event = TCVelmoranthDoc::MouseEvent;
    ASSERT_EQ(doc->PlaceObject(b, Page(), 200, 120, kResistorEntry, 0), 4);
    doc->RouteMouseEvent(b, Event::kDown, Page(), TCSchematicManager::kLeftButton, 200, 120);
    doc->RouteCancel(b);
    *index = CountB() - 1;
    TCSchematicManager& page = *b->GetManager();
    const TCSchematicObject& placed = page.GetObjectAt(*index);
    const Point at = placed.GetScreenPosition();
    const Point origin = page.GetViewportOrigin();
    for (int dx = 0; dx < 2 * placed.halfSize.cx && page.GetHoveredObject() == nullptr; dx += 2) {
      for (int dy = -4; dy < 2 * placed.halfSize.cy + 4 && page.GetHoveredObject() == nullptr; dy += 2) {
        doc->RouteMouseEvent(b, Event::kMove, Page(), 0, at.x + dx + origin.x, at.y + dy + origin.y);
      }
    }
    ASSERT_EQ(page.GetHoveredObject(), &placed) << "the placed part is hovered";
  }
  size_t CountA() const { return a->GetManager()->GetObjectCount(); }
  size_t CountB() const { return b->GetManager()->GetObjectCount(); }
  int32_t Page() const { return a->GetPageId(); }

  ScopedGraphicSettings graphicSettings;
  TCVelmoranthDoc* doc = nullptr;
  HeadlessView* a = nullptr;
  HeadlessView* b = nullptr;
  HeadlessView* other = nullptr;
};

}  // namespace vel::testing
