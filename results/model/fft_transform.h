#pragma once
// One discrete Fourier transform computation: the plan and the buffers of
// one length, kept for every signal of a record and released with the
// object. Each computation owns its own; nothing is shared between them
// but the transform library's read-only tables.
//
// Registered like the persistent classes, but it stores nothing.
//
// The transform library's planner is not reentrant: plans are made on the
// thread that reads and shows results, never from two threads at once.

#include <cstddef>
#include <memory>

#include "platform/archive.h"

class TCFFT : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCFFT)
 public:
  // The largest prime factor the program has always asked for. Every
  // length is transformed whatever its factors; the value is kept for the
  // callers that name it.
  static constexpr int kDefaultMaxPrimeFactor = 127;

  TCFFT();
  explicit TCFFT(int maxPrimeFactor);
  TCFFT(const TCFFT&) = delete;
  TCFFT& operator=(const TCFFT&) = delete;
  ~TCFFT() override;

  // Writes and reads nothing.
  void Serialize(vel::Archive& ar) override;

  // Buffers (and the plan, made when first used) for transforms of n points;
  // any earlier ones are released first. False, with nothing held, when
  // the memory cannot be had or n is 0 or beyond the library's int range.
  // The allocation and the transforms are virtual so that a caller's
  // handling of a refusal can be exercised.
  virtual bool AllocateWorkArrays(size_t n);
  void FreeWorkArrays();
  bool HasWorkArrays() const;
  size_t WorkLength() const { return length_; }

  // The forward transform X[k] = sum over j of x[j] e^(-2 pi i jk / n),
  // k = 0 .. n-1, unnormalised, in natural order. The inputs are left as
  // they are; inputs and outputs may not overlap. False when no buffers
  // of exactly n points are held or a plan cannot be made.
  virtual bool Transform(size_t n, const double* inReal, const double* inImaginary, double* outReal,
                 double* outImaginary);
  // The same for a real input, written for the bins 0 .. n/2 (the rest
  // are their complex conjugates) or, with `fillMirror`, for all of them.
  // Null outputs leave the bins in LastHalfSpectrum only.
  virtual bool TransformReal(size_t n, const double* in, double* outReal, double* outImaginary,
                     bool fillMirror);

  // The bins 0 .. n/2 of the last real transform as (real, imaginary)
  // pairs, valid until the next transform or release; null before one.
  const double* LastHalfSpectrum() const;

  int MaxPrimeFactor() const { return maxPrimeFactor_; }

 private:
  struct Buffers;
  bool MakeComplexPlan();
  bool HalfLengthTransform(size_t n, const double* in);
  std::unique_ptr<Buffers> buffers_;
  size_t length_ = 0;
  int maxPrimeFactor_ = kDefaultMaxPrimeFactor;
};
