// Text and bitmap pictures of image objects: making them, painting them
// through their masks, moving and dragging them, and the areas they leave.

#include <algorithm>
#include <deque>

#include "foundation/font.h"
#include "foundation/font_settings.h"
#include "schematic/records/bitmap_resources.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/page_repainter.h"
#include "schematic/records/point_helpers.h"

namespace {

// The two object-sized scratch pictures that every drawing shares (the
// user-interface thread is the only one that draws).
struct ScratchPictures {
  vel::Bitmap a;
  vel::Bitmap b;
};

ScratchPictures& Scratch() {
  static ScratchPictures scratch;
  return scratch;
}

bool EnsureSize(vel::Bitmap& bitmap, int32_t w, int32_t h) {
  if (!bitmap.IsNull() && bitmap.Width() >= w && bitmap.Height() >= h) return true;
  return bitmap.Create(w, h);
}

uint16_t ToImageSide(int64_t value) { return uint16_t(std::clamp<int64_t>(value, 0, 0xFFFF)); }

vel::Size HalfOf(uint16_t w, uint16_t h) { return {w >> 1, h >> 1}; }

constexpr vel::Color kBlack{0x000000};

// A plain picture of the page colour, as an object without a background
// of its own would make for one erase: a drag erases hundreds of labels at
// every mouse move, and they share a few sizes. Empty when the size
// cannot be made.
constexpr int64_t kLargestSharedPlainPixels = int64_t(1) << 18;

const vel::Bitmap& SharedPlainPicture(int32_t w, int32_t h) {
  struct Plain {
    int32_t w, h;
    vel::Bitmap bitmap;
  };
  static std::deque<Plain> kept;  // a deque: references stay good as it grows
  static vel::Color colour;
  static const vel::Bitmap none;
  const vel::Color page = vel::GetGraphicSettings().colors.pageBackground;
  if (page != colour || kept.size() > 64) {
    kept.clear();
    colour = page;
  }
  for (const Plain& plain : kept) {
    if (plain.w == w && plain.h == h) return plain.bitmap;
  }
  // Beyond a label of a large font such a picture is not worth keeping:
  // the caller erases with a plain fill instead.
  if (int64_t(w) * h > kLargestSharedPlainPixels) return none;
  Plain made{w, h, {}};
  if (!made.bitmap.Create(w, h)) return none;
  vel::PatBlt(made.bitmap, made.bitmap.Bounds(), page, vel::RasterOp::PatCopy);
  kept.push_back(std::move(made));
  return kept.back().bitmap;
}

}  // namespace

// ---- fonts -----------------------------------------------------------------

vel::LogFont TCGraphicBitMapVectorObject::TextFont() const {
  size_t slot = vel::FontSlot::ComponentLabels;
  switch (drawingType) {
    case kComponentLabel:
      slot = objectKind == kConnectionDotLabel ? vel::FontSlot::ConnectionDots
                                               : vel::FontSlot::ComponentLabels;
      break;
    case kPin:
    case kPinLabel:
      slot = vel::FontSlot::PinLabels;
      break;
    case kFreeText:
      slot = textFontChoice >= 0 && textFontChoice <= 2 ? vel::FontSlot::GraphTitles
                                                        : vel::FontSlot::AddedText;
      break;
    case kGraph:
      slot = vel::FontSlot::Graphs;
      break;
    default:
      break;
  }
  return ScaledLogFont(vel::GetFontSettings().fonts[slot], zoom);
}

TCTextPictureCache::Key TCGraphicBitMapVectorObject::TextPictureKey(vel::Color colour) const {
  return {vel::ScreenContext(), TextFont(), text, colour, SquareSize()};
}

float TCGraphicBitMapVectorObject::SquareSize() const {
  if (objectKind != kConnectionDotLabel) return 0.0f;
  return float(vel::GetGraphicSettings().draw.connectionDotSize) * zoom;
}

// ---- making pictures -------------------------------------------------------

bool TCGraphicBitMapVectorObject::CreateText(vel::DrawContext* context,
                                             const std::string& imageText, float imageZoom,
                                             vel::Color normal, vel::Color selectedColour,
                                             vel::Color highlight) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (context == nullptr || imageText.empty()) return false;
  BeginTextPicture(imageText, imageZoom, normal, selectedColour, highlight);
  context->Save();
  const bool fontMade = context->SelectFont(TextFont());
  // A connection dot is a square of the dot size: its text is not measured.
  const vel::Size extent =
      fontMade && objectKind != kConnectionDotLabel ? context->GetTextExtent(text) : vel::Size();
  context->Restore();
  if (!fontMade) return false;
  return FinishTextPicture(extent);
}

bool TCGraphicBitMapVectorObject::CreateDotPicture(
    const std::function<bool(const vel::LogFont&)>& fontSelects, const std::string& imageText,
    float imageZoom, vel::Color normal, vel::Color selectedColour, vel::Color highlight) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (objectKind != kConnectionDotLabel || imageText.empty()) return false;
  BeginTextPicture(imageText, imageZoom, normal, selectedColour, highlight);
  // Asked only now: the font follows the zoom and drawing type just set.
  return fontSelects(TextFont()) && FinishTextPicture(vel::Size());
}

void TCGraphicBitMapVectorObject::BeginTextPicture(const std::string& imageText, float imageZoom,
                                                   vel::Color normal, vel::Color selectedColour,
                                                   vel::Color highlight) {
  zoom = imageZoom;
  normalColor = normal;
  currentColor = normal;
  highlightColor = highlight;
  selectedColor = selectedColour;
  imageKind = kTextImage;
  text = imageText;
  if (drawingType == kNoDrawing) drawingType = kComponentLabel;
  imageReady = 0;
  textImage = 1;
}

bool TCGraphicBitMapVectorObject::FinishTextPicture(vel::Size extent) {
  if (objectKind == kConnectionDotLabel) {
    width = height = ToImageSide(TruncateToInt(SquareSize()));
  } else {
    width = ToImageSide(extent.cx);
    height = ToImageSide(extent.cy);
  }
  halfSize = HalfOf(width, height);
  // A picture is made again at every drawing; one beyond any real text at
  // any real zoom (a damaged file's zoom or text) is refused outright.
  if (int64_t(width) * int64_t(height) > kMaxPicturePixels) {
    width = height = 0;
    halfSize = vel::Size();
    return false;
  }

  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  if (draw.hideLabelsOnMove == 0 || drawingType == kFreeText) {
    // A background of the object's size: never read from a surface, it is
    // the plain page colour that a drag leaves behind.
    DeletePictures(false, false, true);
    if (!KeepPlainBackground()) return false;
  }
  currentImage = ImageChoice::kImage;
  imageReady = 1;
  return true;
}

bool TCGraphicBitMapVectorObject::LoadBitmap(int32_t imageId, int32_t maskId, int32_t selectedId,
                                             int32_t highlightId) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (imageId == 0 || maskId == 0 || selectedId == 0) return false;
  auto fail = [this] {
    DeletePictures(true, true, true);
    return false;
  };
  const vel::BitmapResources* resources = vel::GetBitmapResources();
  Pictures& pictures = Pics();
  if (resources == nullptr || !resources->Load(imageId, pictures.image.bitmap)) return fail();
  imageKind = kBitmapResource;
  if (!resources->Load(maskId, pictures.mask.bitmap) ||
      !resources->Load(selectedId, pictures.selectedImage.bitmap) ||
      !resources->Load(highlightId != 0 ? highlightId : selectedId, pictures.highlightImage.bitmap)) {
    return fail();
  }
  width = ToImageSide(pictures.image.bitmap.Width());
  height = ToImageSide(pictures.image.bitmap.Height());
  pictures.background.DeleteObject();
  if (!MakePlainBackground()) return fail();
  halfSize = HalfOf(width, height);
  currentImage = ImageChoice::kImage;
  imageReady = 1;
  return true;
}

bool TCGraphicBitMapVectorObject::CopyImage(const TCGraphicBitMapVectorObject& source) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  imageReady = 0;
  const uint8_t type = source.drawingType;
  if (type == kComponentLabel || type == kPinLabel || type == kFreeText) {
    return CreateText(vel::ScreenContext(), source.text, source.zoom, source.normalColor,
                      source.selectedColor, source.highlightColor);
  }
  width = source.width;
  height = source.height;
  auto fail = [this] {
    DeletePictures(true, true, true);
    FreeScratch();
    return false;
  };
  Pictures& pictures = Pics();
  pictures.background.DeleteObject();
  if (!pictures.image.bitmap.Create(width, height) || !pictures.mask.bitmap.Create(width, height) ||
      !MakePlainBackground() || !Scratch().a.Create(width, height) ||
      !Scratch().b.Create(width, height) || !pictures.selectedImage.bitmap.Create(width, height) ||
      !pictures.highlightImage.bitmap.Create(width, height)) {
    return fail();
  }
  CalcRect(0, 0);
  auto copy = [this](TCTextBitmap& to, const TCTextBitmap& from) {
    if (!from.IsNull()) {
      vel::BitBlt(to.bitmap, 0, 0, width, height, from.bitmap, 0, 0, vel::RasterOp::SrcCopy);
    }
  };
  copy(pictures.image, source.Image());
  copy(pictures.mask, source.Mask());
  copy(pictures.selectedImage, source.SelectedImage());
  copy(pictures.highlightImage, source.HighlightImage());
  FreeScratch();
  imageReady = 1;
  return true;
}

bool TCGraphicBitMapVectorObject::RenderImages() {
  currentColor = selected != 0 ? selectedColor : normalColor;
  if (highlighted != 0) currentColor = highlightColor;
  if (imageKind == kTextImage) {
    const TCTextPictureCache::Key key = TextPictureKey(currentColor);
    Pictures& pictures = Pics();
    if (const TCTextBitmap* kept = textPictures_.Picture(key)) {
      pictures.image = *kept;
      pictures.mask = *textPictures_.Mask(key);
    } else {
      vel::DrawContext* screen = vel::ScreenContext();
      if (!pictures.mask.CreateInvertedFromText(screen, key.font, text, key.square) ||
          !pictures.image.CreateFromText(screen, key.font, text, currentColor, key.square)) {
        textPictures_.Forget();
        FreeScratch();
        return false;
      }
      textPictures_.Keep(key, pictures.image, pictures.mask);
    }
    currentImage = ImageChoice::kImage;
  }
  if (!Scratch().b.Create(width, height) || !Scratch().a.Create(width, height)) {
    FreeScratch();
    return false;
  }
  return true;
}

void TCGraphicBitMapVectorObject::FreeScratch() {
  // The shared work pictures keep their memory: every drawing writes them
  // whole before reading them, and a repaint draws hundreds of labels of
  // about one size, each of which would otherwise ask for it again.
  if (imageKind == kTextImage) DeletePictures(true, false, false);
}

const TCGraphicBitMapVectorObject::Pictures& TCGraphicBitMapVectorObject::PicturesOrNone() const {
  static const Pictures none;
  const Pictures* pictures = pictures_.Get();
  return pictures != nullptr ? *pictures : none;
}

void TCGraphicBitMapVectorObject::DeletePictures(bool imageAndMask, bool looks, bool background) {
  Pictures* pictures = pictures_.Get();
  if (pictures == nullptr) return;
  if (imageAndMask) {
    pictures->image.DeleteObject();
    pictures->mask.DeleteObject();
  }
  if (looks) {
    pictures->selectedImage.DeleteObject();
    pictures->highlightImage.DeleteObject();
  }
  if (background) pictures->background.DeleteObject();
  pictures_.DropIfEmpty();
}

bool TCGraphicBitMapVectorObject::MakePlainBackground() {
  if (!Background().IsNull()) return false;
  TCBudgetedPicture& background = Pics().background;
  if (!background.bitmap.Create(width, height)) return false;
  vel::PatBlt(background.bitmap, background.bitmap.Bounds(),
              vel::GetGraphicSettings().colors.pageBackground, vel::RasterOp::PatCopy);
  background.width = width;
  background.height = height;
  return true;
}

void TCGraphicBitMapVectorObject::FollowPictureBudget() {
  textPictures_.FollowBudgetAtWork();
  // Only a text's background is counted: a bitmap's is part of its look.
  if (backgroundAllowance_.Pixels() == 0) return;
  if (!backgroundAllowance_.FollowBudgetAtWork()) DeletePictures(false, false, true);
}

void TCGraphicBitMapVectorObject::ForgetKeptPictures() {
  textPictures_.Forget();
  if (backgroundAllowance_.Pixels() == 0) return;
  backgroundAllowance_.Release();
  DeletePictures(false, false, true);
}

bool TCGraphicBitMapVectorObject::KeepPlainBackground() {
  FollowPictureBudget();
  const int64_t pixels = int64_t(width) * height;
  const TCBudgetedPicture& background = Background();
  if (!background.IsNull() && background.width == width && background.height == height &&
      backgroundAllowance_.Pixels() == pixels) {
    return true;
  }
  DeletePictures(false, false, true);
  if (!backgroundAllowance_.Take(pixels)) return true;  // past the budget: erased with a plain fill
  if (MakePlainBackground()) return true;
  backgroundAllowance_.Release();
  return false;
}

void TCGraphicBitMapVectorObject::FreeImages() {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (imageReady == 0 || IsVectorDrawing()) return;
  textPictures_.Forget();
  backgroundAllowance_.Release();
  DeletePictures(true, false, true);
  Scratch().a.Clear();
  Scratch().b.Clear();
  imageReady = 0;
}

const vel::Bitmap& TCGraphicBitMapVectorObject::CurrentPicture() const {
  const Pictures& pictures = PicturesOrNone();
  if (currentImage == ImageChoice::kSelectedImage && !pictures.selectedImage.IsNull()) {
    return pictures.selectedImage.bitmap;
  }
  if (currentImage == ImageChoice::kHighlightImage && !pictures.highlightImage.IsNull()) {
    return pictures.highlightImage.bitmap;
  }
  return pictures.image.bitmap;
}

// ---- painting --------------------------------------------------------------

bool TCGraphicBitMapVectorObject::PaintThroughMask(vel::DrawContext& context, int32_t x,
                                                   int32_t y, const vel::Bitmap& picture,
                                                   const vel::Bitmap& inkMask) {
  const int32_t w = std::min({int32_t(width), picture.Width(), inkMask.Width()});
  const int32_t h = std::min({int32_t(height), picture.Height(), inkMask.Height()});
  if (w <= 0 || h <= 0) return false;
  ScratchPictures& scratch = Scratch();
  if (!EnsureSize(scratch.a, w, h) || !EnsureSize(scratch.b, w, h)) return false;
  // a = the ink in its colour on black, b = black ink on white: AND with b
  // clears the ink's pixels, OR with a fills them; the rest stays as it is.
  vel::BitBlt(scratch.a, 0, 0, w, h, picture, 0, 0, vel::RasterOp::SrcCopy);
  vel::BitBlt(scratch.a, 0, 0, w, h, inkMask, 0, 0, vel::RasterOp::SrcAnd);
  vel::BitBlt(scratch.b, 0, 0, w, h, inkMask, 0, 0, vel::RasterOp::NotSrcCopy);
  context.BitBlt(x, y, w, h, scratch.b, 0, 0, vel::RasterOp::SrcAnd);
  context.BitBlt(x, y, w, h, scratch.a, 0, 0, vel::RasterOp::SrcPaint);
  return true;
}

bool TCGraphicBitMapVectorObject::PaintPictureAt(vel::DrawContext* context, int32_t x, int32_t y) {
  if (context == nullptr) return true;  // nothing to paint on: the geometry is all
  if (imageKind == kTextImage) {
    FollowPictureBudget();
    // A kept text picture paints as it is: copying it into the object's
    // own picture only for that to be freed again costs two allocations a
    // label, the bulk of a repaint's time on a large page.
    currentColor = selected != 0 ? selectedColor : normalColor;
    if (highlighted != 0) currentColor = highlightColor;
    const TCTextPictureCache::Key key = TextPictureKey(currentColor);
    const TCTextBitmap* kept = textPictures_.Picture(key);
    const TCTextBitmap* keptMask = textPictures_.Mask(key);
    if (kept != nullptr && keptMask != nullptr) {
      currentImage = ImageChoice::kImage;
      DeletePictures(true, false, false);
      return PaintThroughMask(*context, x, y, kept->bitmap, keptMask->bitmap);
    }
  }
  if (!RenderImages()) return false;
  // Copies: a repaint reached from here may draw this object and free them.
  const vel::Bitmap picture = CurrentPicture();
  const vel::Bitmap inkMask = Mask().bitmap;
  const bool painted = PaintThroughMask(*context, x, y, picture, inkMask);
  FreeScratch();
  return painted;
}

void TCGraphicBitMapVectorObject::RepaintArea(vel::DrawContext& context, const vel::Rect& area,
                                              const vel::Bitmap* plain) {
  if (area.IsRectEmpty()) return;
  if (vel::PageRepainter* repainter = vel::GetPageRepainter()) {
    repainter->RepaintRect(context, area);
    return;
  }
  if (plain != nullptr && plain->Width() >= area.Width() && plain->Height() >= area.Height()) {
    context.BitBlt(area.left, area.top, area.Width(), area.Height(), *plain, 0, 0,
                   vel::RasterOp::SrcCopy);
    return;
  }
  context.FillSolidRect(area, vel::GetGraphicSettings().colors.pageBackground);
}

vel::Rect TCGraphicBitMapVectorObject::PaintedRect() const {
  if (!IsVectorDrawing()) {
    return vel::Rect(screenPosition.x, screenPosition.y,
                     vel::SaturateToInt32(int64_t(screenPosition.x) + width),
                     vel::SaturateToInt32(int64_t(screenPosition.y) + height));
  }
  bool any = false;
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  for (const TCLineData& line : vectorLines) {
    for (const TCDrawLineData& point : line.points) {
      if (!any) {
        left = right = point.x;
        top = bottom = point.y;
        any = true;
        continue;
      }
      left = std::min<int64_t>(left, point.x);
      right = std::max<int64_t>(right, point.x);
      top = std::min<int64_t>(top, point.y);
      bottom = std::max<int64_t>(bottom, point.y);
    }
  }
  if (!any) return {};
  return vel::Rect(vel::SaturateToInt32(left), vel::SaturateToInt32(top), vel::SaturateToInt32(right + 1),
                   vel::SaturateToInt32(bottom + 1));
}

bool TCGraphicBitMapVectorObject::Erase(vel::DrawContext* context) {
  if (context == nullptr || imageReady == 0) return false;
  if (IsVectorDrawing()) {
    RepaintArea(*context, PaintedRect(), nullptr);
    return true;
  }
  if (Background().IsNull()) {
    RepaintArea(*context, PaintedRect(), &SharedPlainPicture(width, height));
    return true;
  }
  // A copy: a repaint reached from here may draw this object and free its pictures.
  const vel::Bitmap plain = Background().bitmap;
  RepaintArea(*context, PaintedRect(), &plain);
  return true;
}

bool TCGraphicBitMapVectorObject::Draw(vel::DrawContext* context) {
  if (imageReady == 0 || context == nullptr) return false;
  if (IsVectorDrawing()) return RepaintVectorLines(context);
  return PaintPictureAt(context, screenPosition.x, screenPosition.y);
}

bool TCGraphicBitMapVectorObject::DrawAt(vel::DrawContext* context, int32_t x, int32_t y) {
  if (context == nullptr) return false;
  if (IsVectorDrawing()) return DrawVectorLines(context, x, y, false);
  if (imageReady == 0) return false;
  return PaintPictureAt(context, x, y);
}

bool TCGraphicBitMapVectorObject::DrawText(vel::DrawContext* context, int32_t x, int32_t y) {
  if (context == nullptr) return false;
  if (IsVectorDrawing()) return PaintVectorAt(context, x, y);
  context->Save();
  if (!context->SelectFont(TextFont())) {
    context->Restore();
    return false;
  }
  const bool blackAndWhite = vel::GetGraphicSettings().colors.blackWhitePrinting != 0;
  if (objectKind == kConnectionDotLabel) {
    const int64_t side = TruncateToInt(SquareSize());
    context->SetBrush(vel::Brush::Solid(kBlack));
    context->Rectangle(vel::Rect(x, y, vel::SaturateToInt32(x + side), vel::SaturateToInt32(y + side)));
  } else {
    context->SetTextColor(blackAndWhite ? kBlack : currentColor);
    context->TextOut(x, y, text);
  }
  context->Restore();
  return true;
}

// ---- moves -----------------------------------------------------------------

bool TCGraphicBitMapVectorObject::MoveTo(vel::DrawContext* context, int32_t x, int32_t y,
                                         float newZoom, bool draw) {
  // Every repaint draws an object where it already is: its page position
  // stays exactly as stored. Taking it back from the screen point (rounded,
  // then snapped to the grid) would shift parts off their wires' ends, and
  // each reopen and save would move them again.
  const bool inPlace = vel::Point(x, y) == screenPosition && newZoom == zoom;
  if (!inPlace) {
    logicalPosition = vel::Point(vel::TruncToInt32(double(float(x) / newZoom)),
                                 vel::TruncToInt32(double(float(y) / newZoom)));
    const int32_t grid = GridSize();
    if (SnapEnabled() && grid != 0) {
      SnapToGrid(logicalPosition, logicalPosition.x, logicalPosition.y, grid);
    }
  }
  if (IsVectorDrawing()) {
    const bool moved = MoveVector(context, x, y, draw);
    // Read once the line has moved: its end before the move would be
    // stored one step behind, and a wire dropped after following the
    // pointer would come back slanted, off its pins.
    if (!inPlace) {
      logicalEndPoint = vel::Point(vel::TruncToInt32(double(float(lineEnd.x) / newZoom)),
                                   vel::TruncToInt32(double(float(lineEnd.y) / newZoom)));
    }
    return moved;
  }
  screenPosition = vel::Point(x, y);
  if (!draw) return true;
  if (imageReady == 0) return false;
  CalcRect(x, y);
  return PaintPictureAt(context, x, y);
}

bool TCGraphicBitMapVectorObject::DragTo(vel::DrawContext* context, int32_t x, int32_t y,
                                         float newZoom, bool draw) {
  if (IsVectorDrawing()) {
    // The points leave their old place whether or not they are drawn anew.
    const bool shown = imageReady != 0;
    const vel::Rect left = PaintedRect();
    const bool moved = MoveTo(context, x, y, newZoom, false);
    if (shown && context != nullptr) RepaintArea(*context, left, nullptr);
    if (!moved || !draw) return moved;
    PaintShownPoints(context, false);
    return true;
  }
  if (!draw) {
    screenPosition = vel::Point(x, y);
    return true;
  }
  if (imageReady == 0) return false;
  if (context != nullptr) {
    if (!RenderImages()) return false;
    FreeScratch();
  }
  const vel::Rect left = PaintedRect();
  screenPosition = vel::Point(x, y);
  CalcRect(x, y);
  if (context == nullptr) return true;
  if (imageKind == kTextImage) KeepPlainBackground();
  else MakePlainBackground();
  // A copy, as in the erase.
  const vel::Bitmap plain = Background().bitmap;
  RepaintArea(*context, left, &plain);
  return PaintPictureAt(context, x, y);
}

// ---- the exact hit test ------------------------------------------------------

bool TCGraphicBitMapVectorObject::MaskHasInkAt(int32_t x, int32_t y) const {
  // A pixel the mask does not have reads as "not done", which is not black.
  if (!Mask().IsNull()) return Mask().bitmap.GetPixel(x, y) != kBlack;
  if (imageKind != kTextImage) return true;
  // A text object keeps no mask between drawings: the one kept from its
  // last rendering, when that still fits, else one made for the test.
  if (const TCTextBitmap* kept = textPictures_.MaskIgnoringColour(TextPictureKey(currentColor))) {
    return kept->bitmap.GetPixel(x, y) != kBlack;
  }
  TCTextBitmap rendered;
  if (!rendered.CreateInvertedFromText(vel::ScreenContext(), TextFont(), text, SquareSize())) {
    return true;
  }
  return rendered.bitmap.GetPixel(x, y) != kBlack;
}
