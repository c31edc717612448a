#pragma once
// While one of these lives, the automatic x axis of the headers it names
// spans [low, high] instead of the range of its x signal's values: a run
// still being written is shown over the window it will fill, and no axis
// setting is written to get there. Scoped to the thread; a nested one
// hides the one around it until it ends.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

class TCOutputWaveformDataHeader;

class TCXRangeOverride {
 public:
  TCXRangeOverride(std::vector<const TCOutputWaveformDataHeader*> headers, double low, double high)
      : headers_(std::move(headers)), low_(low), high_(high), outer_(active_) {
    active_ = this;
  }
  ~TCXRangeOverride() { active_ = outer_; }
  TCXRangeOverride(const TCXRangeOverride&) = delete;
  TCXRangeOverride& operator=(const TCXRangeOverride&) = delete;

  // The (min, max) the automatic x axis of `header` is to span now, if any.
  static std::optional<std::pair<double, double>> For(const TCOutputWaveformDataHeader* header) {
    const TCXRangeOverride* active = active_;
    if (active == nullptr) return std::nullopt;
    const auto& named = active->headers_;
    if (std::find(named.begin(), named.end(), header) == named.end()) return std::nullopt;
    return std::make_pair(active->low_, active->high_);
  }

 private:
  std::vector<const TCOutputWaveformDataHeader*> headers_;
  double low_;
  double high_;
  const TCXRangeOverride* outer_;
  inline static thread_local const TCXRangeOverride* active_ = nullptr;
};
