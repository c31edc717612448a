#pragma once
// Weak links between the waveform data and the objects that live beside
// it (the schematic that produced the runs, the window that draws a
// marching run), and what the waveform data asks of its owner.
//
// A link target carries a token that expires with it; a link keeps the
// target's address and a weak reference to the token, so a link to a
// target that has gone reads as null. Targets are not forced into shared
// ownership: they stay plain members or values of whoever owns them.

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

class TCAnalysisSetup;

class TCLinkTarget {
 public:
  TCLinkTarget() = default;
  // A copy is another target: links made to the original never reach it.
  TCLinkTarget(const TCLinkTarget&) {}
  TCLinkTarget& operator=(const TCLinkTarget&) { return *this; }
  virtual ~TCLinkTarget() = default;

 private:
  template <class T>
  friend class TCWeakLink;
  template <class T>
  friend class TCWeakPartLink;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// A non-owning link that knows when its target is gone.
template <class T>
class TCWeakLink {
 public:
  TCWeakLink() = default;
  TCWeakLink(std::nullptr_t) {}
  TCWeakLink(T* target) : target_(target) {
    if (target != nullptr) alive_ = static_cast<const TCLinkTarget*>(target)->alive_;
  }

  // The target, or null when there is none or it has gone.
  T* Get() const { return alive_.expired() ? nullptr : target_; }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const TCWeakLink& a, const TCWeakLink& b) { return a.Get() == b.Get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const int> alive_;
};

// A non-owning link to a part of a link target (a record's signal array)
// or to a target itself: null once that target has gone, so a link that
// outlives what it points at reads as absent rather than dangling.
template <class T>
class TCWeakPartLink {
 public:
  TCWeakPartLink() = default;
  TCWeakPartLink(std::nullptr_t) {}
  // `part` lives exactly as long as `holder` (a member of it, or it).
  TCWeakPartLink(T* part, const TCLinkTarget& holder) : target_(part), alive_(holder.alive_) {}
  // A target that is itself a link target (checked where it is used: the
  // target may be incomplete where the link is only declared).
  TCWeakPartLink(T* target) : target_(target) {
    static_assert(std::is_base_of_v<TCLinkTarget, T>, "only a link target links by itself");
    if (target != nullptr) alive_ = static_cast<const TCLinkTarget*>(target)->alive_;
  }

  // The part, or null when there is none or its holder has gone.
  T* Get() const { return alive_.expired() ? nullptr : target_; }
  // Only on a link that Get found set.
  T& operator*() const { return *Get(); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const TCWeakPartLink& a, const TCWeakPartLink& b) {
    return a.Get() == b.Get();
  }
  friend bool operator==(const TCWeakPartLink& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const TCWeakPartLink& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const int> alive_;
};

// The schematic that produced the runs, as the waveform data sees it: its
// analysis setup (the AC swept device, the DC source, the temperature
// sweep) and its log pane. The document implements this; tests and tools
// supply their own. Without an owner the steps that need one do nothing.
class TCWaveformOwner : public TCLinkTarget {
 public:
  // Null when the owner has no setup.
  virtual const TCAnalysisSetup* GetAnalysisSetup() const = 0;
  // One line of the owner's log pane: title, ": " and text.
  virtual void ReportMessage(std::string_view title, std::string_view text) = 0;
};

using TCWaveformOwnerLink = TCWeakLink<TCWaveformOwner>;

// A window that draws a run while it is still being written (the waveform
// document implements it).
class TCMarchingDisplay : public TCLinkTarget {
 public:
  // The transient run's first points have arrived: the graphs are bound
  // to the runs with run `marchingRunNumber` - 1 marching, and the view of
  // `plotType` comes forward.
  virtual void BeginMarchingWaveforms(int marchingRunNumber, int plotType) = 0;
  // More points of run `runIndex`: the graphs of `plotType` grow. The x
  // axis reaches at least `xEnd` (the end of the analysis when the whole
  // window is to be shown; the newest x otherwise).
  virtual void AdvanceMarchingWaveforms(int runIndex, int plotType, double xEnd) = 0;
  // The reading of run `runIndex` has stopped (its plot ended, the engine
  // paused or stopped, the reader closed): the graphs of `plotType` draw
  // every point stored, not a tick's share of them.
  virtual void CatchUpMarchingWaveforms(int /*runIndex*/, int /*plotType*/) {}
};
