#pragma once
// The drawable object that carries a picture: a vector drawing of lines and
// arcs (component symbols, wires, graphs) or a small bitmap (text images of
// labels, pin labels, free texts and connection dots; bitmap resources).
//
// Pictures are painted, never toggled: where an object leaves an area
// (dragged, a line stretched) that area is repainted through the page's
// repainter (page_repainter.h), and nothing is read back from a surface.
// Every rectangle, position and hit-test answer is computed exactly as if
// the pixels had been saved and restored.
//
// The work is split by job: data, rectangles and hit tests here
// (graphic_bitmap_vector_object.cpp), text and bitmap pictures and their
// painting (image_object_drawing.cpp), line objects (line_object.cpp) and
// vector drawings with graph traces (vector_drawing.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_bitmap.h"
#include "platform/archive.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/log_font.h"
#include "schematic/records/graphic_object.h"
#include "schematic/records/line_data.h"
#include "schematic/records/out_of_line.h"
#include "schematic/records/text_picture_budget.h"
#include "schematic/records/text_picture_cache.h"
#include "schematic/records/wire_info.h"

// Waveform records of the results model; a graph only points at them and
// reads them through vel::GraphTraceSource.
class TCWaveformDataRuns;
class TCOutputWaveformDataHeader;

class TCGraphicBitMapVectorObject : public TCGraphicObject {
  VEL_DECLARE_SERIAL(TCGraphicBitMapVectorObject)
 public:
  // Which of the object's pictures the next drawing uses.
  enum class ImageChoice : uint8_t { kNone, kImage, kSelectedImage, kHighlightImage };

  // Object kinds with their own rectangles.
  static constexpr int16_t kPointingUpPin = 3;
  static constexpr int16_t kPointingDownPin = 4;
  static constexpr int16_t kPointingLeftPin = 5;
  static constexpr int16_t kPointingRightPin = 6;
  static constexpr int16_t kWire = 13;
  static constexpr int16_t kConnectionDotLabel = 666;

  // Line directions of line objects.
  static constexpr int32_t kHorizontal = 5;
  static constexpr int32_t kVertical = 6;
  static constexpr int32_t kBuilding = -1;

  // The most parallel one-pixel lines a line object is built of. The
  // program draws wires one line thick; a count read from a file is held
  // to 1 .. this, so a damaged count cannot rebuild thousands of lines.
  static constexpr int16_t kMaxLineCount = 32;
  // The most pixels a text picture may have (a 2048 x 2048 square): a
  // whole page title at the largest zoom a view offers stays far below.
  static constexpr int64_t kMaxPicturePixels = int64_t(1) << 22;

  TCGraphicBitMapVectorObject();

  // Stores the base object only; pictures, lines and pointers never go to
  // a file. After loading, the colour and picture choice follow the flags,
  // and a line object's line count is held to what it can draw.
  void Serialize(vel::Archive& ar) override;
  // Pictures (derived data, made again from the fields) do not take part.
  friend bool operator==(const TCGraphicBitMapVectorObject&,
                         const TCGraphicBitMapVectorObject&) = default;

  void CalcRect(int32_t x, int32_t y) override;
  // False without a picture, when not hit-testable, or outside the
  // rectangle. A slanted wire is hit near its line. The exact test asks
  // the picture's mask at the point's offset from the screen position: a
  // black (transparent) mask pixel is no hit, a pixel the mask does not
  // have counts as not black.
  bool HitTest(int32_t x, int32_t y, bool exact) override;
  // Paints the object at (x, y) as printing does: a vector drawing's
  // points, a connection dot's black square, or the text in the current
  // colour (black for black-and-white printing). False without a surface
  // or when the font or a pixel cannot be made.
  bool DrawText(vel::DrawContext* context, int32_t x, int32_t y) override;
  // Paints the picture at the screen position. False without a picture,
  // without a surface, or when the picture cannot be made.
  bool Draw(vel::DrawContext* context) override;
  void Select() override;
  void Deselect() override;
  void SetHighlight(bool on) override;

  // Current colour = normal, then selection or highlight re-applied.
  virtual void RestoreColours(vel::Archive& ar);
  // Copies the source's picture: text objects render theirs again, others
  // copy the bitmaps. False (and no picture) when a bitmap cannot be made.
  virtual bool CopyImage(const TCGraphicBitMapVectorObject& source);
  // Makes a vector drawing from copies of the lines, rasterised.
  virtual bool CreateVector(const std::vector<TCLineData>& lines, int32_t imageWidth,
                            int32_t imageHeight, vel::Color normal, vel::Color selectedColour,
                            vel::Color highlight);
  // The same for lines already rasterised: they are taken as they are,
  // neither copied nor walked again.
  bool AdoptVector(std::vector<TCLineData>&& lines, int32_t imageWidth, int32_t imageHeight,
                   vel::Color normal, vel::Color selectedColour, vel::Color highlight);
  // Makes a text picture measured on `context` in the font of the drawing
  // type. False, with nothing changed, without a surface or text.
  virtual bool CreateText(vel::DrawContext* context, const std::string& imageText,
                          float imageZoom, vel::Color normal, vel::Color selectedColour,
                          vel::Color highlight);
  // The picture CreateText makes for a connection dot (a square of the dot
  // size whatever its text), asking `fontSelects` instead of a surface
  // whether the dot's own font selects: a page pass makes thousands of
  // dots in one font and keeps the answer. False, with nothing changed, for
  // another object or no text.
  bool CreateDotPicture(const std::function<bool(const vel::LogFont&)>& fontSelects,
                        const std::string& imageText, float imageZoom, vel::Color normal,
                        vel::Color selectedColour, vel::Color highlight);
  // Loads a picture, its mask and its selected and highlighted looks from
  // the bitmap resources (a highlight id of 0 takes the selected one).
  virtual bool LoadBitmap(int32_t imageId, int32_t maskId, int32_t selectedId,
                          int32_t highlightId);
  // Makes a line object of `lines` parallel one-pixel lines (at most
  // kMaxLineCount) from (x1, y1) to (x2, y2); straight lines run left to
  // right or top to bottom.
  virtual bool CreateLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t lines,
                          vel::Color normal, vel::Color selectedColour, vel::Color highlight,
                          int32_t grab);
  // Stores a straight line at `index` (taken as 16 bits; negative refused)
  // and rasterises it.
  virtual bool SetLineAt(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t index);
  // Rectangle selection: never a graph; with `whole` the object's rectangle
  // must lie inside `rect`, else the two must overlap.
  virtual bool IsInRect(vel::Rect rect, bool whole);
  // Places the object at screen (x, y): the page position is the screen
  // position over the zoom, snapped to the grid when snapping is on; with
  // `draw` the picture is painted there. Without a surface only the
  // geometry changes.
  virtual bool MoveTo(vel::DrawContext* context, int32_t x, int32_t y, float newZoom, bool draw);
  // Drags to screen (x, y): the area the picture leaves is repainted and
  // the picture painted at its new place. A text or bitmap picture keeps
  // its page position; a vector drawing moves as MoveTo moves it.
  virtual bool DragTo(vel::DrawContext* context, int32_t x, int32_t y, float newZoom, bool draw);
  // Paints the picture at (x, y) without moving the object.
  virtual bool DrawAt(vel::DrawContext* context, int32_t x, int32_t y);
  // The geometry summary for the connectivity code: rectangle, ends and
  // direction, a straight wire's rectangle stretched along it, written
  // into the object's own summary (its other fields kept). The reference
  // is valid until the object is assigned.
  virtual TCWireInfo& GetWireInfo();
  // The object's own summary as it stands, without writing it: a new
  // summary's fields until the first GetWireInfo or line rectangle.
  const TCWireInfo& HeldWireInfo() const { return wireInfo_.Get(); }
  // The same geometry read without writing the object; the summary's other
  // fields (links, flags, name, object) as a new summary has them.
  TCWireInfo WireInfoOf() const;
  // The geometry fields of that summary, written into any record that
  // names them alike: the summary itself, or a pass's lighter copy.
  template <typename Geometry>
  void ReadWireGeometry(Geometry& into) const {
    into.rect = WireRect();
    into.firstPoint = lineStart;
    into.secondPoint = lineEnd;
    into.direction = lineDirection;
  }
  // The rectangle alone of that summary.
  vel::Rect WireRect() const;
  // How far, at most, WireRect reaches past the object's own rectangle on
  // any side, for any object of a zoom up to `largestZoom` in size.
  static int32_t LargestWireRectReach(float largestZoom);
  // Interactive line drawing: start a line at (x, y), stretch its end, and
  // end it (optionally held horizontal or vertical) as a line object.
  virtual bool BeginLine(vel::DrawContext* context, int32_t x, int32_t y, vel::Color normal,
                         vel::Color selectedColour, vel::Color highlight, int32_t lines,
                         int32_t grab);
  virtual bool DragLineEnd(vel::DrawContext* context, int32_t x, int32_t y);
  virtual bool EndLine(vel::DrawContext* context, int32_t x, int32_t y, bool orthogonal);
  // DragLineEnd without a surface, then EndLine: the line's end stretched
  // to (x, y) and the line ended there.
  bool StretchAndEndLine(vel::DrawContext* context, int32_t x, int32_t y, bool orthogonal);

  // Copies another object: the base fields, and for a vector drawing its
  // trace links, and its lines with their direction, straight-lines flag
  // and grab distance when its picture is ready; else its picture.
  void CopyFrom(const TCGraphicBitMapVectorObject& other);

  // Grid pitch in page units: the symbol editor's or the page's.
  int32_t GridSize() const;
  // Grab distance in page units: the symbol editor's doubled, or the wire
  // grabbing distance.
  int32_t GrabDistance() const;
  // "Place components on the grid" on and snapping not suspended.
  bool SnapEnabled() const;

  bool IsVectorDrawing() const { return imageKind == kVectorDrawing; }
  // The hit test of a vector drawing: near the line for a slanted wire,
  // inside the rectangle for anything else.
  bool HitTestLine(int32_t x, int32_t y) const;
  // Moves the rasterised points (not the line records) so that the
  // drawing's origin comes to screen (x, y).
  void MoveVectorPoints(int32_t x, int32_t y);
  // Brings a vector drawing's points to its screen position (a rebuilt
  // drawing's points start at its origin) without touching the stored
  // geometry that moving also sets. Lines and wires are left alone.
  void AlignVectorPointsToPosition();
  // The vector branch of MoveTo: false without lines.
  bool MoveVector(vel::DrawContext* context, int32_t x, int32_t y, bool draw);
  // Paints the points at (x, y) plus their offset from the screen
  // position; with `newPointsOnly` only the traces' shown points.
  bool DrawVectorLines(vel::DrawContext* context, int32_t x, int32_t y, bool newPointsOnly);
  // Paints every shown point at its own place.
  bool RepaintVectorLines(vel::DrawContext* context);
  // Paints every point at (x, y) plus its offset from the screen position
  // (printing); false at the first pixel the surface cannot set.
  bool PaintVectorAt(vel::DrawContext* context, int32_t x, int32_t y);
  // Binds a graph to its runs.
  void AttachWaveform(TCWaveformDataRuns* runs, TCOutputWaveformDataHeader* settings,
                      int32_t plot);
  // The runs a graph draws (not owned), its own plot settings (not owned)
  // and the run's plot entry it shows; null, null and 0 until bound.
  TCWaveformDataRuns* WaveformRuns() const { return graph_.Get().runs; }
  TCOutputWaveformDataHeader* PlotSettings() const { return graph_.Get().settings; }
  int32_t PlotIndex() const { return graph_.Get().plotIndex; }
  // The runs alone, as a page hands its run data to the objects it loads.
  void SetWaveformRuns(TCWaveformDataRuns* runs);
  void SetPlotIndex(int32_t plot);
  // Traces drawn for run `group`, and the colour of its trace `line`.
  int32_t TraceLineCount(int32_t group) const;
  vel::Color TraceColour(int32_t group, int32_t line) const;

  // Makes the mask and picture of a text object in its current colour and
  // the scratch pictures; false, with nothing kept, when one cannot be made.
  bool RenderImages();
  // Frees the scratch pictures, and a text object's picture and mask.
  void FreeScratch();
  // Makes an object-sized background in the page background colour when
  // none exists; true when one was made.
  bool MakePlainBackground();
  // A text picture's plain background of the object's present size, held
  // within the budget of kept pictures: one of another size, or taken for
  // another size, is made anew; past the budget none is kept. False only
  // when the picture could not be made (its allowance given back).
  bool KeepPlainBackground();
  // The pictures kept between paintings (a text's picture and mask, its
  // plain background) counted in the budget of the page at work from now
  // on, or let go when they do not fit there: called where a page takes or
  // paints the object.
  void FollowPictureBudget();
  // Lets those pictures go, their share of the budget given back: an object
  // that leaves its page keeps no memory for pictures nobody paints. They
  // are made again when the object is next painted.
  void ForgetKeptPictures();
  // Frees the bitmap pictures of a ready non-vector object.
  void FreeImages();
  // The surface area the picture covers when painted at the screen
  // position: a vector drawing's points, or the picture's rectangle.
  vel::Rect PaintedRect() const;
  // Repaints the area the picture covers (see page_repainter.h).
  bool Erase(vel::DrawContext* context);
  // The font of a text picture by drawing type, scaled by the zoom.
  vel::LogFont TextFont() const;

  uint8_t imageReady = 0;     // the picture exists and may be drawn or hit
  // The lines are straight rasters as CreateLine or BeginLine made them
  // (moved, dragged or scaled since, never replaced): their ends bound them.
  uint8_t straightLines = 0;
  // The pictures: a text object holds its picture and mask only while it
  // draws; a background, when held, is plain page colour. An object
  // without one answers an empty picture.
  const TCTextBitmap& Image() const { return PicturesOrNone().image; }
  // White where the picture has ink, black elsewhere.
  const TCTextBitmap& Mask() const { return PicturesOrNone().mask; }
  const TCBudgetedPicture& Background() const { return PicturesOrNone().background; }  // counted in backgroundAllowance_
  const TCTextBitmap& SelectedImage() const { return PicturesOrNone().selectedImage; }
  const TCTextBitmap& HighlightImage() const { return PicturesOrNone().highlightImage; }
  // Whether any picture above is held (a block of them is kept only then).
  bool HoldsPictures() const { return pictures_.Get() != nullptr; }
  int32_t firstTraceLine = 0;  // first vector line that is a waveform trace
  ImageChoice currentImage = ImageChoice::kNone;
  int32_t grabDistance = 12;   // as taken from the settings at the last rectangle
  float slope = 1.0f;          // y = slope x + intercept of a slanted line, screen pixels
  float intercept = 0.0f;
  std::vector<TCLineData> vectorLines;

 private:
  // What binds a graph to its runs; no other object ever holds one.
  struct GraphBinding {
    TCWaveformDataRuns* runs = nullptr;
    TCOutputWaveformDataHeader* settings = nullptr;
    int32_t plotIndex = 0;
    // The colour each line was last drawn in (lines from firstTraceLine
    // on), kept for drawing while the runs are away being read.
    std::vector<vel::Color> drawnTraceColours;
    friend bool operator==(const GraphBinding&, const GraphBinding&) = default;
  };
  // A graph bound to runs: the colours its lines were last drawn in, kept
  // for drawing while the runs are away; null for any other object.
  std::vector<vel::Color>* DrawnTraceColours();

  void CalcLineRect(int32_t x, int32_t y, int64_t margin);
  // The line rectangle at (x, y) with the margin of the settings' grab distance.
  void LineRectAt(int32_t x, int32_t y);
  void ReapplyColours();
  // The picture the next drawing uses.
  const vel::Bitmap& CurrentPicture() const;
  // Paints `picture` through the mask at (x, y): ink pixels replace the
  // surface's, the rest stays.
  bool PaintThroughMask(vel::DrawContext& context, int32_t x, int32_t y,
                        const vel::Bitmap& picture, const vel::Bitmap& inkMask);
  // Renders, paints at (x, y), frees the scratch pictures.
  bool PaintPictureAt(vel::DrawContext* context, int32_t x, int32_t y);
  // Repaints `area` through the page's repainter, else with `plain`
  // (a sprite's plain background) or the page background colour.
  void RepaintArea(vel::DrawContext& context, const vel::Rect& area, const vel::Bitmap* plain);
  // Limits every line's shown count to its points (stored back) and sets
  // the shown points to their colours, or all to the current colour.
  void PaintShownPoints(vel::DrawContext* context, bool current);
  bool MaskHasInkAt(int32_t x, int32_t y) const;
  // Forced square size of a connection-dot picture, 0 for any other.
  float SquareSize() const;
  // The fields a text picture sets before its font is asked for.
  void BeginTextPicture(const std::string& imageText, float imageZoom, vel::Color normal,
                        vel::Color selectedColour, vel::Color highlight);
  // Its size (a connection dot's square, else `extent`) and background,
  // once the font is known to select; false when refused.
  bool FinishTextPicture(vel::Size extent);
  // What a text picture in `colour` is rendered from now.
  TCTextPictureCache::Key TextPictureKey(vel::Color colour) const;

  // The pictures are held out of line and made when first needed: a page
  // holds many times more pin stubs, hidden labels and vector drawings,
  // which never hold one, than pictured objects. A copy copies them as the
  // pictures themselves copy (a background not at all); they never take
  // part in a comparison.
  struct Pictures {
    TCTextBitmap image;
    TCTextBitmap mask;
    TCBudgetedPicture background;
    TCTextBitmap selectedImage;
    TCTextBitmap highlightImage;
  };
  class PictureBox {
   public:
    PictureBox() = default;
    // A copy left with nothing (the background is never copied) holds no block.
    PictureBox(const PictureBox& other)
        : pictures_(other.pictures_ ? std::make_unique<Pictures>(*other.pictures_) : nullptr) {
      DropIfEmpty();
    }
    PictureBox& operator=(const PictureBox& other) {
      if (this != &other) {
        pictures_ = other.pictures_ ? std::make_unique<Pictures>(*other.pictures_) : nullptr;
        DropIfEmpty();
      }
      return *this;
    }
    PictureBox(PictureBox&&) noexcept = default;
    PictureBox& operator=(PictureBox&&) noexcept = default;
    friend bool operator==(const PictureBox&, const PictureBox&) { return true; }
    Pictures* Get() const { return pictures_.get(); }
    Pictures& Make() {
      if (!pictures_) pictures_ = std::make_unique<Pictures>();
      return *pictures_;
    }
    // Gives the room back once every picture is gone.
    void DropIfEmpty() {
      if (pictures_ && pictures_->image.IsNull() && pictures_->mask.IsNull() &&
          pictures_->background.IsNull() && pictures_->selectedImage.IsNull() &&
          pictures_->highlightImage.IsNull()) {
        pictures_.reset();
      }
    }

   private:
    std::unique_ptr<Pictures> pictures_;
  };
  const Pictures& PicturesOrNone() const;
  Pictures& Pics() { return pictures_.Make(); }
  // Deletes the pictures named (the picture and its mask, the selected and
  // highlighted looks, the background), when there are any.
  void DeletePictures(bool imageAndMask, bool looks, bool background);

  PictureBox pictures_;
  // Only wires and the objects the connectivity code asks have a summary.
  OutOfLine<TCWireInfo> wireInfo_;
  OutOfLine<GraphBinding> graph_;
  // A text object's last rendered picture and mask, kept between drawings.
  TCTextPictureCache textPictures_;
  // A text picture's plain background is kept only within the budget of
  // kept text pictures; past it the area is erased with a plain fill.
  TCTextPictureAllowance backgroundAllowance_;
};
