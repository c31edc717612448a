/*
 * Sorts the lines of a netlist deck into decks for separate engine runs, and carries such a deck
 * to another process as text. SplitIsolatedAnalyses fills an AnalysisSplit first;
 * SeparateAcFromDeviceSaves then works on that split's main deck. Both assign lines to cards by
 * the lower-case first word, a "+" line going with the card before it. PartFileText and
 * ReadPartFile are the two halves of one file format, and RawFilePlotTypes separately walks a raw
 * output file.
 */
#include "engine/analysis_parts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/raw_plot_map.h"

namespace vel::engine {
namespace {

// A blank line gives an empty word, which matches no card. "+ 5" gives "+" and "+5" gives "+5", so
// callers must test for continuations by prefix, not by equality.
std::string FirstWordLower(const std::string& line) {
  std::string word;
  for (char c : line) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (word.empty()) continue;
      break;
    }
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return word;
}

bool IsIsolated(const std::string& word) { return word == ".pz" || word == ".sens"; }

bool StartsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

}  // namespace

bool IsAnalysisCard(const std::string& word) {
  static const char* const kAnalyses[] = {".op", ".dc", ".ac", ".tran", ".noise", ".pz",
                                          ".sens", ".disto", ".tf", ".pss", ".sp"};
  for (const char* analysis : kAnalyses)
    if (word == analysis) return true;
  return false;
}

// Lines owned by no analysis card, the title among them, go to main and to each part, so a part is
// a complete deck. With .op, .sens and .pz, main keeps .op and parts receives two decks, one with
// .sens and one with .pz.
AnalysisSplit SplitIsolatedAnalyses(const std::vector<std::string>& lines) {
  // Each card with its continuation lines: the first line's index and how
  // many lines it takes.
  struct Card {
    size_t first;
    size_t count;
    bool isolated;
  };
  std::vector<Card> cards;
  for (size_t i = 1; i < lines.size(); ++i) {  // line 0 is the title
    const std::string word = FirstWordLower(lines[i]);
    if (!IsAnalysisCard(word)) continue;
    size_t count = 1;
    while (i + count < lines.size() && FirstWordLower(lines[i + count]).rfind('+', 0) == 0) ++count;
    cards.push_back({i, count, IsIsolated(word)});
  }
  AnalysisSplit split;
  size_t isolated = 0;
  for (const Card& card : cards) isolated += card.isolated ? 1 : 0;
  // A pole-zero or sensitivity card that is the deck's single analysis stays in main, as no other
  // analysis shares its process.
  if (isolated == 0 || cards.size() < 2) {
    split.main = lines;
    split.main_has_analysis = !cards.empty();
    return split;
  }
  // Which card (if any) each line belongs to.
  std::vector<int> owner(lines.size(), -1);
  for (size_t c = 0; c < cards.size(); ++c)
    for (size_t k = 0; k < cards[c].count; ++k) owner[cards[c].first + k] = static_cast<int>(c);
  for (size_t i = 0; i < lines.size(); ++i)
    if (owner[i] < 0 || !cards[owner[i]].isolated) split.main.push_back(lines[i]);
  // False when the isolated cards were the deck's sole analyses: main then holds nothing to run.
  split.main_has_analysis = cards.size() > isolated;
  for (size_t c = 0; c < cards.size(); ++c) {
    if (!cards[c].isolated) continue;
    std::vector<std::string> part;
    for (size_t i = 0; i < lines.size(); ++i)
      if (owner[i] < 0 || owner[i] == static_cast<int>(c)) part.push_back(lines[i]);
    split.parts.push_back(std::move(part));
  }
  return split;
}

namespace {

// The entries of a card's line: the words after the keyword, or after the
// "+" of a continuation line.
std::vector<std::string> CardEntries(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string word;
  in >> word;
  // A "+" written against its first entry, as in "+v(2)", still yields that entry; a bare "+" or
  // the card's keyword is dropped.
  if (word.size() > 1 && word[0] == '+') words.push_back(word.substr(1));
  while (in >> word) words.push_back(word);
  return words;
}

// The card each line belongs to: the keyword of its first line (lower
// case); the title line belongs to none.
std::vector<std::string> LineCards(const std::vector<std::string>& lines) {
  std::vector<std::string> card(lines.size());
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string word = FirstWordLower(lines[i]);
    // Copying the previous line's card carries the keyword down a run of continuations. A blank
    // line breaks the run, since its word is empty.
    card[i] = StartsWith(word, "+") ? card[i - 1] : word;
  }
  return card;
}

}  // namespace

bool IsDeviceQuantity(const std::string& entry) { return !entry.empty() && entry[0] == '@'; }

std::vector<std::string> SaveEntries(const std::vector<std::string>& lines) {
  const std::vector<std::string> card = LineCards(lines);
  std::vector<std::string> entries;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (card[i] != ".save") continue;
    for (std::string& entry : CardEntries(lines[i])) entries.push_back(std::move(entry));
  }
  return entries;
}

bool SavesEveryVector(const std::vector<std::string>& lines) {
  const std::vector<std::string> card = LineCards(lines);
  if (std::find(card.begin(), card.end(), ".save") == card.end()) return true;
  const std::vector<std::string> saves = SaveEntries(lines);
  return std::any_of(saves.begin(), saves.end(),
                     [](const std::string& entry) { return FirstWordLower(entry) == "all"; });
}

// Needs main already filled, and leaves parts alone. main_has_analysis needs no update: main keeps
// the other analyses in one case and its AC card in the other.
void SeparateAcFromDeviceSaves(AnalysisSplit* split) {
  const std::vector<std::string>& lines = split->main;
  const std::vector<std::string> card = LineCards(lines);
  const std::vector<std::string> saves = SaveEntries(lines);
  const bool saves_devices = std::any_of(saves.begin(), saves.end(), IsDeviceQuantity);
  const bool has_ac = std::find(card.begin(), card.end(), ".ac") != card.end();
  const bool has_other = std::any_of(card.begin(), card.end(),
                                     [](const std::string& c) { return IsAnalysisCard(c) && c != ".ac"; });
  if (!has_ac || !saves_devices) return;
  if (has_other) {
    // The part runs as ngspice streams it, which takes device quantities
    // and writes the names of the run unmarched.
    std::vector<std::string> ac_deck, others;
    // Lines of no analysis, save cards included, go to both decks, so the AC deck keeps its device
    // quantities. Several .ac cards end up together in the one leading deck.
    for (size_t i = 0; i < lines.size(); ++i) {
      if (card[i] != ".ac") others.push_back(lines[i]);
      if (card[i] == ".ac" || !IsAnalysisCard(card[i])) ac_deck.push_back(lines[i]);
    }
    // `lines` refers to split->main, so this move has to wait until both decks are built.
    split->main = std::move(others);
    split->leading.push_back(std::move(ac_deck));
    return;
  }
  // Alone, the AC analysis runs on the deck without its device quantities,
  // their entries on the line of its first save card (none left, no line).
  std::string kept = ".SAVE";
  for (const std::string& entry : saves)
    if (!IsDeviceQuantity(entry)) kept += " " + entry;
  std::vector<std::string> deck;
  bool saves_written = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (card[i] != ".save") {
      deck.push_back(lines[i]);
    } else if (!saves_written) {
      saves_written = true;
      // ".save v(1) @m1[id]" followed by "+ v(2)" becomes the one line ".SAVE v(1) v(2)". With
      // device quantities alone, no save card remains, and SavesEveryVector is true of such a
      // deck.
      if (kept != ".SAVE") deck.push_back(kept);
    }
  }
  split->main = std::move(deck);
}

std::string PartFileText(const std::vector<std::string>& lines, const std::vector<std::string>& commands) {
  // The count is what divides deck lines from commands on reading, so no deck line may contain a
  // newline.
  std::string text = std::to_string(lines.size()) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  for (const std::string& command : commands) text += command + "\n";
  return text;
}

// A first line that is missing or does not parse to its end as a number fails with the outputs
// untouched. Too few deck lines also fail, but what was read stays in the outputs. A count of 2
// before three lines gives two deck lines and one command.
bool ReadPartFile(const std::string& path, std::vector<std::string>* lines, std::vector<std::string>* commands) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!std::getline(in, line)) return false;
  char* end = nullptr;
  const unsigned long count = std::strtoul(line.c_str(), &end, 10);
  if (end == line.c_str() || *end != 0) return false;
  lines->clear();
  commands->clear();
  while (std::getline(in, line)) (lines->size() < count ? lines : commands)->push_back(line);
  return lines->size() == count;
}

std::vector<int> RawFilePlotTypes(const std::string& path) {
  std::vector<int> types;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (in) {
    std::string name;
    long variables = 0, points = 0;
    bool complex = false, binary = false, values = false;
    while (std::getline(in, line)) {
      if (StartsWith(line, "Plotname: ")) name = line.substr(10);
      else if (StartsWith(line, "Flags: ")) complex = line.find("complex") != std::string::npos;
      else if (StartsWith(line, "No. Variables: ")) variables = std::atol(line.c_str() + 15);
      else if (StartsWith(line, "No. Points: ")) points = std::atol(line.c_str() + 12);
      else if (line == "Binary:") binary = true;
      else if (line == "Values:") values = true;
      if (binary || values) break;
    }
    // The file ended before a data marker, so a header begun but not finished adds no type.
    if (!binary && !values) break;
    const PlotKind kind = StartsWith(name, "Pole-Zero")              ? PlotKind::kPoleZero
                          : StartsWith(name, "Sensitivity")          ? PlotKind::kSensitivity
                          : StartsWith(name, "Operating Point")      ? PlotKind::kOperatingPoint
                          : StartsWith(name, "AC Analysis")          ? PlotKind::kAC
                          : StartsWith(name, "DC transfer")          ? PlotKind::kDC
                                                                     : PlotKind::kUnknown;
    // Recorded before the data is skipped, so a plot whose data is cut short still counts.
    types.push_back(ReaderPlotType(kind, name));
    if (binary) {
      // A real value takes 8 bytes and a complex one 16, so 10 points of 3 complex variables skip
      // 480 bytes. A wrong size would start the search for the next header inside the data.
      in.seekg(static_cast<std::streamoff>(points) * variables * (complex ? 16 : 8), std::ios::cur);
    } else {
      // Text data is counted as one line per value, complex or not: 10 points of 3 variables are
      // 30 lines.
      for (long k = 0; k < points * variables && std::getline(in, line); ++k) {
      }
    }
  }
  return types;
}

}  // namespace vel::engine
