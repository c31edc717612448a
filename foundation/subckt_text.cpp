#include "foundation/subckt_text.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/expression_evaluator.h"
#include "foundation/number_text.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "foundation/subckt_expressions.h"
#include "foundation/words.h"

namespace {

constexpr std::string_view kParamsWord = "params:";

// Words separated by runs of whitespace (tabs count as blanks).
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && IsAsciiSpace(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !IsAsciiSpace(text[pos])) ++pos;
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

// A body that begins with this marker line asks for its header pins to be
// neither reported nor probed.
bool HasPinlessMarker(std::string_view line) { return line.substr(0, 4) == "*#$@"; }

// The header without its parameter part. "params:" is found in any case;
// without it the line is cut before the first assignment's name. A line
// that is nothing but an assignment keeps its text: it has no header
// words to keep.
std::string CutParameterPart(std::string_view header) {
  const std::size_t equals = header.find('=');
  if (equals == std::string_view::npos) return std::string(header);
  const std::size_t params = FindNoCase(header, kParamsWord);
  if (params != std::string_view::npos && params < equals) {
    return std::string(header.substr(0, params));
  }
  const std::string beforeEquals = TabsToBlanks(header.substr(0, equals));
  const std::string_view trimmed = TrimRightAscii(beforeEquals);
  const std::size_t lastBlank = trimmed.rfind(' ');
  if (lastBlank == std::string_view::npos) return std::string(header);
  return std::string(trimmed.substr(0, lastBlank));
}

// The values of a parameter list's names that our evaluator knows for sure,
// in order, so that a later value may use an earlier name ({G*2}). A value
// it cannot know (a global parameter, a function the engine reads its own
// way) goes to `unresolved` as written, for the engine to evaluate.
SubcktParameterValues LookUpAssignedValues(std::string_view assignments,
                                           std::vector<ParameterAssignment>* unresolved = nullptr) {
  SubcktParameterValues values;
  for (ParameterAssignment& assignment : SplitParameterAssignments(assignments)) {
    double value = 0;
    const char first = assignment.value.empty() ? '\0' : assignment.value.front();
    if (first == '{' || first == '\'' || first == '"') {
      std::string expression;
      for (const char c : assignment.value) {
        if (c != '{' && c != '}' && c != '\'' && c != '"') expression += c;
      }
      const SubstitutedExpression substituted = SubstituteParameters(expression, values);
      if (substituted.foldable && EvaluateExpression(substituted.text, value) && std::isfinite(value)) {
        values.Set(assignment.name, value);
        SetVariable(assignment.name, value);
        continue;
      }
      // The list reader took the text for a plain number: it is none.
      DeleteVariable(assignment.name);
    } else if (LookupVariable(assignment.name, value)) {
      values.Set(assignment.name, value);
      continue;
    }
    if (unresolved != nullptr) unresolved->push_back(std::move(assignment));
  }
  return values;
}

bool IsParamLine(std::string_view line) { return StartsWithNoCase(TrimLeftAscii(line), ".param"); }

// Defines the names of one ".param" body line, for the evaluator and for
// the body's expressions. A value the evaluator cannot know for sure (it
// reads a global parameter, say) defines nothing; with `forEngine` the
// line then becomes what the engine needs of it: every value folded or,
// where it cannot be, the expression with the parameters' values put in.
// A line folded whole becomes a comment, its values being in the body.
void DefineParamLine(std::string& line, SubcktParameterValues& values, bool forEngine) {
  constexpr std::string_view kParam = ".param";
  const std::size_t at = FindNoCase(line, kParam);
  if (at == std::string::npos) return;
  // The character after ".param" is passed over: normally a blank, or the
  // "s" of ".params".
  const std::size_t start = at + kParam.size() + 1;
  if (start >= line.size()) return;
  std::string_view rest = std::string_view(line).substr(start);
  rest = rest.substr(0, rest.find(';'));
  std::string engineLine = ".param";
  bool allFolded = true;
  for (const ParameterAssignment& assignment : SplitParameterAssignments(rest)) {
    std::string expression;
    for (const char c : assignment.value) {
      if (c != '{' && c != '}' && c != '\'') expression += c;
    }
    const SubstitutedExpression substituted = SubstituteParameters(expression, values);
    double value = 0;
    if (!substituted.foldable || !EvaluateExpression(substituted.text, value) || !std::isfinite(value)) {
      allFolded = false;
      engineLine += " " + assignment.name + "={" + substituted.text + "}";
      continue;
    }
    values.Set(assignment.name, value);
    EvaluateNameValue(assignment.name, FormatShortestNumber(value));
    engineLine += " " + assignment.name + "=" + FormatShortestNumber(value);
  }
  if (!forEngine || !IsParamLine(line)) return;
  line = allFolded ? "*" : std::move(engineLine);
}

// Replaces every open...close expression of a line by its value, in one
// pass: an open character is remembered, and a close character ends the
// expression opened last, so nested delimiters work out innermost first
// ({2*{G}}). A close character with no open one before it, and an open one
// never closed, stay as written. An expression that reads node voltages,
// branch currents or names only the engine knows stays for the engine,
// delimiters and all, with the parameters' values in place of their names.
// Values go in as the shortest text that reads back the same double. They
// are never scanned again, so the work stays linear in the line.
void ReplaceDelimitedExpressions(std::string& line, char open, char close, const SubcktParameterValues& values) {
  if (line.find(open) == std::string::npos) return;
  std::string out;
  out.reserve(line.size());
  std::vector<std::size_t> opened;  // positions in `out`
  for (const char c : line) {
    // With one character for both, it closes when something is open.
    if (c == close && !opened.empty()) {
      const std::size_t openAt = opened.back();
      opened.pop_back();
      const SubstitutedExpression substituted =
          SubstituteParameters(TrimAscii(std::string_view(out).substr(openAt + 1)), values);
      double value = 0;
      if (substituted.foldable && EvaluateExpression(substituted.text, value) && std::isfinite(value)) {
        out.resize(openAt);
        out += FormatShortestNumber(value);
        continue;
      }
      out.resize(openAt + 1);
      out += substituted.text;
      out += c;
    } else if (c == open) {
      opened.push_back(out.size());
      out += c;
    } else {
      out += c;
    }
  }
  line = std::move(out);
}

// A behavioural source's formula (after its first "=", and its "+" lines)
// gets the parameters' values: the netlist form has no parameters left.
void SubstituteInSourceFormulas(std::vector<TCNameValueData>& items, const SubcktParameterValues& values) {
  bool inSource = false;
  for (std::size_t i = 1; i < items.size(); ++i) {
    std::string& line = items[i].name;
    const std::string_view lead = TrimLeftAscii(line);
    if (lead.empty() || lead.front() == '*') continue;
    if (lead.front() == '+') {
      if (!inSource) continue;
      const std::size_t plus = line.find('+');
      line = line.substr(0, plus + 1) + SubstituteParameters(std::string_view(line).substr(plus + 1), values).text;
      continue;
    }
    inSource = lead.front() == 'B' || lead.front() == 'b';
    if (!inSource) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    line = line.substr(0, equals + 1) + SubstituteParameters(std::string_view(line).substr(equals + 1), values).text;
  }
}

// Defines the assignments and the body's .param names, then puts the
// values into the body's expressions; answers the assignments whose values
// only the engine can know.
std::vector<ParameterAssignment> EvaluateBody(std::vector<TCNameValueData>& items, std::string_view assignments,
                                              char open, char close, bool forEngine) {
  const SpiceTextNumbersScope spiceText;
  std::vector<ParameterAssignment> unresolved;
  if (items.size() < 2) return unresolved;
  // A list the evaluator refuses defines nothing: its names all go to the
  // engine.
  if (!EvaluateAssignmentList(assignments)) ClearVariables();
  SubcktParameterValues values = LookUpAssignedValues(assignments, &unresolved);
  for (std::size_t i = 1; i < items.size(); ++i) DefineParamLine(items[i].name, values, forEngine);
  for (std::size_t i = 1; i < items.size(); ++i) {
    ReplaceDelimitedExpressions(items[i].name, open, close, values);
  }
  if (!values.Empty()) SubstituteInSourceFormulas(items, values);
  return unresolved;
}

// The header's assignments, replaced by each override that is not empty.
std::string EffectiveAssignments(std::string_view header, std::string_view overrideText,
                                 std::string_view secondOverrideText) {
  std::string assignments = TCSpiceParameters::GetHeaderParameterText(header);
  const std::string_view trimmedOverride = TrimAscii(overrideText);
  if (!trimmedOverride.empty()) assignments = trimmedOverride;
  if (!secondOverrideText.empty()) assignments = secondOverrideText;
  return assignments;
}

}  // namespace

std::string PinProbeBodyNode(const std::vector<std::string>& pins, std::size_t index) {
  for (std::size_t earlier = 0; earlier < index; ++earlier) {
    if (EqualsNoCase(pins[earlier], pins[index])) return "!open" + std::to_string(index);
  }
  return pins[index];
}

std::vector<std::string> ParseSubcktHeaderPins(std::string_view headerLine) {
  const std::vector<std::string_view> words = SplitWords(headerLine);
  std::vector<std::string> pins;
  // Words 0 and 1 are the keyword and the name.
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (EqualsNoCase(word, kParamsWord)) break;
    const std::size_t equals = word.find('=');
    if (equals != std::string_view::npos) {
      // "G = 10": the word before the "=" names an assignment.
      if (equals == 0 && !pins.empty()) pins.pop_back();
      break;
    }
    pins.emplace_back(word);
  }
  return pins;
}

std::string TCSpiceParameters::GetHeaderParameterText(std::string_view line) {
  const std::string text = TabsToBlanks(line);
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return {};
  std::size_t nameStart = equals;
  while (nameStart > 0 && text[nameStart - 1] == ' ') --nameStart;
  while (nameStart > 0 && text[nameStart - 1] != ' ') --nameStart;
  std::string_view part = TrimAscii(std::string_view(text).substr(nameStart));
  // "params:G=10" written without a blank.
  if (StartsWithNoCase(part, kParamsWord)) part = TrimAscii(part.substr(kParamsWord.size()));
  return std::string(part);
}

std::string TCSpiceParameters::GetSubcktParameterText() const {
  if (items.empty()) return {};
  return GetHeaderParameterText(items.front().name);
}

std::string TCSpiceParameters::GetSubcktPins(std::vector<std::string>& pins) const {
  pins.clear();
  if (items.size() < 3 || HasPinlessMarker(items[1].name)) return {};
  pins = ParseSubcktHeaderPins(items.front().name);
  std::string text;
  for (const std::string& pin : pins) text += pin + " ";
  return text;
}

void TCSpiceParameters::SetSubcktParameterText(std::string_view parameterText) {
  const std::string_view text = TrimAscii(parameterText);
  if (items.empty() || text.empty()) return;
  // The pins come from the header itself, so a short or marked subcircuit
  // keeps them.
  std::string header = "." + identity.keyword + " " + identity.name + " ";
  for (const std::string& pin : ParseSubcktHeaderPins(items.front().name)) header += pin + " ";
  header += text;
  items.front().name = std::move(header);
}

void TCSpiceParameters::PrepareSubcktForNetlist(std::string_view overrideText,
                                                std::string_view secondOverrideText) {
  if (items.size() < 2) return;
  const std::vector<ParameterAssignment> unresolved =
      EvaluateBody(items, EffectiveAssignments(items.front().name, overrideText, secondOverrideText), '{', '}', true);
  std::string& header = items.front().name;
  if (GetHeaderParameterText(header).empty()) return;
  header = CutParameterPart(header);
  // What only the engine can evaluate stays its parameter, the body still
  // naming it.
  if (unresolved.empty()) return;
  header.erase(TrimRightAscii(header).size());
  header += " params:";
  for (const ParameterAssignment& assignment : unresolved) header += " " + assignment.name + "=" + assignment.value;
}

void TCSpiceParameters::EvaluateSubcktWithOverrides(std::string_view overrideText,
                                                    std::string_view secondOverrideText) {
  if (items.size() < 2) return;
  EvaluateSubcktParams(EffectiveAssignments(items.front().name, overrideText, secondOverrideText), '{', '}');
}

void TCSpiceParameters::EvaluateSubcktParams(std::string_view assignments, char open,
                                             char close) {
  EvaluateBody(items, assignments, open, close, false);
}

void TCSpiceParameters::AddPinCurrentProbes() {
  if (!GetProgramOptionsView().addSubcktCurrentProbes) return;
  if (items.size() < 3 || HasPinlessMarker(items[1].name)) return;
  const std::string header = items.front().name;
  const std::vector<std::string_view> words = SplitWords(header);
  if (words.size() < 3) return;  // no pins or parameters after the name
  const std::string name(words[1]);
  const std::vector<std::string> pins = ParseSubcktHeaderPins(header);
  if (pins.empty()) return;
  for (const std::string& pin : pins) {
    // Probed already (by us or by hand): leave the whole subcircuit alone.
    if (pin.find_first_of("!#$") != std::string::npos ||
        pin.find("_qvi_pin") != std::string::npos) {
      return;
    }
  }
  // The sources go right after the header: its "+" lines are part of it
  // already, and anywhere later they could come between a statement and
  // its own "+" continuation, or inside a nested definition.
  const std::size_t insertAt = 1;
  std::string newHeader = ".subckt " + name + " ";
  for (std::size_t i = 0; i < pins.size(); ++i) {
    // A pin the engine takes for ground ("0", "gnd") is ground inside the
    // subcircuit as well: a source from it to itself would short it.
    if (pins[i] == "0" || EqualsNoCase(pins[i], "gnd")) {
      newHeader += pins[i] + " ";
      continue;
    }
    const std::string index = std::to_string(i);
    const std::string innerNode = "!" + index + "_" + pins[i] + " ";
    newHeader += innerNode;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 TCNameValueData("V!" + index + " " + innerNode + " " + PinProbeBodyNode(pins, i) + " 0", 0.0));
  }
  const std::string parameters = GetHeaderParameterText(header);
  if (!parameters.empty()) newHeader += " " + parameters;
  items.front().name = std::move(newHeader);
}

void TCSpiceParameters::MoveNestedSubckts(std::vector<std::string>& lines) {
  if (!GetProgramOptionsView().flattenNestedSubckts || lines.size() < 2) return;
  // Each definition keeps its own lines in order; its nested definitions
  // follow it, each flattened the same way. Block 0 is the outer
  // subcircuit, which no ".ends" closes here (its own ".ends" stays in its
  // lines). Depth is counted, so a definition nested two deep ends at its
  // own ".ends" and not at its parent's.
  struct Block {
    std::vector<std::string> lines;
    std::vector<std::size_t> children;
  };
  std::vector<Block> blocks(1);
  std::vector<std::size_t> open{0};
  blocks[0].lines.push_back(std::move(lines[0]));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string first = ToLowerAscii(GetFirstWord(lines[i]));
    if (first == ".subckt") {
      blocks[open.back()].children.push_back(blocks.size());
      open.push_back(blocks.size());
      blocks.emplace_back();
      blocks.back().lines.push_back(std::move(lines[i]));
    } else {
      // A line that begins with ".ends" closes, whatever follows (".ends;").
      const bool closes = StartsWithNoCase(TrimLeftAscii(lines[i]), ".ends");
      blocks[open.back()].lines.push_back(std::move(lines[i]));
      if (closes && open.size() > 1) open.pop_back();
    }
  }
  lines.clear();
  // Pre-order walk without recursion: the input decides the depth.
  std::vector<std::size_t> pending{0};
  while (!pending.empty()) {
    Block& block = blocks[pending.back()];
    pending.pop_back();
    for (std::string& line : block.lines) lines.push_back(std::move(line));
    pending.insert(pending.end(), block.children.rbegin(), block.children.rend());
  }
}

std::string EvaluateAssignmentText(std::string_view context, std::string_view text) {
  if (context.empty()) return std::string(text);
  if (text.empty()) return {};
  const SpiceTextNumbersScope spiceText;
  const long long pairs = CountChar(text, '=');
  EvaluateAssignmentList(context);
  const SubcktParameterValues values = LookUpAssignedValues(context);
  LazyFieldTable fields(text, 2 * pairs + 1);
  std::string result;
  for (long long i = 0; i < pairs; ++i) {
    const std::string name = fields.Take();
    std::string value = fields.Take();
    if (value.find('{') != std::string::npos) {
      std::string expression;
      for (char c : value) {
        if (c != '{' && c != '}') expression += c;
      }
      // A value that names what only the engine knows stays braced for it,
      // with the context's values put in.
      const SubstitutedExpression substituted = SubstituteParameters(expression, values);
      double number = 0;
      if (substituted.foldable && EvaluateExpression(substituted.text, number) && std::isfinite(number)) {
        value = FormatSpiceTextValue(number);
      } else {
        value = "{" + substituted.text + "}";
      }
    }
    result += name + "=" + value + " ";
  }
  return result;
}

std::string CoefficientsToPolynomial(std::string_view text) {
  const std::string_view list = TrimAscii(text);
  if (list.size() < 2 || list.front() != '[' || list.back() != ']') return {};
  const std::vector<std::string_view> coefficients =
      SplitWords(list.substr(1, list.size() - 2));
  std::string polynomial;
  std::size_t power = coefficients.size();
  for (const std::string_view c : coefficients) {
    --power;
    polynomial += c;
    if (power > 1) {
      polynomial += "s^" + std::to_string(power) + " + ";
    } else if (power == 1) {
      polynomial += "s + ";
    }
  }
  return polynomial;
}

std::string PolynomialToCoefficients(std::string_view text) {
  std::string terms;
  terms.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    terms += c == '+' ? ' ' : ToLowerAscii(c);
  }
  // One blank between coefficients wherever the constant stands, so that
  // "3 + 2s" cannot run together as "32".
  std::string coefficients;
  for (const std::string_view term : SplitWords(terms)) {
    if (!coefficients.empty()) coefficients += ' ';
    const std::size_t s = term.find('s');
    if (s == std::string_view::npos) {
      coefficients += term;
    } else {
      coefficients += s == 0 ? std::string_view("1") : term.substr(0, s);
    }
  }
  return "[" + coefficients + "]";
}
