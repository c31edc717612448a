#pragma once
// The value part of an independent source's element line, from its source
// record: the DC part ("DC", " AC", the phase) and the shape of its kind.
// With a document every text is evaluated as a parameter expression; the
// netlister passes the root document, the label refresh the record's.

#include <string>

class ParameterExpressionContext;
class TCGeneratorData;

// `acOff` non-zero writes the AC excitation as " AC 0" without a phase
// (with a document). Without a document a text is read with the program's
// value reader, where "1M" is mega as "1Meg" is, and written back in the
// engine's own suffixes ("1Meg"), so the engine never reads it as milli;
// an empty text is 0 and a text in braces is left for the engine as it is.
std::string GeneratorSpiceText(const TCGeneratorData& source, ParameterExpressionContext* document,
                               int acOff);

// The PWL points' fault, empty when the engine takes them: an empty list
// or a time before the previous one (an equal time is a step).
std::string PwlPointsFault(const TCGeneratorData& source);

// Installs GeneratorSpiceText (AC on) as the label refresh's source text.
void InstallSourceSpiceText();
