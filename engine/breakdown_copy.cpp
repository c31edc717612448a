#include "engine/breakdown_copy.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <utility>

#include "engine/engine_deck.h"
#include "foundation/ascii_text.h"

namespace vel::engine {
namespace {

// ngspice has no diode instance BV: each model and BV the diodes use gets
// one private copy of the model with that BV, named after the first diode
// that asks for it. Diodes sharing a BV share the copy, so a long model
// card is copied once per breakdown value, not once per diode. Even so,
// a long card and many distinct values multiply: the copies may add at most
// a few times the deck's own size (and a floor that any real deck stays far
// below), past which the deck is refused naming the model.
constexpr size_t kBreakdownCopyFloorBytes = size_t{4} << 20;
constexpr size_t kBreakdownCopyDeckMultiple = 4;

// What a line costs held in the deck: its characters and the string itself.
size_t LineCost(const std::string& line) { return line.size() + sizeof(std::string); }

}  // namespace

// The model card at `m` (with its continuation lines) renamed `copy`, with
// the breakdown voltage added.
std::vector<std::string> BreakdownCopyCard(const std::vector<std::string>& lines, size_t m, const std::string& model,
                                           const std::string& copy, const std::string& bv) {
  std::vector<std::string> card;
  std::string first = TrimBlanksAndTabs(lines[m]);
  const size_t name_at = ToLowerAscii(first).find(model, 6);
  first.replace(name_at, model.size(), copy);
  card.push_back(first);
  for (size_t c = m + 1; c < lines.size() && !TrimBlanksAndTabs(lines[c]).empty() && TrimBlanksAndTabs(lines[c])[0] == '+'; ++c)
    card.push_back(lines[c]);
  // A closing parenthesis on the card would shut the BV out.
  std::string& last = card.back();
  const size_t close = last.rfind(')');
  if (close != std::string::npos) last.insert(close, " bv=" + bv);
  else card.push_back("+ bv=" + bv);
  return card;
}

void PrivateBreakdownModels(EngineDeck* deck) {
  std::vector<std::string>& lines = deck->lines;
  std::vector<std::string> added;
  size_t deck_bytes = 0;
  for (const std::string& line : lines) deck_bytes += LineCost(line);
  const size_t copy_budget = std::max(kBreakdownCopyFloorBytes, kBreakdownCopyDeckMultiple * deck_bytes);
  size_t added_bytes = 0;
  // Each model's first card, found once rather than once per diode.
  std::map<std::string, size_t> model_cards;
  for (size_t m = 0; m < lines.size(); ++m) {
    const std::vector<std::string> card = SplitAsciiWords(ToLowerAscii(lines[m]));
    if (card.size() >= 3 && card[0] == ".model") model_cards.emplace(card[1], m);
  }
  std::map<std::pair<std::string, std::string>, std::string> copies;  // (model, BV) to the copy's name
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string trimmed = TrimBlanksAndTabs(lines[i]);
    if (trimmed.empty() || std::tolower(static_cast<unsigned char>(trimmed[0])) != 'd') continue;
    std::vector<std::string> words = SplitAsciiWords(trimmed);
    if (words.size() < 4) continue;
    std::string bv;
    std::vector<std::string> kept;
    for (size_t w = 0; w < words.size(); ++w) {
      const std::string lower = ToLowerAscii(words[w]);
      if (w >= 4 && lower.rfind("bv=", 0) == 0) {
        bv = words[w].substr(3);
        continue;
      }
      kept.push_back(words[w]);
    }
    if (bv.empty()) continue;
    const std::string model = ToLowerAscii(words[3]);
    const auto card = model_cards.find(model);
    if (card == model_cards.end()) {
      deck->notes.push_back("Diode " + words[0] + ": model " + words[3] + " not found, its BV is left out");
    } else {
      const auto [known, is_new] = copies.try_emplace({model, ToLowerAscii(bv)}, std::string());
      if (is_new) {
        const size_t m = card->second;
        size_t card_bytes = LineCost(lines[m]) + model.size() + words[0].size() + 16;
        for (size_t c = m + 1; c < lines.size() && !TrimBlanksAndTabs(lines[c]).empty() && TrimBlanksAndTabs(lines[c])[0] == '+'; ++c)
          card_bytes += LineCost(lines[c]);
        if (added_bytes + card_bytes > copy_budget) {
          if (deck->refused.empty())
            deck->refused = "the diodes' breakdown voltages (BV) need too many private copies of the model " +
                            words[3] + " (" + std::to_string(copies.size()) +
                            " distinct values): give fewer diodes their own BV, or a model of their own";
          return;
        }
        added_bytes += card_bytes;
        known->second = model + "_" + ToLowerAscii(words[0]) + "_bv";
        const std::vector<std::string> copy = BreakdownCopyCard(lines, m, model, known->second, bv);
        added.insert(added.end(), copy.begin(), copy.end());
        deck->breakdown_copies.push_back({known->second, model, bv});
      }
      kept[3] = known->second;
    }
    std::string line;
    for (const std::string& word : kept) line += (line.empty() ? "" : " ") + word;
    lines[i] = line;
  }
  if (!added.empty()) lines.insert(lines.end() - 1, added.begin(), added.end());
}

}  // namespace vel::engine
