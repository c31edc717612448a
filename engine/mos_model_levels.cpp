/*
 * Walks the deck card by card, picks out the `.model` cards of type nmos or pmos and reads the
 * level each one sets. FindValue returns the place of a parameter's value as well as its text, so
 * KeepMosModelLevels can replace just those characters in the deck. Matching is done on lowered
 * text, while names and values are copied from the lines as written. Cards that match no case pass
 * through unchanged.
 */
#include "engine/mos_model_levels.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "foundation/ascii_text.h"

namespace vel::engine {
namespace {

std::string Lower(std::string_view text) { return ToLowerAscii(text); }

std::string Trimmed(std::string_view text) { return std::string(TrimAscii(text)); }

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where a parameter's value stands on one line of a card.
struct ValueSpot {
  // An index into the whole deck, so the value may stand on a continuation line below the card's
  // first.
  size_t line = 0;
  size_t at = 0;
  size_t length = 0;
  std::string text;
};

// The value of parameter `name` (lower case) on the card's lines, as
// written: `name = value` with blanks allowed around "=".
std::optional<ValueSpot> FindValue(const std::vector<std::string>& lines, size_t first, size_t end,
                                   const std::string& name) {
  // The first assignment found wins. In "+ LEVEL = 8 VTO=1" the name is at 2 and the value at 10,
  // with length 1.
  for (size_t l = first; l < end; ++l) {
    const std::string lower = Lower(lines[l]);
    for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
      // The name must not be the tail of a longer one: "xlevel=8" sets no level.
      if (at > 0 && IsNameChar(lower[at - 1])) continue;
      size_t i = at + name.size();
      while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t')) ++i;
      if (i >= lower.size() || lower[i] != '=') continue;
      ++i;
      while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t')) ++i;
      const size_t start = i;
      while (i < lower.size() && lower[i] != ' ' && lower[i] != '\t' && lower[i] != ')' && lower[i] != ',') ++i;
      if (i == start) continue;
      return ValueSpot{l, start, i - start, lines[l].substr(start, i - start)};
    }
  }
  return std::nullopt;
}

}  // namespace

void KeepMosModelLevels(std::vector<std::string>* lines, std::vector<std::string>* notes, std::string* refused) {
  std::vector<std::string>& deck = *lines;
  for (size_t i = 0; i < deck.size(); ++i) {
    const std::string trimmed = Lower(Trimmed(deck[i]));
    if (trimmed.rfind(".model", 0) != 0 || (trimmed.size() > 6 && !std::isspace(static_cast<unsigned char>(trimmed[6]))))
      continue;
    // ".model <name> <type>" with the type perhaps followed at once by "(".
    size_t at = trimmed.find_first_not_of(" \t", 6);
    if (at == std::string::npos) continue;
    const size_t name_end = trimmed.find_first_of(" \t(", at);
    if (name_end == std::string::npos) continue;
    // Trimming and lowering keep the offsets equal, so the name is cut from the original text with
    // its case kept.
    const std::string name = Trimmed(deck[i]).substr(at, name_end - at);
    at = trimmed.find_first_not_of(" \t", name_end);
    if (at == std::string::npos) continue;
    // With nothing after the type, the search gives npos and the substring runs to the card's end.
    const std::string type = trimmed.substr(at, trimmed.find_first_of(" \t(", at) - at);
    if (type != "nmos" && type != "pmos") continue;
    // Becomes one past the last "+" line; a blank line or any other line ends the card.
    size_t end = i + 1;
    while (end < deck.size() && !Trimmed(deck[end]).empty() && Trimmed(deck[end])[0] == '+') ++end;
    const std::optional<ValueSpot> level = FindValue(deck, i, end, "level");
    if (!level) continue;
    char* stop = nullptr;
    const double number = std::strtod(level->text.c_str(), &stop);
    // A value that does not start with a number, such as an expression in braces, leaves the card
    // as it is.
    if (stop == level->text.c_str()) continue;
    if (number == 8.0) {
      const std::optional<ValueSpot> version = FindValue(deck, i, end, "version");
      const size_t digit = version ? version->text.find_first_not_of("'\"") : 0;
      // Opening quotes are skipped: '3.3' goes on to the rewrite, while 4.5 leaves the card at
      // level 8.
      if (version && (digit == std::string::npos || version->text[digit] != '3')) continue;
      deck[level->line].replace(level->at, level->length, "49");
      notes->push_back("MOS model " + name + ": LEVEL=8 (BSIM3) given to ngspice as LEVEL=49, its BSIM3 "
                       "in the PSpice compatibility mode, where LEVEL=8 would read as BSIM4");
    } else if ((number == 5.0 || number == 6.0) && refused->empty()) {
      *refused = "the MOS model " + name + " is LEVEL=" + level->text + (number == 5.0 ? " (BSIM2)" : " (MOS6)") +
                 ", which this engine's ngspice reads as another device in its PSpice compatibility mode: "
                 "choose a model of another level";
    }
  }
}

}  // namespace vel::engine
