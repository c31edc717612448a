#include "results/model/fft_transform.h"

#include <fftw3.h>

#include <climits>
#include <cmath>
#include <complex>
#include <numbers>

VEL_IMPLEMENT_SERIAL(TCFFT, 100)

namespace {

// The transform library's aligned memory, released by its own call.
struct FftwFree {
  void operator()(void* p) const { fftw_free(p); }
};
template <class T>
using FftwArray = std::unique_ptr<T[], FftwFree>;

template <class T>
FftwArray<T> AllocateFftw(size_t count) {
  return FftwArray<T>(static_cast<T*>(fftw_malloc(sizeof(T) * count)));
}

struct PlanDestroy {
  void operator()(fftw_plan_s* p) const { fftw_destroy_plan(p); }
};
using FftwPlan = std::unique_ptr<fftw_plan_s, PlanDestroy>;

}  // namespace

struct TCFFT::Buffers {
  FftwArray<fftw_complex> complexIn;
  FftwArray<fftw_complex> complexOut;
  FftwPlan complexPlan;
  FftwPlan halfPlan;
  // The bins 0 .. n/2 of the last real transform, inside one of the buffers.
  const fftw_complex* half = nullptr;
};

TCFFT::TCFFT() = default;

TCFFT::TCFFT(int maxPrimeFactor) : maxPrimeFactor_(maxPrimeFactor) {}

TCFFT::~TCFFT() = default;

void TCFFT::Serialize(vel::Archive& /*ar*/) {}

bool TCFFT::AllocateWorkArrays(size_t n) {
  FreeWorkArrays();
  if (n == 0 || n > size_t(INT_MAX)) return false;
  auto buffers = std::make_unique<Buffers>();
  buffers->complexIn = AllocateFftw<fftw_complex>(n);
  buffers->complexOut = AllocateFftw<fftw_complex>(n);
  if (!buffers->complexIn || !buffers->complexOut) return false;
  buffers_ = std::move(buffers);
  length_ = n;
  return true;
}

void TCFFT::FreeWorkArrays() {
  buffers_.reset();
  length_ = 0;
}

bool TCFFT::HasWorkArrays() const { return buffers_ != nullptr; }

bool TCFFT::MakeComplexPlan() {
  Buffers& b = *buffers_;
  if (!b.complexPlan) {
    b.complexPlan.reset(fftw_plan_dft_1d(int(length_), b.complexIn.get(), b.complexOut.get(), FFTW_FORWARD,
                                         FFTW_ESTIMATE));
  }
  return b.complexPlan != nullptr;
}

const double* TCFFT::LastHalfSpectrum() const {
  if (!buffers_ || buffers_->half == nullptr) return nullptr;
  return &buffers_->half[0][0];
}

bool TCFFT::Transform(size_t n, const double* inReal, const double* inImaginary, double* outReal,
                      double* outImaginary) {
  if (!buffers_ || n != length_) return false;
  Buffers& b = *buffers_;
  if (!MakeComplexPlan()) return false;
  b.half = nullptr;
  fftw_complex* in = b.complexIn.get();
  for (size_t i = 0; i < n; ++i) {
    in[i][0] = inReal[i];
    in[i][1] = inImaginary[i];
  }
  fftw_execute(b.complexPlan.get());
  const fftw_complex* out = b.complexOut.get();
  for (size_t k = 0; k < n; ++k) {
    outReal[k] = out[k][0];
    outImaginary[k] = out[k][1];
  }
  return true;
}

bool TCFFT::TransformReal(size_t n, const double* in, double* outReal, double* outImaginary,
                          bool fillMirror) {
  if (!buffers_ || n != length_) return false;
  Buffers& b = *buffers_;
  b.half = nullptr;
  if (n % 2 != 0 || n < 2) {
    // Odd lengths go through the complex plan with zero imaginary parts.
    if (!MakeComplexPlan()) return false;
    fftw_complex* buffer = b.complexIn.get();
    for (size_t i = 0; i < n; ++i) {
      buffer[i][0] = in[i];
      buffer[i][1] = 0.0;
    }
    fftw_execute(b.complexPlan.get());
    b.half = b.complexOut.get();
  } else if (!HalfLengthTransform(n, in)) {
    return false;
  }
  if (outReal == nullptr || outImaginary == nullptr) return true;
  const fftw_complex* bins = b.half;
  const size_t half = n / 2;
  for (size_t k = 0; k <= half; ++k) {
    outReal[k] = bins[k][0];
    outImaginary[k] = bins[k][1];
  }
  if (fillMirror) {
    for (size_t k = half + 1; k < n; ++k) {
      outReal[k] = bins[n - k][0];
      outImaginary[k] = -bins[n - k][1];
    }
  }
  return true;
}

// An even real sequence of n points as h = n/2 complex points (even
// samples real, odd samples imaginary) through an in-place complex
// transform of half the length. Its bins Z separate into the spectra of
// the even and odd samples, E[k] = (Z[k] + conj Z[h-k]) / 2 and
// O[k] = (Z[k] - conj Z[h-k]) / 2i, and X[k] = E[k] + w^k O[k] with
// w = e^(-2 pi i / n); the partner bin is X[h-k] = conj(E[k] - w^k O[k]),
// so each pair of bins is made from one pair of Z in place. The complex
// plan of the half length is as cheap to make as any complex plan, and
// the transform takes half the time and memory of one of the full length.
bool TCFFT::HalfLengthTransform(size_t n, const double* in) {
  Buffers& b = *buffers_;
  const size_t h = n / 2;
  fftw_complex* x = b.complexIn.get();
  if (!b.halfPlan) {
    b.halfPlan.reset(fftw_plan_dft_1d(int(h), x, x, FFTW_FORWARD, FFTW_ESTIMATE));
    if (!b.halfPlan) return false;
  }
  for (size_t j = 0; j < h; ++j) {
    x[j][0] = in[2 * j];
    x[j][1] = in[2 * j + 1];
  }
  fftw_execute(b.halfPlan.get());
  // Bin 0 and bin h come from Z[0] alone (h + 1 <= n points fit).
  const double z0re = x[0][0];
  const double z0im = x[0][1];
  x[0][0] = z0re + z0im;
  x[0][1] = 0.0;
  x[h][0] = z0re - z0im;
  x[h][1] = 0.0;
  const double angle = -2.0 * std::numbers::pi / double(n);
  const std::complex<double> step(std::cos(angle), std::sin(angle));
  // The twiddle is taken exactly every block and rotated within it, which
  // keeps its rounding to a few units in the last place.
  constexpr size_t kTwiddleBlock = 64;
  std::complex<double> w;
  for (size_t k = 1; 2 * k <= h; ++k) {
    if (k == 1 || k % kTwiddleBlock == 0) w = std::polar(1.0, angle * double(k));
    const size_t c = h - k;
    const std::complex<double> zk(x[k][0], x[k][1]);
    const std::complex<double> zc(x[c][0], -x[c][1]);
    const std::complex<double> even = 0.5 * (zk + zc);
    const std::complex<double> odd = std::complex<double>(0.0, -0.5) * (zk - zc);
    const std::complex<double> low = even + w * odd;
    const std::complex<double> high = std::conj(even - w * odd);
    x[k][0] = low.real();
    x[k][1] = low.imag();
    x[c][0] = high.real();
    x[c][1] = high.imag();
    w *= step;
  }
  b.half = x;
  return true;
}
