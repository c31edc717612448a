#include "foundation/expression_evaluator.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <climits>
#include <cmath>

#include "foundation/number_text.h"
#include "foundation/ascii_text.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "foundation/words.h"

namespace {

// Character classes are ASCII only, never the locale's.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameStart(char c) { return IsLetter(c) || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
bool IsNumberChar(char c) { return IsDigit(c) || c == '.'; }

bool IsOperatorChar(char c) {
  switch (c) {
    case '+': case '-': case '*': case '/': case '%': case '^':
    case '(': case ')': case ',': case '=':
      return true;
    default:
      return false;
  }
}

// The letters that may follow a number's digits and carry more digits
// (4k7). An "e" or "E" with digits after it is the exponent instead.
bool IsScaleLetter(char c) {
  switch (c) {
    case 'f': case 'F': case 'p': case 'P': case 'n': case 'N': case 'u': case 'U':
    case 'm': case 'R': case 'r': case 'V': case 'v': case 'K': case 'k': case 'M':
    case 'G': case 'g': case 'T': case 't':
      return true;
    default:
      return false;
  }
}

constexpr int kMaxArguments = 4;

// A number token: digits, exponent, and a scale letter that may stand for
// the point (4k7) or be followed by unit letters. "meg" in any case is
// mega, "mil" a thousandth of an inch; the other letters scale as in the
// program's values.
double NumberTokenValue(std::string_view token) {
  std::size_t end = 0;
  while (end < token.size() && !IsLetter(token[end])) ++end;
  if (end + 1 < token.size() && (token[end] == 'e' || token[end] == 'E')) {
    ++end;
    while (end < token.size() && !IsLetter(token[end])) ++end;
  }
  const std::string_view letters = token.substr(end);
  if (StartsWithNoCase(letters, "meg")) return ParseSpiceTextValue(token);
  if (StartsWithNoCase(letters, "mil")) return ParseSpiceTextValue(token);
  std::string scaled(token.substr(0, std::min(token.size(), end + 1)));
  if (end + 1 < token.size() && IsDigit(token[end + 1])) scaled.assign(token);
  return ParseSpiceValue(scaled);
}

}  // namespace

ExpressionEvaluator::ExpressionEvaluator() { token_.reserve(kMaxTokenLength + 1); }

void ExpressionEvaluator::Reset() {
  text_ = {};
  cursor_ = 0;
  kind_ = TokenKind::None;
  operator_ = 0;
  token_.clear();
  depth_ = 0;
}

void ExpressionEvaluator::SkipBlanks() {
  while (cursor_ < text_.size() && (text_[cursor_] == ' ' || text_[cursor_] == '\t')) ++cursor_;
}

void ExpressionEvaluator::EndExpression() {
  cursor_ = text_.size();
  kind_ = TokenKind::None;
  operator_ = 0;
  token_.clear();
}

void ExpressionEvaluator::ReadToken() {
  SkipBlanks();
  token_.clear();
  operator_ = 0;
  if (cursor_ >= text_.size()) {
    kind_ = TokenKind::None;
    return;
  }
  const char c = text_[cursor_];
  const std::size_t start = cursor_;
  if (IsOperatorChar(c)) {
    kind_ = TokenKind::Operator;
    operator_ = c;
    token_.push_back(c);
    ++cursor_;
  } else if (IsNumberChar(c)) {
    kind_ = TokenKind::Number;
    while (cursor_ < text_.size() && IsNumberChar(text_[cursor_])) ++cursor_;
    // An exponent in either case (1.5E-12), when a digit follows it.
    if (cursor_ < text_.size() && (text_[cursor_] == 'e' || text_[cursor_] == 'E')) {
      std::size_t next = cursor_ + 1;
      if (next < text_.size() && (text_[next] == '+' || text_[next] == '-')) ++next;
      if (next < text_.size() && IsDigit(text_[next])) {
        cursor_ = next;
        while (cursor_ < text_.size() && IsNumberChar(text_[cursor_])) ++cursor_;
      }
    }
    if (cursor_ < text_.size() && IsScaleLetter(text_[cursor_])) {
      ++cursor_;
      if (cursor_ < text_.size() && IsDigit(text_[cursor_])) {
        // 4k7: the letter stands for the point.
        while (cursor_ < text_.size() && IsNumberChar(text_[cursor_])) ++cursor_;
      } else {
        // Unit letters after the scale letter are no name: 2meg, 10uF.
        while (cursor_ < text_.size() && IsLetter(text_[cursor_])) ++cursor_;
      }
    }
    // The whole number is consumed, so its tail cannot come back as a
    // token of its own; only the kept text is converted.
    token_.assign(text_.substr(start, std::min(cursor_ - start, kMaxTokenLength)));
  } else if (IsNameStart(c)) {
    kind_ = TokenKind::Name;
    while (cursor_ < text_.size() && IsNameChar(text_[cursor_])) ++cursor_;
    token_.assign(text_.substr(start, std::min(cursor_ - start, kSignificantNameLength)));
  } else {
    // A stray character; it ends the expression wherever it stands.
    kind_ = TokenKind::None;
    token_.push_back(c);
    ++cursor_;
    return;
  }
  SkipBlanks();
}

double ExpressionEvaluator::ParseAssignment() {
  if (kind_ == TokenKind::Name && CursorIsOn('=')) {
    const std::string name = token_;
    ReadToken();  // the "="
    ReadToken();
    if (AtEndOfText()) {
      variables_.Delete(name);
      assigned_ = true;
      return 0;
    }
    const double value = ParseSum();
    if (variables_.Set(name, value)) assigned_ = true;
    return value;
  }
  return ParseSum();
}

double ExpressionEvaluator::ParseSum() {
  double value = ParseTerm();
  while (TokenIs('+') || TokenIs('-')) {
    const char op = operator_;
    ReadToken();
    const double right = ParseTerm();
    value = op == '+' ? value + right : value - right;
  }
  return value;
}

double ExpressionEvaluator::ParseTerm() {
  double value = ParsePower();
  while (TokenIs('*') || TokenIs('/') || TokenIs('%')) {
    const char op = operator_;
    ReadToken();
    double right = ParsePower();
    if (op == '*') {
      value *= right;
    } else {
      // A zero divisor counts as 1, so a parameter that is still 0 cannot
      // make a value infinite: x/0 is x and x%0 is 0.
      if (right == 0) right = 1;
      value = op == '/' ? value / right : std::fmod(value, right);
    }
  }
  return value;
}

double ExpressionEvaluator::ParsePower() {
  double value = ParseUnary();
  if (TokenIs('^')) {
    ReadToken();
    value = std::pow(value, ParseUnary());
    // One power per operand: 2^3^2 is 8 and nothing after the second ^
    // counts, not even outside enclosing parentheses.
    if (TokenIs('^')) EndExpression();
  }
  return value;
}

double ExpressionEvaluator::ParseUnary() {
  if (TokenIs('+') || TokenIs('-')) {
    const bool negate = operator_ == '-';
    ReadToken();
    const double value = ParsePrimary();
    return negate ? -value : value;
  }
  return ParsePrimary();
}

double ExpressionEvaluator::ParsePrimary() {
  switch (kind_) {
    case TokenKind::Operator:
    {
      if (operator_ != '(' || depth_ >= kMaxNesting) break;
      ReadToken();
      if (TokenIs(')')) {
        ReadToken();
        return 0;
      }
      ++depth_;
      const double value = ParseAssignment();
      --depth_;
      // A missing ")" is forgiven.
      if (TokenIs(')')) ReadToken();
      return value;
    }
    case TokenKind::Number: {
      const double value = spiceTextNumbers_ ? ParseSpiceTextValue(token_) : NumberTokenValue(token_);
      ReadToken();
      return value;
    }
    case TokenKind::Name: {
      if (CursorIsOn('(')) return ParseFunctionCall();
      double value = 0;
      if (!variables_.Lookup(token_, value) && !LookupConstant(token_, value)) break;
      ReadToken();
      return value;
    }
    case TokenKind::None:
      break;
  }
  EndExpression();
  return 0;
}

double ExpressionEvaluator::ParseFunctionCall() {
  const ExpressionFunction* function = FindExpressionFunction(token_);
  ReadToken();  // the "("
  ReadToken();
  if (TokenIs(')') || depth_ >= kMaxNesting) {
    EndExpression();
    return 0;
  }
  std::array<double, kMaxArguments> arguments{};
  int count = 0;
  ++depth_;
  for (;;) {
    arguments[count++] = ParseAssignment();
    if (count == kMaxArguments || !TokenIs(',')) break;
    ReadToken();
  }
  --depth_;
  if (TokenIs(')')) ReadToken();
  if (function == nullptr || count != function->argumentCount) {
    EndExpression();
    return 0;
  }
  return function->function(arguments[0]);
}

int ExpressionEvaluator::EvaluateText(std::string_view text, double& value, int& assigned) {
  Reset();
  text_ = text.substr(0, text.find('\0'));
  value = 0;
  assigned_ = false;
  ReadToken();
  if (!AtEndOfText()) value = ParseAssignment();
  assigned = assigned_ ? 1 : 0;
  Reset();
  return 0;
}

bool ExpressionEvaluator::EvaluateExpression(std::string_view text, double& value) {
  try {
    int assigned = 0;
    EvaluateText(text, value, assigned);
    return true;
  } catch (...) {
    Reset();
    std::feclearexcept(FE_ALL_EXCEPT);
    return false;
  }
}

bool ExpressionEvaluator::EvaluateNameValue(std::string_view name, std::string_view valueText) {
  try {
    std::string assignment;
    assignment.reserve(name.size() + 1 + valueText.size());
    assignment.append(name).append("=").append(valueText);
    double value = 0;
    int assigned = 0;
    EvaluateText(assignment, value, assigned);
    return true;
  } catch (...) {
    Reset();
    std::feclearexcept(FE_ALL_EXCEPT);
    return false;
  }
}

bool ExpressionEvaluator::EvaluateAssignmentList(std::string_view text) {
  try {
    const long long pairs = CountChar(text, '=');
    // Fields are taken one at a time: a list of any length costs no more
    // memory than its own text.
    LazyFieldTable fields(text, 2 * pairs);
    for (long long i = 0; i < pairs; ++i) {
      const std::string name = fields.Take();
      const std::string valueText = fields.Take();
      if (name.empty() || valueText.empty()) continue;
      // The list holds plain values of SPICE text (params: and .param
      // lines): "1meg" is mega and "1M" milli, as the engine reads them.
      // The shortest text that reads back the same double carries it over.
      const double value = ParseSpiceTextValue(valueText);
      const std::string assignment = name + "=" + FormatShortestNumber(value);
      double result = 0;
      int assigned = 0;
      EvaluateText(assignment, result, assigned);
    }
    return true;
  } catch (...) {
    Reset();
    std::feclearexcept(FE_ALL_EXCEPT);
    return false;
  }
}

SpiceTextNumbersScope::SpiceTextNumbersScope() : previous_(TheExpressionEvaluator().SpiceTextNumbers()) {
  TheExpressionEvaluator().SetSpiceTextNumbers(true);
}

SpiceTextNumbersScope::~SpiceTextNumbersScope() { TheExpressionEvaluator().SetSpiceTextNumbers(previous_); }

ExpressionEvaluator& TheExpressionEvaluator() {
  static ExpressionEvaluator evaluator;
  return evaluator;
}

bool EvaluateExpression(std::string_view text, double& value) {
  return TheExpressionEvaluator().EvaluateExpression(text, value);
}

bool EvaluateNameValue(std::string_view name, std::string_view valueText) {
  return TheExpressionEvaluator().EvaluateNameValue(name, valueText);
}

bool EvaluateAssignmentList(std::string_view text) {
  return TheExpressionEvaluator().EvaluateAssignmentList(text);
}

int EvaluateText(std::string_view text, double& value, int& assigned) {
  return TheExpressionEvaluator().EvaluateText(text, value, assigned);
}

void ClearVariables() { TheExpressionEvaluator().Variables().Clear(); }

bool LookupVariable(std::string_view name, double& value) {
  if (TheExpressionEvaluator().Variables().Lookup(name, value)) return true;
  return LookupConstant(name, value);
}

bool SetVariable(std::string_view name, double value) {
  return TheExpressionEvaluator().Variables().Set(name, value);
}

bool DeleteVariable(std::string_view name) { return TheExpressionEvaluator().Variables().Delete(name); }
