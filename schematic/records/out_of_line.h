#pragma once
// A value of T held out of line and made only when first written: a page
// holds tens of thousands of drawn objects, and fields that only a few of
// them ever use (a graph's binding to its runs, a wire's geometry summary)
// would otherwise be carried in full by every label and pin stub.
//
// It behaves as a plain T member would: a copy copies the value, and two
// compare as their values do, one never written reading as a new T.

#include <memory>

template <class T>
class OutOfLine {
 public:
  OutOfLine() = default;
  OutOfLine(const OutOfLine& other) : held_(other.held_ ? std::make_unique<T>(*other.held_) : nullptr) {}
  OutOfLine& operator=(const OutOfLine& other) {
    if (this == &other) return *this;
    if (held_ && other.held_) {
      *held_ = *other.held_;
    } else {
      held_ = other.held_ ? std::make_unique<T>(*other.held_) : nullptr;
    }
    return *this;
  }
  OutOfLine(OutOfLine&&) noexcept = default;
  OutOfLine& operator=(OutOfLine&&) noexcept = default;
  ~OutOfLine() = default;

  // The value, a new T's when none was written.
  const T& Get() const { return held_ ? *held_ : Unwritten(); }
  // The value to write, made on first use.
  T& Make() {
    if (!held_) held_ = std::make_unique<T>();
    return *held_;
  }
  bool Held() const { return held_ != nullptr; }

  friend bool operator==(const OutOfLine& a, const OutOfLine& b) { return a.Get() == b.Get(); }

 private:
  static const T& Unwritten() {
    static const T none{};
    return none;
  }
  std::unique_ptr<T> held_;
};
