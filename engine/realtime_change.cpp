/*
 * Turns a value change from the front end into ngspice's terms, working only on text: deck lines,
 * a printed vector and a command string. The function name SourceFunctionOf finds and the numbers
 * PrintedValues reads have the form FunctionArgumentAlter takes, which writes the whole argument
 * list back with one entry replaced. Nothing is kept between calls, and a failed lookup shows as
 * an empty result or 0.
 */
#include "engine/realtime_change.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sstream>

namespace vel::engine {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Number(double value) {
  char text[32];
  // Without a format, to_chars gives the shortest text that reads back as the same double,
  // whatever the locale; 32 bytes hold the longest.
  const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  return std::string(text, end);
}

}  // namespace

std::string NgspiceDeviceName(const std::string& front_end_name) {
  const std::string name = Lower(front_end_name);
  const size_t colon = name.find(':');
  if (colon == std::string::npos) return name;
  const std::string designator = name.substr(0, colon);
  if (designator.empty()) return {};
  std::string out(1, designator[0]);
  std::string part;
  for (size_t at = colon + 1; at <= name.size(); ++at) {
    // The pass at name.size() flushes the last part, so "r3:x1:x2" gives "r", ".x1", ".x2", and a
    // trailing ':' is caught as an empty part.
    if (at == name.size() || name[at] == ':' || name[at] == '.') {
      if (part.empty()) return {};
      out += "." + part;
      part.clear();
    } else {
      part += name[at];
    }
  }
  return out + "." + designator;
}

std::string ResolveDeviceName(const std::vector<std::string>& lines, const std::string& front_end_name) {
  const std::string literal = Lower(front_end_name);
  if (literal.find(':') == std::string::npos) return literal;
  int depth = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::istringstream words(Lower(lines[i]));
    std::string word;
    if (!(words >> word)) continue;
    if (word == ".subckt") ++depth;
    else if (word == ".ends") --depth;
    // An element inside a definition is named by its instance, never as written.
    else if (depth <= 0 && word == literal) return literal;
  }
  return NgspiceDeviceName(literal);
}

std::string SourceFunctionOf(const std::vector<std::string>& lines, const std::string& designator) {
  const std::string wanted = Lower(designator);
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string line = Lower(lines[i]);
    // "pulse(0 5 ...)" and "pulse (0 5 ...)" alike: brackets become blanks.
    for (char& c : line)
      if (c == '(' || c == ')' || c == ',') c = ' ';
    std::istringstream words(line);
    std::string word;
    // The first line with the designator decides, even inside a .subckt; later ones are not looked
    // at.
    if (!(words >> word) || word != wanted) continue;
    while (words >> word) {
      if (word == "pulse" || word == "exp" || word == "sffm") return word;
      // Both spellings return "sin", the only one FunctionArgumentCount knows.
      if (word == "sin" || word == "sine") return "sin";
    }
    return {};
  }
  return {};
}

std::vector<double> PrintedValues(const std::string& text) {
  std::vector<double> values;
  const size_t open = text.find('(');
  if (open == std::string::npos) return values;
  const size_t close = text.find(')', open);
  std::istringstream words(text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
  std::string word;
  while (words >> word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // A word must be a number to its last character; the first that is not ends the list, keeping
    // the values before it.
    if (end == word.c_str() || *end != 0) break;
    values.push_back(value);
  }
  return values;
}

int FunctionArgumentCount(const std::string& function) {
  struct Row {
    const char* function;
    int arguments;
  };
  static constexpr Row kFunctions[] = {
      // ngspice's own counts, which go past SPICE3's for two functions.
      {"pulse", 8},  // v1 v2 td tr tf pw per np (number of pulses)
      {"sin", 6},    // vo va freq td theta phase
      {"exp", 6},    // v1 v2 td1 tau1 td2 tau2
      {"sffm", 7},   // vo va fc mdi fs tc ts (carrier and signal phase)
  };
  for (const Row& row : kFunctions)
    if (function == row.function) return row.arguments;
  return 0;
}

std::string FunctionArgumentAlter(const std::string& device, const std::string& function,
                                  std::vector<double> current, int index, double value) {
  const int count = FunctionArgumentCount(function);
  // Checked before the resize, so an outside index can neither wrap to a huge size nor grow the
  // list past the function's count.
  if (index < 0 || index >= count) return {};
  // With current {0, 5}, index 3 and value 2, the list becomes 0 5 0 2.
  if (current.size() <= static_cast<size_t>(index)) current.resize(static_cast<size_t>(index) + 1, 0.0);
  current[static_cast<size_t>(index)] = value;
  std::string command = "alter @" + device + "[" + function + "] = [";
  for (double v : current) command += " " + Number(v);
  return command + " ]";
}

}  // namespace vel::engine
