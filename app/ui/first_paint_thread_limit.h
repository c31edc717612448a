#pragma once
// Qt's raster engine splits a long fill (a scroll bar's lines, a bar's
// gradient) over the global thread pool, so the first paint of the window
// starts a thread per core and wakes them again and again. On a virtual
// machine each thread's start and each wake-up costs more than the fill it
// shares. Until the first window is drawn the pool keeps one thread; then
// it gets its own limit back. What is drawn is the same either way.

class FirstPaintThreadLimit {
 public:
  FirstPaintThreadLimit();
  ~FirstPaintThreadLimit() { Release(); }
  FirstPaintThreadLimit(const FirstPaintThreadLimit&) = delete;
  FirstPaintThreadLimit& operator=(const FirstPaintThreadLimit&) = delete;

  // The pool's own limit again; later calls do nothing.
  void Release();

 private:
  int ownLimit_ = 0;
  bool limited_ = false;
};
