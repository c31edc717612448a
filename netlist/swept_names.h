#pragma once
// The designators a parametric sweep varies, looked up by name. A netlist
// asks for every part and a schematic can hold an entry per part, so the
// netlister makes this once and every writer asks it instead of walking
// the entries.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

class TCParametricSetupData;

class SweptNames {
 public:
  SweptNames() = default;
  explicit SweptNames(const TCParametricSetupData& parametric);
  // As TCParametricSetupData::IsSweptParameter: an enabled entry of
  // exactly that name (case counts).
  bool Contains(std::string_view name) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> names_;
};
