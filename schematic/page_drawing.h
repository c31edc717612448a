#pragma once
// What page drawing needs beyond the page itself: the drawing and printer
// settings it reads (a view filled by the program's settings records, like
// the graphic settings) and the surface the view lends for painting.

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace vel {
class DrawContext;

struct PageDrawSettings {
  int32_t displayGrid = 1;          // "Display the grid on the page"
  int32_t drawSchematicBorder = 1;  // "Draw schematic page border"
  int32_t printStyle = 0;           // chooses an object's print drawing
  // The printable page rectangle of the printer settings, page units. The
  // printer record fills it from the screen; until then what it gives
  // with no screen to ask: the 2000 x 1600 box inset by the default
  // border of 16.
  Rect printableRect{16, 16, 1984, 1584};
  // The zoom pages are printed at, as the printer settings work it out.
  float printScaleFactor = 1.0f;
  // Floating labels near the cursor: over schematic objects (kind 0) and
  // over graphs (kind 1). Both off in a new settings record.
  int32_t floatingLabels[2] = {0, 0};
  // "Probe Mode": every click on a page probes. Off in a new settings record.
  int32_t probeMode = 0;
  // "Draw waveform page border"; without the border a new graph sits
  // higher on its page by graphOffset page units.
  int32_t drawWaveformBorder = 1;
  int32_t graphOffset = 32;
  // The waveform setting that builds a graph's axis labels again when the
  // cursor moves onto another signal.
  int32_t graphLabelsFollowCursor = 1;
};

// The program-wide view (user-interface thread only).
const PageDrawSettings& GetPageDrawSettings();
void SetPageDrawSettings(const PageDrawSettings& settings);

// Font face of the zone letters and numbers. Systems without it draw the
// nearest serif face (the surface maps it from the family bits).
inline constexpr const char* kPageBorderFontFace = "Times New Roman";

// The view's side of painting a page: a prepared surface (its origin moved
// by the scroll position), the part of it that shows, and where the page's
// origin lies on it.
class SchematicPageCanvas {
 public:
  virtual ~SchematicPageCanvas() = default;
  // Null when the view cannot give a surface now.
  virtual DrawContext* BeginDrawing() = 0;
  virtual void EndDrawing(DrawContext* context) = 0;
  // Device pixels of the surface that show.
  virtual Rect GetClipBox() const = 0;
  virtual Point GetViewportOrigin() const = 0;
  // The picture the surface shows, when the view keeps its page in one
  // whose top-left pixel is the clip box's top-left corner; null otherwise.
  // A whole repaint then draws straight into it rather than through a
  // view-sized picture of its own: one such picture less to fill.
  virtual Bitmap* GetBackingBitmap() { return nullptr; }
};

// The off-screen picture a page repaints through, kept from one repaint to
// the next so that a repaint does not ask for megabytes again. A copy of
// the page starts with its own (empty) one.
struct RepaintBuffer {
  RepaintBuffer() = default;
  RepaintBuffer(const RepaintBuffer&) {}
  RepaintBuffer& operator=(const RepaintBuffer&) { return *this; }
  Bitmap bitmap;
};

// The borrowed surface of one operation, given back on every path.
class BorrowedSurface {
 public:
  explicit BorrowedSurface(SchematicPageCanvas* canvas)
      : canvas_(canvas), context_(canvas != nullptr ? canvas->BeginDrawing() : nullptr) {}
  ~BorrowedSurface() {
    if (context_ != nullptr) canvas_->EndDrawing(context_);
  }
  BorrowedSurface(const BorrowedSurface&) = delete;
  BorrowedSurface& operator=(const BorrowedSurface&) = delete;
  DrawContext* Get() const { return context_; }

 private:
  SchematicPageCanvas* canvas_;
  DrawContext* context_;
};

}  // namespace vel
