#pragma once

#include <functional>
#include <utility>

// Puts the wires' net names back and lets go of the parts however the
// netlist ends.
class NetlistScope {
 public:
  explicit NetlistScope(std::function<void()> end) : restore_(std::move(end)) {}
  ~NetlistScope() { restore_(); }
  NetlistScope(const NetlistScope&) = delete;
  NetlistScope& operator=(const NetlistScope&) = delete;

 private:
  std::function<void()> restore_;
};
