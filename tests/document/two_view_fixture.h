#pragma once
// A headless document with two views of its first page at different zooms
// (A at 0.5, B at 1.0, both unscrolled) and a third view of a second page
// left waiting for a wire (mode 7), which no routing of the first page
// may touch.

#include "schematic/records/graphic_settings.h"
#include "tests/document/document_fixture.h"
#include "tests/schematic/image_object_test_support.h"

namespace vel::testing {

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
