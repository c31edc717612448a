#include "schematic/pin_stub_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <mutex>

namespace vel {

namespace {

struct ScaledStub {
  std::vector<TCLineData> source;
  uint32_t zoomBits = 0;
  std::vector<TCLineData> scaled;
};

// Lines compared by every field CopyGeometry copies; the points are
// dropped, as they are thrown away before the line is scaled.
bool SameGeometry(const std::vector<TCLineData>& a, const std::vector<TCLineData>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const TCLineData& x, const TCLineData& y) { return x.SameGeometryAs(y); });
}

}  // namespace

std::vector<TCLineData> ScaledStubLines(const std::vector<TCLineData>& stub, float zoom) {
  // A handful of stubs (one per pin direction) at the page's zoom; the
  // library's entries may change between calls, so the lines themselves
  // are the key, not the entry they came from.
  constexpr size_t kKept = 8;
  // One list for every thread, under a lock: pins are built on any thread
  // that loads a page.
  static std::mutex lock;
  static std::vector<ScaledStub> kept;
  const std::lock_guard held(lock);
  const uint32_t zoomBits = std::bit_cast<uint32_t>(zoom);
  for (const ScaledStub& stored : kept) {
    if (stored.zoomBits == zoomBits && SameGeometry(stored.source, stub)) return stored.scaled;
  }
  // The oldest makes room.
  if (kept.size() == kKept) kept.erase(kept.begin());
  ScaledStub made;
  made.zoomBits = zoomBits;
  made.source.resize(stub.size());
  made.scaled.resize(stub.size());
  for (size_t i = 0; i < stub.size(); ++i) {
    made.source[i].CopyGeometry(stub[i]);
    made.scaled[i].CopyGeometry(stub[i]);
    made.scaled[i].Scale(zoom);
  }
  kept.push_back(std::move(made));
  return kept.back().scaled;
}

}  // namespace vel
