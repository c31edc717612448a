#pragma once
// Runs its action when the scope ends, however it ends: for the one-off
// undo steps (a file to remove, state to put back) that need no class of
// their own.

#include <functional>
#include <utility>

namespace vel {

class ScopeExit {
 public:
  explicit ScopeExit(std::function<void()> action) : action_(std::move(action)) {}
  ~ScopeExit() {
    if (action_) action_();
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  std::function<void()> action_;
};

}  // namespace vel
