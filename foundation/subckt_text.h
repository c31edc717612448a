#pragma once
// Subcircuit text and parameter expressions. The entry operations live on
// `TCSpiceParameters` (declared with the class, defined in
// subckt_text.cpp):
//   GetHeaderParameterText  the "name=value ..." part of a header line
//   GetSubcktParameterText  the same for line 0 of a subcircuit
//   GetSubcktPins           the pins of the header
//   SetSubcktParameterText  rewrites the header's parameter part
//   PrepareSubcktForNetlist evaluates the parameters into the body and
//                           drops the header's parameter part; what only
//                           the engine can evaluate stays, with the
//                           parameters' values put in (subckt_expressions.h)
//   EvaluateSubcktWithOverrides, EvaluateSubcktParams
//   AddPinCurrentProbes     zero-volt sources in series with every pin
//   MoveNestedSubckts       nested .subckt blocks behind the outer body
// Model text is outside input: it is only ever evaluated by our own
// expression evaluator, never run.
//
// The free helpers below work on plain texts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The pins of a header line: after the keyword and the name, the words up
// to "params:" (any case), a word holding "=" or the end. When a word
// begins with "=", the word before it was an assignment's name and is not
// a pin. Tabs count as blanks.
std::vector<std::string> ParseSubcktHeaderPins(std::string_view headerLine);

// The body node that the probe source of header pin `index` leads to. The
// engine ties a name the header repeats to its first position only; the
// later positions reach nothing inside, so their probes lead to a node of
// their own rather than joining the pins outside.
std::string PinProbeBodyNode(const std::vector<std::string>& pins, std::size_t index);

// Rewrites "name=value ..." with every braced value evaluated against the
// assignments of `context` and written as an engineering value; unbraced
// values stay as written. An empty context gives the text back unchanged.
std::string EvaluateAssignmentText(std::string_view context, std::string_view text);

// Laplace coefficients: "[1 2 3]" <-> "1s^2 + 2s + 3". Text that is not a
// bracketed list gives an empty polynomial.
std::string CoefficientsToPolynomial(std::string_view text);
// Powers are not looked at: each term gives one coefficient in order, so a
// missing power gives no 0, and "-" is not a separator.
std::string PolynomialToCoefficients(std::string_view text);
