#include "schematic/schematic_clipboard.h"

#include <climits>
#include <cstdint>

#include "foundation/object_file.h"
#include "platform/archive_exception.h"
#include "platform/bitmap.h"
#include "platform/draw_context.h"
#include "platform/ui_services.h"
#include "schematic/page_drawing.h"
#include "schematic/records/zoom_table.h"
#include "schematic/schematic_object.h"

TCVelmoranthClipboard::TCVelmoranthClipboard() : page_(std::make_unique<TCSchematicManager>()) {}

TCVelmoranthClipboard::~TCVelmoranthClipboard() = default;

void TCVelmoranthClipboard::Copy(TCSchematicManager* source) {
  if (!page_ || source == nullptr) return;
  page_->ClearObjects();
  source->CopySelectionTo(page_.get());
}

void TCVelmoranthClipboard::Cut(TCSchematicManager* source) {
  if (!page_ || source == nullptr) return;
  Copy(source);
  source->DeleteSelection(false);
}

bool TCVelmoranthClipboard::CopyToWindowsClipboard(TCSchematicManager* source) {
  if (!page_ || source == nullptr) return false;
  // The whole selection goes, never a hovered object alone; the pointer's
  // mark leaves the screen with the hover, or it would show what the next
  // command no longer acts on.
  source->ClearHoverMark();
  Copy(source);
  vel::BorrowedSurface surface(source->GetPageCanvas());
  vel::Bitmap picture;
  if (!RenderBitmap(surface.Get(), picture)) return false;
  return vel::Ui().PutImageOnClipboard(picture);
}

bool TCVelmoranthClipboard::RenderBitmap(vel::DrawContext* reference, vel::Bitmap& out) const {
  if (!page_ || page_->GetObjectCount() == 0 || reference == nullptr) return false;
  // Drawn from copies, so the held objects keep their selection for the
  // next paste.
  TCSchematicManager drawn;
  drawn.SetZoom(page_->GetZoom());
  if (!page_->CopyObjectsTo(&drawn, std::string())) return false;
  drawn.DeselectAllOnDC(nullptr);
  vel::Rect bounds;
  if (!drawn.GetObjectsBounds(bounds)) return false;
  vel::Bitmap picture;
  if (!picture.Create(bounds.Width(), bounds.Height())) return false;
  std::unique_ptr<vel::DrawContext> memory = reference->CreateBitmapContext(picture);
  if (memory == nullptr) return false;
  const vel::Rect whole{0, 0, bounds.Width(), bounds.Height()};
  drawn.FillBackground(memory.get(), whole);
  if (vel::GetPageDrawSettings().displayGrid != 0) drawn.DrawGrid(memory.get(), whole);
  drawn.DrawObjectsOffset(memory.get(), bounds.left, bounds.top);
  memory.reset();
  out = std::move(picture);
  return true;
}

bool TCVelmoranthClipboard::ApplyFilterValues(
    const std::vector<std::pair<std::string, double>>& filter) {
  if (!page_ || page_->GetObjectCount() == 0) return false;
  return page_->ApplyFilterValues(filter);
}

namespace {

// Held objects are shown at the target view's zoom while pasted, up to the
// largest zoom a view has: a page coordinate beyond this would leave the
// 32-bit range there.
constexpr int32_t kPlaceableReach = int32_t(1) << 29;
static_assert(double(kPlaceableReach) * kLargestViewZoom <= double(INT32_MAX) + 1.0);

// Whether every held object (its place on the page, and a wire's other
// end) lies where a paste can place it at any view's zoom.
bool HeldObjectsPlaceable(const TCSchematicManager& page) {
  const auto within = [](vel::Point p) {
    return p.x > -kPlaceableReach && p.x < kPlaceableReach && p.y > -kPlaceableReach && p.y < kPlaceableReach;
  };
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (!within(object.logicalPosition)) return false;
    if (object.IsWire() && !within(object.logicalEndPoint)) return false;
  }
  return true;
}

}  // namespace

bool TCVelmoranthClipboard::LoadFromFile(const std::string& path) {
  if (!page_) return false;
  // What the user copied is lost only to a file read whole.
  auto fresh = std::make_unique<TCSchematicManager>();
  // What the page record does not carry stays as the held page had it.
  fresh->GetPageData() = page_->GetPageData();
  fresh->SetZoom(page_->GetZoom());
  if (!LoadObjectFromFile(*fresh, path)) return false;
  if (!HeldObjectsPlaceable(*fresh)) {
    throw vel::ArchiveException(vel::ArchiveException::Kind::BadCount,
                                "its parts lie beyond the page's coordinates and cannot be pasted");
  }
  fresh->SetView(page_->GetView());
  page_ = std::move(fresh);
  return true;
}

bool TCVelmoranthClipboard::SaveToFile(const std::string& path) {
  if (!page_) return false;
  return SaveObjectToFile(*page_, path);
}

void TCVelmoranthClipboard::SetZoom(float zoom) {
  if (page_) page_->RescaleObjects(zoom);
}

bool TCVelmoranthClipboard::PasteInto(TCSchematicManager* target, int32_t x, int32_t y,
                                      const std::string& targetPath) {
  if (!page_ || page_->GetObjectCount() == 0) return false;
  // Held objects are pasted as a selection; a load leaves them unselected.
  if (!page_->HasSelection()) page_->SelectAll();
  return page_->PasteIntoPage(target, x, y, targetPath);
}

bool TCVelmoranthClipboard::PasteAtZoom(TCSchematicManager* target, float zoom, int32_t x, int32_t y,
                                        const std::string& targetPath) {
  SetZoom(zoom);
  bool pasted = false;
  try {
    pasted = PasteInto(target, x, y, targetPath);
  } catch (...) {
    SetZoom(1.0f);
    throw;
  }
  SetZoom(1.0f);
  return pasted;
}

std::string TCVelmoranthClipboard::PageTitle() const {
  return page_ ? page_->GetPageData().pageTitle : std::string();
}

std::string TCVelmoranthClipboard::PageInfo() const {
  return page_ ? page_->GetPageData().pageInfo : std::string();
}

void TCVelmoranthClipboard::SetPageTitleAndInfo(std::string_view title, std::string_view info) {
  if (!page_) return;
  TCSchematicPageData& data = page_->GetPageData();
  data.pageTitle = title;
  data.pageInfo = info;
}
