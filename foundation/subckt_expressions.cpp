#include "foundation/subckt_expressions.h"

#include <cstddef>

#include "foundation/ascii_text.h"
#include "foundation/spice_text_value.h"

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStartChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStartChar(c) || IsAsciiDigit(c); }

// Functions our evaluator computes exactly as the engine does. "log" is
// left out (the engine's is the natural logarithm), as are the ones the
// engine does not have.
bool IsSharedFunction(std::string_view lowerName) {
  for (const std::string_view name : {"sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "asinh",
                                      "acosh", "atanh", "exp", "ln", "sqrt", "floor", "ceil", "abs"}) {
    if (lowerName == name) return true;
  }
  return false;
}

// Functions whose arguments are nodes or devices, not expressions.
bool TakesCircuitNames(std::string_view lowerName) { return lowerName == "v" || lowerName == "i"; }

std::string ValueText(double value) {
  const std::string text = FormatShortestNumber(value);
  return value < 0 ? "(" + text + ")" : text;
}

// Past a number in SPICE form: digits and point, an exponent, then scale
// and unit letters (2.5E0, 4k7, 10meg, 1.2nF).
std::size_t NumberEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && (IsAsciiDigit(text[at]) || text[at] == '.')) ++at;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t next = at + 1;
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) ++next;
    if (next < text.size() && IsAsciiDigit(text[next])) {
      at = next;
      while (at < text.size() && IsAsciiDigit(text[at])) ++at;
    }
  }
  while (at < text.size() && (IsNameChar(text[at]) || text[at] == '.')) ++at;
  return at;
}

}  // namespace

void SubcktParameterValues::Set(std::string_view name, double value) { values_[ToUpperAscii(name)] = value; }

bool SubcktParameterValues::Find(std::string_view name, double& value) const {
  const auto found = values_.find(ToUpperAscii(name));
  if (found == values_.end()) return false;
  value = found->second;
  return true;
}

SubstitutedExpression SubstituteParameters(std::string_view text, const SubcktParameterValues& values) {
  SubstitutedExpression result;
  result.text.reserve(text.size());
  bool foldable = true;
  bool anyOperand = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (IsAsciiDigit(c) || (c == '.' && at + 1 < text.size() && IsAsciiDigit(text[at + 1]))) {
      const std::size_t end = NumberEnd(text, at);
      result.text.append(text.substr(at, end - at));
      anyOperand = true;
      at = end;
      continue;
    }
    if (!IsNameStartChar(c)) {
      // Only what our evaluator reads as the engine does: no powers (their
      // order differs), no comparisons, no quotes or nested braces.
      if (std::string_view(" \t+-*/()").find(c) == std::string_view::npos) foldable = false;
      result.text += c;
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    const std::string_view name = text.substr(at, end - at);
    const std::string lower = ToLowerAscii(name);
    std::size_t next = end;
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
    const bool call = next < text.size() && text[next] == '(';
    if (call && TakesCircuitNames(lower)) {
      // v(out,ref) and i(vsense) go through whole: circuit names.
      int depth = 0;
      std::size_t close = next;
      for (; close < text.size(); ++close) {
        if (text[close] == '(') ++depth;
        if (text[close] == ')' && --depth == 0) break;
      }
      close = close < text.size() ? close + 1 : close;
      result.text.append(text.substr(at, close - at));
      foldable = false;
      at = close;
      continue;
    }
    double value = 0;
    if (call) {
      if (!IsSharedFunction(lower)) foldable = false;
      result.text.append(name);
    } else if (values.Find(name, value)) {
      result.text += ValueText(value);
      anyOperand = true;
    } else if (lower == "pi") {
      result.text += ValueText(3.141592653589793);
      anyOperand = true;
    } else {
      // Only the engine knows it (time, temper, a global parameter).
      foldable = false;
      result.text.append(name);
    }
    at = end;
  }
  result.foldable = foldable && anyOperand;
  return result;
}

std::vector<ParameterAssignment> SplitParameterAssignments(std::string_view text) {
  std::vector<ParameterAssignment> assignments;
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == ',')) ++at;
  };
  while (at < text.size()) {
    skipBlanks();
    const std::size_t nameBegin = at;
    while (at < text.size() && text[at] != '=' && text[at] != ' ' && text[at] != '\t') ++at;
    const std::string_view name = text.substr(nameBegin, at - nameBegin);
    skipBlanks();
    if (at >= text.size() || text[at] != '=' || name.empty()) {
      // A word that assigns nothing ("params:") is passed over.
      if (at == nameBegin) ++at;
      continue;
    }
    ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t valueBegin = at;
    if (at < text.size() && (text[at] == '{' || text[at] == '\'' || text[at] == '"')) {
      const char close = text[at] == '{' ? '}' : text[at];
      int depth = 0;
      for (; at < text.size(); ++at) {
        if (close == '}' && text[at] == '{') ++depth;
        if (text[at] == close && (close != '}' || --depth == 0) && at > valueBegin) {
          ++at;
          break;
        }
      }
    } else {
      // A function's arguments belong to the value: pow(G,3).
      int depth = 0;
      for (; at < text.size(); ++at) {
        const char c = text[at];
        if (depth == 0 && (c == ' ' || c == '\t' || c == ',')) break;
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
      }
    }
    assignments.push_back({std::string(name), std::string(text.substr(valueBegin, at - valueBegin))});
  }
  return assignments;
}
