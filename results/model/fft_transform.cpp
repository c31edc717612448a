#include "results/model/fft_transform.h"

#include <fftw3.h>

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
  FftwPlan complexPlan;
  bool realDone = false;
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
  if (!buffers_ || !buffers_->realDone) return nullptr;
  return &buffers_->complexOut.get()[0][0];
}

bool TCFFT::Transform(size_t n, const double* inReal, const double* inImaginary, double* outReal,
                      double* outImaginary) {
  if (!buffers_ || n != length_) return false;
  Buffers& b = *buffers_;
  if (!MakeComplexPlan()) return false;
  b.realDone = false;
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
  // The complex plan serves real inputs too: the library plans a
  // real-input transform of a large length far more slowly than a complex
  // one (tens of milliseconds for each new plan, against a table shared
  // between complex plans), which costs more than the transform saves.
  if (!MakeComplexPlan()) return false;
  fftw_complex* buffer = b.complexIn.get();
  for (size_t i = 0; i < n; ++i) {
    buffer[i][0] = in[i];
    buffer[i][1] = 0.0;
  }
  fftw_execute(b.complexPlan.get());
  b.realDone = true;
  if (outReal == nullptr || outImaginary == nullptr) return true;
  const fftw_complex* out = b.complexOut.get();
  const size_t last = fillMirror ? n - 1 : n / 2;
  for (size_t k = 0; k <= last; ++k) {
    outReal[k] = out[k][0];
    outImaginary[k] = out[k][1];
  }
  return true;
}
