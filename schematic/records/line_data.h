#pragma once
// One straight line or circular arc of a vector drawing (symbol lines, wire
// images, graph frames and traces) with the pixels it rasterises to, and
// the trace container that groups such lines for a graph.
//
// Only the geometry is stored; the pixels are derived and rebuilt by
// Rasterise after loading and scaling. Lines longer than 4095 steps are
// refused rather than rasterised into a huge array.

#include <cstdint>
#include <vector>

#include "platform/archive.h"
#include "platform/color.h"
#include "platform/geometry.h"

// One rasterised pixel and the colour that was under it when last drawn.
struct TCDrawLineData {
  vel::Color savedColor;
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const TCDrawLineData&, const TCDrawLineData&) = default;
};

class TCLineData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCLineData)
 public:
  static constexpr int32_t kArc = 1;
  // A line of more steps than this is not rasterised.
  static constexpr int32_t kMaxLineSteps = 4095;
  // Arcs never sweep more than a full turn.
  static constexpr int32_t kMaxSweep = 360;

  TCLineData() = default;
  // A straight line (kind 0) between two points.
  static TCLineData Line(vel::Point from, vel::Point to);
  // An arc about `centre` from `startAngle` to `endAngle` degrees with the
  // sweep left at 0 (taken from the angles when rasterised).
  static TCLineData Arc(vel::Point centre, int32_t radius, int32_t startAngle, int32_t endAngle);

  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCLineData&, const TCLineData&) = default;

  bool IsArc() const { return kind == kArc; }
  // For an arc the second point's y holds the sweep in degrees.
  int32_t Sweep() const { return second.y; }
  void SetSweep(int32_t sweep) { second.y = sweep; }

  // Rebuilds the points. Answers 0 for a line, the sweep (absolute, capped
  // at 360) for an arc, or -steps for a refused line, whose old points stay.
  int32_t Rasterise();
  // The pixels of the straight line from `from` to `to` by the same
  // counting walk, appended to `out` with no length limit; the first pixel
  // is left out when it repeats the last one already there.
  static void AppendLinePixels(vel::Point from, vel::Point to, std::vector<TCDrawLineData>& out);

  // Every field of `source` but its points, which are emptied (their room
  // kept for the rasterising that follows): a drawing made from another's
  // lines is turned or scaled next, so its points would be thrown away.
  void CopyGeometry(const TCLineData& source);
  // Whether every field CopyGeometry copies is the same in both (the scale
  // by its bits); the points are left out.
  bool SameGeometryAs(const TCLineData& other) const;

  void Scale(float factor);
  // The same without rasterising: the points are left as they were, for
  // a caller that rasterises the scaled line itself.
  void ScaleEnds(float factor);
  // Replaces the points by their offsets from `centre` turned by the angle
  // (see RotatePoint); the caller adds the centre back where it wants it.
  void Rotate(const vel::Point& centre, double sine, double cosine);
  void AddToAngles(int32_t degrees);
  void Mirror(int32_t axis);

  // Clips the line to the rectangle at (left, top) of the given size.
  // FALSE (and the line unchanged) when nothing of it lies inside.
  bool ClipToRectangle(int32_t left, int32_t top, int32_t width, int32_t height);

  // Extends a trace by points of `other`; other's shown count says how many
  // to take and may be limited to what it has.
  void Merge(TCLineData& other);

  int32_t FindPointByX(int32_t x, int32_t tolerance) const;
  // FALSE for an index outside the points; else writes the point's x (or y)
  // into `coordinate` and answers whether it lay within the given
  // coordinate +- tolerance.
  bool IsPointXNear(int32_t index, int32_t& coordinate, int32_t tolerance) const;
  bool IsPointYNear(int32_t index, int32_t& coordinate, int32_t tolerance) const;
  int32_t FindPointNear(int32_t x, int32_t y, int32_t tolerance) const;

  int32_t kind = 0;
  vel::Point first;   // start point, or an arc's centre
  vel::Point second;  // end point; for an arc x is kept and y is the sweep
  int32_t startAngle = 0;
  int32_t endAngle = 0;
  int32_t radius = 1;
  float scale = 1.0f;
  int32_t firstShown = 0;  // first point a partial redraw draws
  int32_t shownCount = 0;  // points drawn; 0 means all
  std::vector<TCDrawLineData> points;

 private:
  int32_t RasteriseArc();
  int32_t RasteriseLine();
};

// The lines of one graph's traces.
class TCWaveFormDrawData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCWaveFormDrawData)
 public:
  // Traces are rebuilt from the waveform data and never stored: this
  // writes and reads nothing.
  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCWaveFormDrawData&, const TCWaveFormDrawData&) = default;

  std::vector<TCLineData> lines;
};
