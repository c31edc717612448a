#pragma once
// What the waveform data asks of the schematic that produced it: its
// analysis setup (the AC swept device, the DC source, the temperature
// sweep) and a place for status lines. The document implements this; until
// then tests and tools supply their own. Runs, records, headers and signals
// only ever hold a weak link to their owner, so an owner that has gone away
// reads as "no owner" and the steps that need one do nothing.

#include <memory>
#include <string_view>

class TCAnalysisSetup;

class TCWaveformOwner {
 public:
  TCWaveformOwner() = default;
  // A copy is another owner: links made to the original never reach it.
  TCWaveformOwner(const TCWaveformOwner&) {}
  TCWaveformOwner& operator=(const TCWaveformOwner&) { return *this; }
  virtual ~TCWaveformOwner() = default;

  // Null when the owner has no setup.
  virtual const TCAnalysisSetup* GetAnalysisSetup() const = 0;
  // One line of the owner's log pane: title, ": " and text.
  virtual void ReportMessage(std::string_view title, std::string_view text) = 0;

 private:
  friend class TCWaveformOwnerLink;
  // Expires with the owner; links watch it.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// A non-owning link to an owner that knows when the owner is gone.
class TCWaveformOwnerLink {
 public:
  TCWaveformOwnerLink() = default;
  TCWaveformOwnerLink(std::nullptr_t) {}
  TCWaveformOwnerLink(TCWaveformOwner* owner)
      : owner_(owner), alive_(owner ? std::weak_ptr<const int>(owner->alive_) : std::weak_ptr<const int>()) {}

  // The owner, or null when there is none or it has gone.
  TCWaveformOwner* Get() const { return alive_.expired() ? nullptr : owner_; }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const TCWaveformOwnerLink& a, const TCWaveformOwnerLink& b) {
    return a.Get() == b.Get();
  }

 private:
  TCWaveformOwner* owner_ = nullptr;
  std::weak_ptr<const int> alive_;
};
