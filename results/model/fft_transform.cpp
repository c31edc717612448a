#include "results/model/fft_transform.h"

#include <fftw3.h>

#include <algorithm>
#include <climits>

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
  FftwArray<double> realIn;
  FftwPlan complexPlan;
  FftwPlan realPlan;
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
  buffers->realIn = AllocateFftw<double>(n);
  if (!buffers->complexIn || !buffers->complexOut || !buffers->realIn) return false;
  buffers_ = std::move(buffers);
  length_ = n;
  return true;
}

void TCFFT::FreeWorkArrays() {
  buffers_.reset();
  length_ = 0;
}

bool TCFFT::HasWorkArrays() const { return buffers_ != nullptr; }

bool TCFFT::Transform(size_t n, const double* inReal, const double* inImaginary, double* outReal,
                      double* outImaginary) {
  if (!buffers_ || n != length_) return false;
  Buffers& b = *buffers_;
  if (!b.complexPlan) {
    b.complexPlan.reset(fftw_plan_dft_1d(int(n), b.complexIn.get(), b.complexOut.get(), FFTW_FORWARD,
                                         FFTW_ESTIMATE));
    if (!b.complexPlan) return false;
  }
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
  if (!b.realPlan) {
    // The half spectrum fits in the complex output buffer (n/2 + 1 <= n).
    b.realPlan.reset(fftw_plan_dft_r2c_1d(int(n), b.realIn.get(), b.complexOut.get(), FFTW_ESTIMATE));
    if (!b.realPlan) return false;
  }
  std::copy(in, in + n, b.realIn.get());
  fftw_execute(b.realPlan.get());
  const fftw_complex* out = b.complexOut.get();
  const size_t half = n / 2;
  for (size_t k = 0; k <= half; ++k) {
    outReal[k] = out[k][0];
    outImaginary[k] = out[k][1];
  }
  if (fillMirror) {
    for (size_t k = half + 1; k < n; ++k) {
      outReal[k] = out[n - k][0];
      outImaginary[k] = -out[n - k][1];
    }
  }
  return true;
}
