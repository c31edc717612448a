#pragma once
// A diode instance's breakdown voltage, which ngspice has no instance
// parameter for, is carried by a private copy of its model with that BV.
// A re-run that replaces or alters the model must reach its copies too.

#include <string>
#include <vector>

namespace vel::engine {

struct BreakdownCopy {
  std::string copy;   // the copy's model name, lower case
  std::string model;  // the model it copies, lower case
  std::string bv;     // the breakdown voltage as written
};

struct EngineDeck;

// The model card at line `m` of `lines` (with its continuation lines)
// renamed `copy`, with the breakdown voltage added.
std::vector<std::string> BreakdownCopyCard(const std::vector<std::string>& lines, size_t m, const std::string& model,
                                           const std::string& copy, const std::string& bv);

// Gives each diode with an instance BV a private copy of its model with
// that BV (one per model and BV), noted in the deck's breakdown copies; a
// deck whose copies would grow past a few times its size is refused.
void PrivateBreakdownModels(EngineDeck* deck);

}  // namespace vel::engine
