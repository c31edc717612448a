#pragma once
// Integer geometry with the semantics the stored page records were made
// with: rectangles are half-open (right and bottom excluded from hit tests),
// and "empty" means no area, whatever the corners.

#include <algorithm>
#include <cstdint>

namespace vel {

// A 64-bit sum or difference brought back into 32 bits at the nearest end:
// stored coordinates may lie anywhere in their range, and the edge of a
// rectangle beyond it is as far as any drawing can reach anyway.
constexpr int32_t SaturateToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

struct Size {
  int32_t cx = 0;
  int32_t cy = 0;

  constexpr Size() = default;
  constexpr Size(int32_t w, int32_t h) : cx(w), cy(h) {}
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Point() = default;
  constexpr Point(int32_t px, int32_t py) : x(px), y(py) {}

  // Sums and differences held at the ends of the range, as rectangles'
  // edges are: a damaged file may place an object anywhere in it, and a
  // drag or an offset from there must not wrap to the other end.
  constexpr void Offset(int32_t dx, int32_t dy) { *this = Point(Sum(x, dx), Sum(y, dy)); }
  constexpr Point operator+(const Point& o) const { return {Sum(x, o.x), Sum(y, o.y)}; }
  constexpr Point operator-(const Point& o) const { return {Difference(x, o.x), Difference(y, o.y)}; }
  constexpr Point operator+(const Size& s) const { return {Sum(x, s.cx), Sum(y, s.cy)}; }
  constexpr Point operator-(const Size& s) const { return {Difference(x, s.cx), Difference(y, s.cy)}; }
  constexpr Point operator-() const { return {Difference(0, x), Difference(0, y)}; }
  constexpr Point& operator+=(const Point& o) { return *this = *this + o; }
  constexpr Point& operator-=(const Point& o) { return *this = *this - o; }
  static constexpr int32_t Sum(int32_t a, int32_t b) { return SaturateToInt32(int64_t(a) + b); }
  static constexpr int32_t Difference(int32_t a, int32_t b) { return SaturateToInt32(int64_t(a) - b); }
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr Rect() = default;
  constexpr Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  constexpr Rect(const Point& topLeft, const Point& bottomRight)
      : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
  constexpr Rect(const Point& topLeft, const Size& size)
      : left(topLeft.x),
        top(topLeft.y),
        right(SaturateToInt32(int64_t(topLeft.x) + size.cx)),
        bottom(SaturateToInt32(int64_t(topLeft.y) + size.cy)) {}

  constexpr int32_t Width() const { return SaturateToInt32(int64_t(right) - left); }
  constexpr int32_t Height() const { return SaturateToInt32(int64_t(bottom) - top); }
  constexpr Size GetSize() const { return {Width(), Height()}; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Point BottomRight() const { return {right, bottom}; }
  constexpr Point CenterPoint() const {
    return {int32_t((int64_t(left) + right) / 2), int32_t((int64_t(top) + bottom) / 2)};
  }

  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  constexpr bool PtInRect(const Point& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }

  constexpr void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { *this = Rect(l, t, r, b); }
  constexpr void SetRectEmpty() { *this = Rect(); }
  constexpr void OffsetRect(int32_t dx, int32_t dy) {
    left = Point::Sum(left, dx);
    right = Point::Sum(right, dx);
    top = Point::Sum(top, dy);
    bottom = Point::Sum(bottom, dy);
  }
  constexpr void OffsetRect(const Point& p) { OffsetRect(p.x, p.y); }
  constexpr void InflateRect(int32_t dx, int32_t dy) {
    left = Point::Difference(left, dx);
    right = Point::Sum(right, dx);
    top = Point::Difference(top, dy);
    bottom = Point::Sum(bottom, dy);
  }
  constexpr void DeflateRect(int32_t dx, int32_t dy) {
    left = Point::Sum(left, dx);
    right = Point::Difference(right, dx);
    top = Point::Sum(top, dy);
    bottom = Point::Difference(bottom, dy);
  }
  constexpr void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // Both rectangles are taken as normalised; an empty intersection leaves
  // the rectangle all zeros and answers false.
  constexpr bool IntersectRect(const Rect& a, const Rect& b) {
    Rect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom));
    if (r.IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    *this = r;
    return true;
  }
  // An empty operand does not take part; both empty gives all zeros.
  constexpr bool UnionRect(const Rect& a, const Rect& b) {
    if (a.IsRectEmpty()) {
      *this = b.IsRectEmpty() ? Rect() : b;
    } else if (b.IsRectEmpty()) {
      *this = a;
    } else {
      *this = Rect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
    }
    return !IsRectEmpty();
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vel
