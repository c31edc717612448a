#pragma once
// Names of model and subcircuit entries. Every name ends in a corner
// suffix, "_" + corner letter (M, X, U) + grade letter (W weak, N nominal,
// S strong); libraries and component records find the corner variants of a
// model by swapping that suffix. The entry operations themselves
// (`TCSpiceParameters::ApplyCornerSuffix`, `Rename`,
// `TCSpiceParametersList::FindNextBin`) are members declared with their
// classes; these are the helpers they share with other code.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct CornerSuffix {
  std::string_view text;  // upper case, e.g. "_XN"
  int32_t cornerModel;    // 0 M, 1 X, 2 U
  int32_t grade;          // 0 W, 1 N, 2 S
};

inline constexpr std::size_t kCornerSuffixLength = 3;
// The suffix of the nominal model; the model text reader gives it to every
// name read without a suffix (a new identity record has corner X, grade N).
inline constexpr std::string_view kNominalCornerSuffix = "_XN";

// The nine suffixes in corner-major order.
inline constexpr std::array<CornerSuffix, 9> kCornerSuffixes = {{
    {"_MW", 0, 0}, {"_MN", 0, 1}, {"_MS", 0, 2},
    {"_XW", 1, 0}, {"_XN", 1, 1}, {"_XS", 1, 2},
    {"_UW", 2, 0}, {"_UN", 2, 1}, {"_US", 2, 2},
}};

// The table row of the name's last three characters compared ignoring
// case; nullptr when the name is shorter or ends in no known suffix.
const CornerSuffix* FindCornerSuffix(std::string_view name);
// True when the name ends in one of the nine suffixes (any case).
inline bool HasCornerSuffix(std::string_view name) { return FindCornerSuffix(name) != nullptr; }

// "_" + corner letter (0 M, 1 X, anything else U) + grade letter (0 W,
// 1 N, anything else S).
std::string MakeCornerSuffix(int32_t cornerModel, int32_t grade);

// The name with its last three characters replaced by `suffix`; a name
// shorter than three characters comes back unchanged.
std::string ReplaceCornerSuffix(std::string_view name, std::string_view suffix);

// The name with its last two characters replaced by "XN": the nominal
// variant that re-run files name. Shorter names come back unchanged.
std::string NominalVariantName(std::string_view name);

// The key under which binned MOS models are grouped: the upper-cased name
// up to its last "." (the whole name without one) followed by its
// upper-cased last three characters. NCH.1_XN and NCH.2_XN share NCH_XN.
std::string BinKey(std::string_view name);
