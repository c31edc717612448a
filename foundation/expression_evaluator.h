#pragma once
// Arithmetic over engineering values for SPICE parameters: subcircuit
// parameter lines, braced expressions in model and component values,
// tolerance entries and sweeps.
//
// There is one evaluator for the whole process. Its variables live until
// run control clears them at the start of a simulation run, and the netlist
// and parameter code read them back by name. It keeps scanner state between
// its steps, so it is not re-entrant: one evaluation at a time, on the
// user-interface thread.
//
// Syntax errors are never reported. Where the text stops making sense (an
// unknown name or function, a stray character, a missing operand) that
// operand counts as 0 and the expression ends there; whatever follows is
// ignored. Callers therefore learn only whether evaluation ran to its end.

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/expression_tables.h"

class ExpressionEvaluator {
 public:
  // Longest token text kept; a longer number is read whole but only this
  // much of it is converted.
  static constexpr std::size_t kMaxTokenLength = 515;
  // Parentheses and function arguments nest at most this deep; deeper text
  // ends the expression like any other text the evaluator cannot read, so
  // no input can exhaust the stack.
  static constexpr int kMaxNesting = 256;

  ExpressionEvaluator();

  bool EvaluateExpression(std::string_view text, double& value);
  bool EvaluateNameValue(std::string_view name, std::string_view valueText);
  bool EvaluateAssignmentList(std::string_view text);
  // The core: `assigned` becomes 1 when an assignment stored or deleted a
  // variable. A NUL character ends the text. Always answers 0.
  int EvaluateText(std::string_view text, double& value, int& assigned);

  ExpressionVariableTable& Variables() { return variables_; }
  const ExpressionVariableTable& Variables() const { return variables_; }

  // Numbers in expressions read from SPICE text (subcircuit bodies and
  // parameters, model values of library files) follow SPICE: M is milli.
  // Expressions typed into the program's own fields keep M as mega.
  void SetSpiceTextNumbers(bool spiceText) { spiceTextNumbers_ = spiceText; }
  bool SpiceTextNumbers() const { return spiceTextNumbers_; }

 private:
  // None is both the end of the text (empty token) and a character that
  // starts no token (the character itself).
  enum class TokenKind { None = 0, Name = 1, Operator = 2, Number = 3 };

  void ReadToken();
  double ParsePrimary();
  double ParseFunctionCall();
  double ParseUnary();
  double ParsePower();
  double ParseTerm();
  double ParseSum();
  double ParseAssignment();

  void SkipBlanks();
  bool CursorIsOn(char c) const { return cursor_ < text_.size() && text_[cursor_] == c; }
  bool TokenIs(char op) const { return kind_ == TokenKind::Operator && operator_ == op; }
  bool AtEndOfText() const { return kind_ == TokenKind::None && token_.empty(); }
  // Makes the end of the text current, so no enclosing step takes another
  // operator.
  void EndExpression();
  void Reset();

  ExpressionVariableTable variables_;
  std::string_view text_;
  std::size_t cursor_ = 0;
  TokenKind kind_ = TokenKind::None;
  char operator_ = 0;
  std::string token_;
  int depth_ = 0;
  bool assigned_ = false;
  bool spiceTextNumbers_ = false;
};

// Reads the numbers of every expression evaluated during its lifetime as
// SPICE text, and restores the reading it found afterwards.
class SpiceTextNumbersScope {
 public:
  SpiceTextNumbersScope();
  ~SpiceTextNumbersScope();
  SpiceTextNumbersScope(const SpiceTextNumbersScope&) = delete;
  SpiceTextNumbersScope& operator=(const SpiceTextNumbersScope&) = delete;

 private:
  bool previous_;
};

// The process-wide evaluator behind the operations below.
ExpressionEvaluator& TheExpressionEvaluator();

// Evaluates one expression or assignment; true unless an exception was
// raised (which is no judgement on the syntax).
bool EvaluateExpression(std::string_view text, double& value);
// Evaluates name=value; an empty value deletes the variable.
bool EvaluateNameValue(std::string_view name, std::string_view valueText);
// Assigns every name=value pair of a text. Values are plain values of
// SPICE text (1meg mega, 1M milli), not expressions, stored exactly.
bool EvaluateAssignmentList(std::string_view text);
int EvaluateText(std::string_view text, double& value, int& assigned);

void ClearVariables();
// Variables first, then constants; false (value untouched) when neither
// holds the name.
bool LookupVariable(std::string_view name, double& value);
bool SetVariable(std::string_view name, double value);
bool DeleteVariable(std::string_view name);

// Lets a part's own names be defined for the evaluations of its lifetime,
// then puts back every variable as it found them: a part's "width" or
// "bf" must not replace the schematic parameter of that name for the parts
// and netlists that follow.
class ExpressionVariablesScope {
 public:
  ExpressionVariablesScope() : saved_(TheExpressionEvaluator().Variables()) {}
  ~ExpressionVariablesScope() { TheExpressionEvaluator().Variables() = saved_; }
  ExpressionVariablesScope(const ExpressionVariablesScope&) = delete;
  ExpressionVariablesScope& operator=(const ExpressionVariablesScope&) = delete;

 private:
  ExpressionVariableTable saved_;
};
