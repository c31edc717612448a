#include "engine/engine_deck.h"

#include "engine/analysis_parts.h"
#include "engine/breakdown_copy.h"
#include "engine/element_forms.h"
#include "engine/mos_model_levels.h"
#include "engine/safe_node_names.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "foundation/ascii_text.h"

namespace vel::engine {
namespace {

// A SPICE number with its scale suffix (m milli, meg mega, letters after
// the suffix ignored).
double SpiceNumber(const std::string& text) {
  double value = 0;
  const char* first = text.c_str();
  const char* last = first + text.size();
  const auto result = std::from_chars(first, last, value);
  if (result.ec != std::errc()) return 0;
  const std::string suffix = ToLowerAscii(std::string(result.ptr, last));
  struct Scale { const char* name; double factor; };
  static constexpr Scale kScales[] = {{"meg", 1e6}, {"mil", 25.4e-6}, {"t", 1e12}, {"g", 1e9},
                                      {"k", 1e3},   {"m", 1e-3},      {"u", 1e-6}, {"n", 1e-9},
                                      {"p", 1e-12}, {"f", 1e-15}};
  for (const Scale& scale : kScales)
    if (suffix.rfind(scale.name, 0) == 0) return value * scale.factor;
  return value;
}

// The path of an include card, without quotes.
std::string IncludePath(const std::string& rest) {
  std::string path = TrimBlanksAndTabs(rest);
  if (path.size() >= 2 && (path.front() == '"' || path.front() == '\'') && path.back() == path.front())
    path = path.substr(1, path.size() - 2);
  return path;
}

// The options whose effect in ngspice 39 is known (simulator settings and
// the listing flags it accepts without effect on the results).
bool KnownOption(const std::string& name) {
  static constexpr const char* kKnown[] = {
      "abstol", "reltol", "vntol", "chgtol", "trtol", "pivtol", "pivrel", "gmin", "gminsteps", "gminfactor",
      "srcsteps", "noopiter", "tnom", "temp", "itl1", "itl2", "itl3", "itl4", "itl5", "itl6", "maxord",
      "method", "defl", "defw", "defad", "defas", "bypass", "maxevtiter", "maxopalter", "ramptime",
      "convstep", "convabsstep", "autostop", "trytocompact", "badmos3", "keepopinfo", "rshunt", "cshunt",
      "interp", "klu", "sparse", "noinit", "list", "acct", "noacct", "nomod", "nopage", "node", "opts",
      "norefvalue", "warn", "maxwarns", "savecurrents", "seed", "seedinfo", "scale", "xmu", "noopac",
      "copynodesets", "nodedamping", "absdv", "reldv", "epsmin", "indverbosity", "gshunt"};
  for (const char* known : kKnown)
    if (name == known) return true;
  return false;
}

// Milliseconds of simwaittime an int still holds.
constexpr double kMaxWaitMs = 2147483647.0;

std::string OptionsWithout(const std::string& line, EngineDeck* deck) {
  std::vector<std::string> kept;
  const std::vector<std::string> words = SplitAsciiWords(line);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string lower = ToLowerAscii(words[i]);
    if (lower.rfind("floatdata", 0) == 0) {
      if (lower == "floatdata" && i + 2 < words.size() && words[i + 1] == "=") i += 2;
      deck->notes.push_back("Option floatdata ignored: the raw output holds 8-byte values");
      continue;
    }
    if (lower.rfind("noopalter", 0) == 0) {
      if (lower == "noopalter" && i + 2 < words.size() && words[i + 1] == "=") i += 2;
      continue;  // ngspice has no such option and refuses the deck over it
    }
    // The A/D voltage of a mixed-mode circuit is already the threshold of
    // the bridge models the netlist carries: that is ngspice's equivalent,
    // and nothing is lost with the option.
    if (lower == "adcv" || lower.rfind("adcv=", 0) == 0) {
      if (lower == "adcv" && i + 2 < words.size() && words[i + 1] == "=") i += 2;
      continue;
    }
    // Options ngspice would take silently as variables and do nothing with.
    struct Unused { const char* name; const char* why; };
    static constexpr Unused kUnused[] = {
        {"vargmin", "ngspice's GMINSTEPS=1 and SRCSTEPS=1 already select variable-step gmin and source stepping"},
        {"qvdesi", "it sets the accuracy of a design run, which this engine does not carry out"},
        {"qvdesv", "it sets the accuracy of a design run, which this engine does not carry out"},
        {"convlimit", "ngspice has no such option"},
    };
    bool unused = false;
    for (const Unused& option : kUnused) {
      const std::string name = option.name;
      if (lower != name && lower.rfind(name + "=", 0) != 0) continue;
      deck->notes.push_back("Option " + words[i].substr(0, name.size()) + " left out: " + option.why);
      if (lower == name && i + 2 < words.size() && words[i + 1] == "=") i += 2;
      unused = true;
    }
    if (unused) continue;
    // ngspice calls the integration order MAXORD and would keep ORDER silently.
    if (lower == "order" || lower.rfind("order=", 0) == 0) {
      kept.push_back("maxord" + words[i].substr(5));
      continue;
    }
    if (lower.rfind("simwaittime", 0) == 0) {
      std::string value = lower.size() > 12 ? lower.substr(12) : std::string();
      if (lower == "simwaittime" && i + 2 < words.size() && words[i + 1] == "=") {
        value = words[i + 2];
        i += 2;
      }
      // The wait is whole milliseconds: a value no int holds (or no number
      // at all) cannot mean a wait, and guessing one would change the run.
      const double wait = SpiceNumber(value);
      if (!(wait > -kMaxWaitMs && wait < kMaxWaitMs)) {
        if (deck->refused.empty())
          deck->refused = "the option simwaittime=" + value + " is out of range (at most " +
                          std::to_string(static_cast<int>(kMaxWaitMs)) + " ms)";
        continue;
      }
      deck->wait_time_ms = static_cast<int>(wait);
      continue;
    }
    const bool value_word = lower == "=" || (i > 0 && words[i - 1] == "=") || lower[0] == '=';
    if (i > 0 && !value_word && !KnownOption(lower.substr(0, lower.find('=')))) {
      // ngspice keeps an unknown option as a variable and does nothing with
      // it: the user must hear that the setting has no effect.
      deck->notes.push_back("Warning: option " + words[i].substr(0, words[i].find('=')) +
                            " is unknown to ngspice: ignored");
      if (lower.find('=') == std::string::npos && i + 2 < words.size() && words[i + 1] == "=") i += 2;
      continue;
    }
    kept.push_back(words[i]);
  }
  if (kept.size() <= 1) return {};
  std::string out;
  for (const std::string& word : kept) out += (out.empty() ? "" : " ") + word;
  return out;
}

}  // namespace

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines of `.lib <section>` ... `.endl` in a library text.
std::string LibrarySection(const std::string& text, const std::string& section) {
  std::istringstream in(text);
  std::string line, out;
  bool inside = false;
  while (std::getline(in, line)) {
    const std::vector<std::string> words = SplitAsciiWords(ToLowerAscii(line));
    if (!inside && words.size() >= 2 && words[0] == ".lib" && words[1] == ToLowerAscii(section)) {
      inside = true;
    } else if (inside && !words.empty() && words[0] == ".endl") {
      break;
    } else if (inside) {
      out += line + "\n";
    }
  }
  return out;
}

constexpr int kMaxIncludeDepth = 16;

// What the include cards of one deck share: the one file allowed to be
// missing, and the files being read, outermost first (a key that tells a
// file and its library section, and the name for the log).
struct IncludeContext {
  std::filesystem::path own_library;
  std::vector<std::pair<std::string, std::string>> chain;
};

// The front end treats paths without regard to case. Besides the
// schematic's own library, a sub-schematic's netlist includes its own
// `<sub>.lib`, written only when it has lines: a missing `X.lib` is the
// including netlist's own when X is that netlist's stem (a flat instance
// netlist `<sub>%<id>.cir` is named after its sub-schematic up to the '%').
bool IsOwnLibrary(const std::filesystem::path& path, const std::filesystem::path& own_library,
                  const std::filesystem::path& including_file) {
  if (!own_library.empty() &&
      ToLowerAscii(path.lexically_normal().string()) == ToLowerAscii(own_library.lexically_normal().string()))
    return true;
  std::string stem = including_file.stem().string();
  stem = stem.substr(0, stem.find('%'));
  if (stem.empty()) return false;
  return ToLowerAscii(path.filename().string()) == ToLowerAscii(stem + ".lib");
}

std::string IncludeKey(const std::filesystem::path& path, const std::string& section) {
  std::error_code ignored;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ignored);
  if (canonical.empty()) canonical = path.lexically_normal();
  return canonical.string() + '\n' + ToLowerAscii(section);
}

// Every token that begins with '$' gets the prefix instead of the '$',
// also inside the brackets of a code model's port list ("[$dout]").
std::string RenameDollarNodes(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    const bool token_start = i == 0 || std::strchr(" \t(,=[", line[i - 1]) != nullptr;
    if (line[i] == '$' && token_start) {
      out += kDollarNodePrefix;
    } else {
      out += line[i];
    }
  }
  return out;
}

// Every node token "null" becomes a node of its own.
std::string TieNullNodes(const std::string& line, int* count) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    const bool token_start = i == 0 || std::strchr(" \t[", line[i - 1]) != nullptr;
    const bool token_end = i + 4 >= line.size() || std::strchr(" \t]", line[i + 4]) != nullptr;
    if (token_start && token_end && i + 4 <= line.size() && ToLowerAscii(line.substr(i, 4)) == "null") {
      out += "vel_null_" + std::to_string(++*count);
      i += 4;
    } else {
      out += line[i++];
    }
  }
  return out;
}

// The digital pull-down that holds open input k low.
std::string NullPullDown(int k) {
  return "avel_null_" + std::to_string(k) + " vel_null_" + std::to_string(k) + " vel_null_pull";
}
constexpr const char* kNullPullModel = ".model vel_null_pull d_pulldown(load=1e-12)";

// ngspice takes a diode's area only as `area=`.
std::string DiodeArea(const std::string& line) {
  const std::vector<std::string> words = SplitAsciiWords(line);
  if (words.size() < 5 || words[4].find('=') != std::string::npos) return line;
  const char c = words[4][0];
  if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return line;
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ' ';
    out += (i == 4 ? "area=" : "") + words[i];
  }
  return out;
}

// Include files are read here and their lines handed on inline: ngspice
// reads ';' and '$' in a path as the start of a comment, and a path is
// data, never syntax.
bool TranslateLines(const std::string& text, const std::filesystem::path& folder, int depth,
                    bool has_title, EngineDeck* deck, IncludeContext* context) {
  std::istringstream in(text);
  std::string line;
  bool first = has_title;
  bool in_control = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      // The title line is never a card; ngspice would take a title
      // beginning "*ng_script" for a script of commands, shell among them.
      if (ToLowerAscii(TrimBlanksAndTabs(line)).rfind("*ng_script", 0) == 0) {
        deck->notes.push_back("Title line read as a title, not as a script of commands: " + TrimBlanksAndTabs(line));
        line = TrimBlanksAndTabs(line).substr(1);
      }
      deck->lines.push_back(line);
      first = false;
      continue;
    }
    const std::string trimmed = TrimBlanksAndTabs(line);
    const std::string lower = ToLowerAscii(trimmed);
    // ngspice runs a comment beginning "*#" as a command; a netlist and
    // its libraries are data.
    if (lower.rfind("*#", 0) == 0 && !in_control) {
      deck->notes.push_back("Command line in a comment left out: " + trimmed);
      continue;
    }
    const std::string keyword = lower.substr(0, lower.find_first_of(" \t"));
    if (in_control) {
      if (keyword == ".endc") {
        in_control = false;
      } else if (depth == 0) {
        const std::vector<std::string> words = SplitAsciiWords(lower);
        std::string joined;
        for (const std::string& w : words) joined += w;
        if (joined == "setfiletype=ascii") deck->ascii = true;
      }
      continue;
    }
    if (keyword == ".control") {
      if (depth > 0) deck->notes.push_back("Control block of an included file left out");
      in_control = true;
      continue;
    }
    if (keyword == ".end") {
      // Only the netlist's own .end ends the deck: ngspice reads on past an
      // included file's .end, through the rest of that file and the netlist.
      if (depth == 0) return true;
      deck->notes.push_back("End card of an included file skipped");
      continue;
    }
    const bool include = keyword == ".include" || keyword == ".inc";
    const bool library = keyword == ".lib";
    if (include || library) {
      std::string rest = TrimBlanksAndTabs(trimmed.substr(keyword.size()));
      std::string section;
      if (library) {
        // `.LIB <file> <section>` takes a section; without one it is an include.
        size_t split = std::string::npos;
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
          const size_t close = rest.find(rest.front(), 1);
          if (close != std::string::npos) split = close + 1;
        } else {
          split = rest.find_first_of(" \t");
        }
        if (split != std::string::npos && split < rest.size()) {
          section = TrimBlanksAndTabs(rest.substr(split));
          rest = rest.substr(0, split);
        }
      }
      std::filesystem::path path = IncludePath(rest);
      if (path.is_relative()) path = folder / path;
      // Once the deck is refused, no further file is read.
      if (!deck->refused.empty()) continue;
      std::error_code ignored;
      if (!std::filesystem::is_regular_file(path, ignored)) {
        // Only the schematic's own include library may be missing (the
        // front end writes it only when it has lines); any other missing
        // file would leave a different circuit.
        // The file being read: the netlist itself at the top.
        const std::filesystem::path including =
            context->chain.empty() ? context->own_library : std::filesystem::path(context->chain.back().second);
        if (IsOwnLibrary(path, context->own_library, including)) {
          deck->notes.push_back("Include file " + path.string() + " not found: read as empty");
        } else {
          deck->refused = "the include file " + path.string() + " was not found";
        }
        continue;
      }
      // A file that includes itself, directly or through others, would be
      // read for ever: the chain is named once and the deck refused.
      const std::string key = IncludeKey(path, section);
      std::vector<std::pair<std::string, std::string>>& chain = context->chain;
      const bool cycle = std::any_of(chain.begin(), chain.end(), [&](const auto& link) { return link.first == key; });
      if (cycle || depth + 1 >= kMaxIncludeDepth) {
        std::string names;
        for (const auto& link : chain) names += link.second + " -> ";
        names += path.string();
        deck->refused = (cycle ? "include files include each other: " : "include files nested too deeply: ") + names;
        continue;
      }
      const std::string body = section.empty() ? ReadText(path) : LibrarySection(ReadText(path), section);
      chain.emplace_back(key, path.string());
      TranslateLines(body, path.parent_path(), depth + 1, false, deck, context);
      chain.pop_back();
      continue;
    }
    if (keyword == ".options" || keyword == ".option" || keyword == ".opt") {
      const std::string options = OptionsWithout(trimmed, deck);
      if (!options.empty()) deck->lines.push_back(options);
      continue;
    }
    if (lower == ".probe") continue;
    if (keyword == ".print" || keyword == ".plot") {
      // ngspice 39 ends the noise analysis on ".PRINT NOISE" and refuses
      // ".PRINT FOUR"; every saved vector is in the raw file anyway.
      const std::string note = "The .PRINT and .PLOT cards are left out: the results are in the raw file";
      if (std::find(deck->notes.begin(), deck->notes.end(), note) == deck->notes.end()) {
        deck->notes.push_back(note);
      }
      continue;
    }
    if (keyword == ".reruns") {
      std::filesystem::path path = IncludePath(TrimBlanksAndTabs(trimmed.substr(keyword.size())));
      if (path.is_relative()) path = folder / path;
      // The netlist names its re-run file in the control file it
      // includes; a library further down names none.
      if (depth <= 1) {
        deck->rerun_file = path.string();
      } else {
        deck->notes.push_back("Re-run file " + path.string() +
                              " left out: only the netlist and the control file it includes name one");
      }
      continue;
    }  // ngspice would save every device quantity
    if (keyword == ".four" || keyword == ".fourier") {
      // Its node names as the deck gives them to ngspice.
      deck->fourier.push_back(SafeNodeNames(RenameDollarNodes(TrimBlanksAndTabs(trimmed.substr(keyword.size())))));
      continue;
    }
    if (!trimmed.empty() && trimmed[0] != '.' && trimmed[0] != '*' && trimmed[0] != '+' &&
        trimmed.size() > 2 && trimmed[1] == '$' && trimmed[2] == '#') {
      if (deck->refused.empty())
        deck->refused = "the designer line " + trimmed.substr(0, trimmed.find_first_of(" \t")) +
                        " needs a design run, which this engine does not carry out";
      continue;
    }
    if (!trimmed.empty() && trimmed[0] != '*') {
      line = SafeNodeNames(RenameDollarNodes(line));
      if (trimmed[0] != '.') line = TieNullNodes(line, &deck->null_nodes);
      if (keyword[0] == 'd') line = DiodeArea(line);
    }
    if (keyword == ".dc") {
      const std::vector<std::string> words = SplitAsciiWords(trimmed);
      if (words.size() >= 6 && ToLowerAscii(words[5]) == "dec") {
        DecadeSweep& sweep = deck->decade_sweep;
        sweep = DecadeSweep{};
        sweep.source = ToLowerAscii(words[1]);
        sweep.start = SpiceNumber(words[2]);
        sweep.stop = SpiceNumber(words[3]);
        sweep.per_decade = SpiceNumber(words[4]);
        if (words.size() >= 10) {
          sweep.nested = true;
          sweep.source2 = ToLowerAscii(words[6]);
          sweep.start2 = SpiceNumber(words[7]);
          sweep.stop2 = SpiceNumber(words[8]);
          sweep.step2 = SpiceNumber(words[9]);
        }
        // Wherever the card stands: the front end writes its analysis
        // cards into the control file that the netlist includes.
        deck->has_decade_sweep = true;
        continue;
      }
    }
    if (keyword == ".ac") {
      const std::vector<std::string> words = SplitAsciiWords(trimmed);
      if (words.size() >= 8 && ToLowerAscii(words[6]) == "x") {
        AcDeviceSweep& sweep = deck->ac_device_sweep;
        sweep.kind = ToLowerAscii(words[1]);
        sweep.points = SpiceNumber(words[2]);
        sweep.start = SpiceNumber(words[3]);
        sweep.stop = SpiceNumber(words[4]);
        sweep.device = ToLowerAscii(words[5]);
        sweep.frequency = SpiceNumber(words[7]);
        if (!(sweep.points >= 1 && sweep.points <= kMaxSweepPoints) && deck->refused.empty())
          deck->refused = "the .AC card's point count " + words[2] + " is out of range (1 to " +
                          std::to_string(kMaxSweepPoints) + ")";
        deck->has_ac_device_sweep = true;
        continue;
      }
    }
    if (IsAnalysisCard(keyword)) ++deck->analyses;
    if (keyword == ".dc") {
      const std::vector<std::string> words = SplitAsciiWords(trimmed);
      if (words.size() >= 5 && !deck->has_dc_range) {
        deck->dc_start = SpiceNumber(words[2]);
        deck->dc_stop = SpiceNumber(words[3]);
        deck->has_dc_range = true;
      }
    }
    if (keyword == ".ac") {
      const std::vector<std::string> words = SplitAsciiWords(trimmed);
      if (words.size() >= 5 && !deck->has_ac_range) {
        const std::string kind = ToLowerAscii(words[1]);
        deck->ac_start = SpiceNumber(words[3]);
        deck->ac_stop = SpiceNumber(words[4]);
        deck->ac_logarithmic = kind == "dec" || kind == "oct";
        deck->has_ac_range = !deck->ac_logarithmic || (deck->ac_start > 0 && deck->ac_stop > 0);
      }
    }
    if (keyword == ".tran") {
      const std::vector<std::string> words = SplitAsciiWords(trimmed);
      if (words.size() >= 3) {
        const double step = SpiceNumber(words[1]);
        const double stop = SpiceNumber(words[2]);
        if (step > 0 && stop > 0) deck->planned_transient_points = stop / step + 1;
        deck->transient_stop = stop;
      }
    }
    deck->lines.push_back(line);
  }
  return true;
}

}  // namespace

// ngspice uses the IC= of a capacitor or an inductor only when the
// transient is told to use initial conditions; otherwise it starts from the
// operating point without a word. One note names every such part.
void NoteUnusedInitialConditions(EngineDeck* deck) {
  bool transient = false;
  bool uic = false;
  std::vector<std::string> parts;
  for (size_t i = 1; i < deck->lines.size(); ++i) {
    const std::vector<std::string> words = SplitAsciiWords(ToLowerAscii(TrimBlanksAndTabs(deck->lines[i])));
    if (words.empty()) continue;
    if (words[0] == ".tran") {
      transient = true;
      uic = uic || std::find(words.begin(), words.end(), "uic") != words.end();
      continue;
    }
    if (words[0][0] != 'c' && words[0][0] != 'l') continue;
    for (size_t w = 3; w < words.size(); ++w) {
      if (words[w].rfind("ic=", 0) == 0 || (words[w] == "ic" && w + 1 < words.size() && words[w + 1][0] == '=')) {
        parts.push_back(SplitAsciiWords(TrimBlanksAndTabs(deck->lines[i]))[0]);
        break;
      }
    }
  }
  if (!transient || uic || parts.empty()) return;
  std::string names;
  for (const std::string& part : parts) names += (names.empty() ? "" : ", ") + part;
  deck->notes.push_back("Note: the initial conditions (IC=) of " + names +
                        " have no effect: the transient starts from the operating point; switch on "
                        "\"Use initial conditions\" in the transient set-up to start from them");
}

EngineDeck TranslateDeck(const std::string& text, const std::string& folder, const std::string& own_library) {
  EngineDeck deck;
  deck.own_library = own_library;
  IncludeContext context{own_library, {}};
  TranslateLines(text, folder, 0, true, &deck, &context);
  deck.lines.push_back(".end");
  PrivateBreakdownModels(&deck);
  RewriteElementForms(&deck.lines, &deck.notes);
  KeepMosModelLevels(&deck.lines, &deck.notes, &deck.refused);
  NoteUnusedInitialConditions(&deck);
  if (deck.null_nodes > 0) {
    std::vector<std::string> pulls;
    for (int k = 1; k <= deck.null_nodes; ++k) pulls.push_back(NullPullDown(k));
    pulls.push_back(kNullPullModel);
    deck.lines.insert(deck.lines.end() - 1, pulls.begin(), pulls.end());
  }
  return deck;
}

namespace {

// The model name of a `.model` card, lower-cased; empty for other lines.
std::string ModelName(const std::string& line) {
  const std::vector<std::string> words = SplitAsciiWords(ToLowerAscii(line));
  return words.size() >= 2 && words[0] == ".model" ? words[1] : std::string();
}

// The element name of an element line, lower-cased; empty for cards,
// comments, continuations and blank lines.
std::string ElementName(const std::string& line) {
  const std::string trimmed = TrimBlanksAndTabs(line);
  if (trimmed.empty() || !std::isalpha(static_cast<unsigned char>(trimmed[0]))) return {};
  return ToLowerAscii(trimmed.substr(0, trimmed.find_first_of(" \t")));
}

}  // namespace

std::vector<std::string> ReRunDeckLines(const EngineDeck& base, const std::vector<std::string>& libraries,
                                        const std::string& folder, const double* temperature,
                                        const std::vector<std::string>& parameter_cards,
                                        std::vector<std::string>* notes, std::vector<std::string>* faults) {
  EngineDeck added;
  // The library's open inputs are numbered on from the base deck's.
  added.null_nodes = base.null_nodes;
  for (const std::string& library : libraries) {
    std::filesystem::path path = IncludePath(library);
    if (path.is_relative()) path = std::filesystem::path(folder) / path;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
      faults->push_back("Re-run model library " + path.string() + " not found");
      continue;
    }
    IncludeContext context{base.own_library, {{IncludeKey(path, {}), path.string()}}};
    TranslateLines(ReadText(path), path.parent_path(), 1, false, &added, &context);
  }
  notes->insert(notes->end(), added.notes.begin(), added.notes.end());
  // A run's library holds the netlist's lines with that run's models: its
  // `.model` cards replace the base deck's of the same name, and its
  // element lines (the parts that name those models) the base deck's
  // elements of the same name.
  // A run's library begins with the netlist's title line, the schematic's
  // path: no card, and ngspice would take it for an unknown element.
  added.lines.erase(std::remove_if(added.lines.begin(), added.lines.end(),
                                   [](const std::string& line) {
                                     const std::string trimmed = TrimBlanksAndTabs(line);
                                     return !trimmed.empty() &&
                                            !std::isalpha(static_cast<unsigned char>(trimmed[0])) &&
                                            std::strchr(".+*", trimmed[0]) == nullptr;
                                   }),
                    added.lines.end());
  // The library's diodes with an instance BV get private models as the
  // base deck's do (a title line in front, ".end" behind, as the step expects).
  added.lines.insert(added.lines.begin(), std::string());
  added.lines.push_back(".end");
  PrivateBreakdownModels(&added);
  if (!added.refused.empty()) faults->push_back("Re-run model library refused: " + added.refused);
  added.lines.pop_back();
  added.lines.erase(added.lines.begin());
  RewriteElementForms(&added.lines, notes);
  std::string refused;
  KeepMosModelLevels(&added.lines, notes, &refused);
  if (!refused.empty()) faults->push_back("Re-run model library refused: " + refused);
  std::vector<std::string> replaced, elements;
  for (const std::string& line : added.lines) {
    if (!ModelName(line).empty()) replaced.push_back(ModelName(line));
    const std::string name = ElementName(line);
    if (!name.empty()) elements.push_back(name);
  }
  // The base deck's diodes with a BV use private copies of their models:
  // a replaced model replaces its copies, each with its BV.
  for (const BreakdownCopy& copy : base.breakdown_copies) {
    const auto has = [&](const std::string& name) {
      return std::find(replaced.begin(), replaced.end(), name) != replaced.end();
    };
    if (!has(copy.model) || has(copy.copy)) continue;
    for (size_t m = 0; m < added.lines.size(); ++m) {
      if (ModelName(added.lines[m]) != copy.model) continue;
      const std::vector<std::string> card = BreakdownCopyCard(added.lines, m, copy.model, copy.copy, copy.bv);
      added.lines.insert(added.lines.end(), card.begin(), card.end());
      replaced.push_back(copy.copy);
      break;
    }
  }
  std::vector<std::string> lines;
  bool dropping = false;
  int depth = 0;
  for (size_t i = 0; i < base.lines.size(); ++i) {
    const std::string& line = base.lines[i];
    if (i + 1 == base.lines.size()) break;  // the closing .end, added below
    const std::string trimmed = TrimBlanksAndTabs(line);
    if (dropping && !trimmed.empty() && trimmed[0] == '+') continue;  // the card's continuation
    dropping = false;
    const std::string keyword = ToLowerAscii(trimmed.substr(0, trimmed.find_first_of(" \t")));
    if (keyword == ".subckt") ++depth;
    if (keyword == ".ends") --depth;
    const std::string model = ModelName(line);
    if (!model.empty() && std::find(replaced.begin(), replaced.end(), model) != replaced.end()) {
      dropping = true;
      continue;
    }
    const std::string element = i > 0 && depth == 0 ? ElementName(line) : std::string();
    if (!element.empty() && std::find(elements.begin(), elements.end(), element) != elements.end()) {
      dropping = true;
      continue;
    }
    if (temperature != nullptr && i > 0 && ToLowerAscii(trimmed).rfind(".temp", 0) == 0) continue;
    lines.push_back(line);
  }
  lines.insert(lines.end(), added.lines.begin(), added.lines.end());
  for (int k = base.null_nodes + 1; k <= added.null_nodes; ++k)
    lines.push_back(NullPullDown(k));
  if (base.null_nodes == 0 && added.null_nodes > 0) lines.push_back(kNullPullModel);
  if (temperature != nullptr) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), *temperature).ptr;
    lines.push_back(".temp " + std::string(text, end));
  }
  lines.insert(lines.end(), parameter_cards.begin(), parameter_cards.end());
  lines.push_back(".end");
  return lines;
}

std::vector<double> DecadeValues(double start, double stop, double per_decade) {
  std::vector<double> values;
  if (!(start > 0) || !(stop >= start) || !(per_decade >= 1)) return values;
  const double ratio = std::pow(10.0, 1.0 / per_decade);
  for (int k = 0; k < kMaxSweepPoints; ++k) {
    const double value = start * std::pow(ratio, k);
    if (value > stop * (1 + 1e-9)) break;
    values.push_back(value);
  }
  return values;
}

std::vector<double> SweepValues(const std::string& kind, double points, double start, double stop) {
  if (kind == "dec") return DecadeValues(start, stop, points);
  std::vector<double> values;
  if (kind == "oct") {
    if (!(start > 0) || !(stop >= start) || !(points >= 1)) return values;
    for (int k = 0; k < kMaxSweepPoints; ++k) {
      const double value = start * std::pow(2.0, k / points);
      if (value > stop * (1 + 1e-9)) break;
      values.push_back(value);
    }
    return values;
  }
  // Checked as a double first: a count no int holds, or NaN, has no points.
  if (!(points >= 1 && points < kMaxSweepPoints + 1)) return values;
  const int count = static_cast<int>(points);
  if (count == 1) return {start};
  for (int k = 0; k < count; ++k) values.push_back(start + (stop - start) * k / (count - 1));
  return values;
}

std::vector<double> LinearValues(double start, double stop, double step) {
  std::vector<double> values;
  if (step == 0 || (stop - start) / step < 0) return {start};
  const double count = std::floor((stop - start) / step + 1e-9);
  for (int k = 0; k <= count && k < kMaxSweepPoints; ++k) values.push_back(start + k * step);
  return values;
}

bool ReadEngineDeck(const std::string& netlist_path, EngineDeck* deck, std::string* error) {
  std::ifstream in(netlist_path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the netlist " + netlist_path;
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::filesystem::path absolute = std::filesystem::absolute(netlist_path);
  const std::filesystem::path folder = absolute.parent_path();
  // The schematic's own include library: the netlist's name with ".lib".
  const std::filesystem::path own_library = folder / (absolute.stem().string() + ".lib");
  *deck = TranslateDeck(text, folder.string(), own_library.string());
  return true;
}

}  // namespace vel::engine
