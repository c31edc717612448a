/*
 * Moves the values of a source's parts to and from the archive and keeps the number and the text
 * of each value in step. Each text part hands matching lists of pointers to a few shared
 * templates, which pair number and text by position, so one routine serves parts of three to seven
 * values. The format version in force picks doubles or texts for the archive; on reading, the half
 * the file does not hold is made from the half it does. The PWL part has no texts and stores its
 * points directly.
 */
#include "dialogs/records/source_parts.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "dialogs/records/format_version.h"
#include "foundation/spice_value.h"

VEL_IMPLEMENT_SERIAL(TCDCGeneratorData, 100)
VEL_IMPLEMENT_SERIAL(TCSineGeneratorData, 100)
VEL_IMPLEMENT_SERIAL(TCPulseGeneratorData, 100)
VEL_IMPLEMENT_SERIAL(TCExponentialGeneratorData, 100)
VEL_IMPLEMENT_SERIAL(TCSFFMGeneratorData, 100)
VEL_IMPLEMENT_SERIAL(TCPWLGeneratorData, 100)

namespace {

// Pointers to a part's own members in parameter order. Entry i here and entry i of Texts must
// belong to the same value; the types cannot catch a mismatch.
template <size_t N>
using Numbers = std::array<double*, N>;
template <size_t N>
using Texts = std::array<std::string*, N>;

// The number a value text stands for where SPICE reads it: "MEG" is mega,
// and anything that is not a plain value (an expression in braces, an empty
// text) is 0, as the value pages store it.
double NumberOfText(const std::string& text) {
  // The parser is given a copy, so the typed text stays out of its reach.
  std::string copy = text;
  return ParseSpiceValueWithMeg(copy);
}

// Overwrites every text, so an expression typed in braces is lost. FillEmptyTextsOf is the one
// that keeps typed texts.
template <size_t N>
void UpdateTextsOf(const Numbers<N>& numbers, const Texts<N>& texts) {
  for (size_t i = 0; i < N; ++i) *texts[i] = FormatSpiceValue(*numbers[i]);
}

template <size_t N>
void FillEmptyTextsOf(const Numbers<N>& numbers, const Texts<N>& texts) {
  for (size_t i = 0; i < N; ++i) {
    // Only a text of length zero counts as empty; one that holds just a blank is kept.
    if (texts[i]->empty()) *texts[i] = FormatSpiceValue(*numbers[i]);
  }
}

// Each part is read whole before anything is assigned, so a short file
// leaves the part as it was.
template <size_t N>
void TransferValues(vel::Archive& ar, const Numbers<N>& numbers, const Texts<N>& texts) {
  if (ar.IsStoring()) {
    // Only one half of each value is written. In the double form an expression text does not reach
    // the file, only the number beside it.
    if (StoresSourceValuesAsDoubles()) {
      for (double* number : numbers) ar << *number;
    } else {
      for (std::string* text : texts) ar << *text;
    }
    return;
  }
  // Loading asks its own version, apart from the one for storing, so a record read as doubles can
  // be written back as texts.
  if (LoadsSourceValuesAsDoubles()) {
    std::array<double, N> read{};
    for (double& number : read) ar >> number;
    for (size_t i = 0; i < N; ++i) *numbers[i] = read[i];
    // This form carries no texts, so they are made from the numbers just read and replace whatever
    // the part held before.
    UpdateTextsOf(numbers, texts);
    return;
  }
  std::array<std::string, N> read;
  for (std::string& text : read) ar >> text;
  for (size_t i = 0; i < N; ++i) {
    *texts[i] = std::move(read[i]);
    // The files hold only the texts; numbers left at what they were would
    // make a source shown without a document disagree with its own texts.
    *numbers[i] = NumberOfText(*texts[i]);
  }
}

// The flag, not a test for an empty result, decides on the blank, so N texts give N - 1 blanks
// even when some are empty: "", "1" and "0" give " 1 0". A value's position can thus still be told
// from the blanks.
std::string JoinWithBlanks(std::initializer_list<std::string_view> texts) {
  std::string joined;
  bool first = true;
  for (std::string_view text : texts) {
    if (!first) joined += ' ';
    joined += text;
    first = false;
  }
  return joined;
}

}  // namespace

// DC ---------------------------------------------------------------------

void TCDCGeneratorData::Serialize(vel::Archive& ar) {
  // The order in the lists is the order in the file, so moving an entry changes the format. The
  // count is spelled out because the compiler cannot deduce N from a braced list.
  TransferValues<3>(ar, {&dcValue, &acMagnitude, &acPhase}, {&dcText, &acText, &phaseText});
}

void TCDCGeneratorData::UpdateTexts() {
  UpdateTextsOf<3>({&dcValue, &acMagnitude, &acPhase}, {&dcText, &acText, &phaseText});
}

// Made from the texts, not the numbers, so an expression in braces appears as it was typed.
std::string TCDCGeneratorData::GetValuesText() const {
  return JoinWithBlanks({dcText, acText, phaseText});
}

// Sine -------------------------------------------------------------------

void TCSineGeneratorData::Serialize(vel::Archive& ar) {
  // Offset, amplitude, frequency, delay, damping: the argument order of a SPICE SIN source, kept
  // alike by the values text below.
  TransferValues<5>(ar, {&offset, &amplitude, &frequency, &delay, &damping},
                    {&offsetText, &amplitudeText, &frequencyText, &delayText, &dampingText});
}

void TCSineGeneratorData::UpdateTexts() {
  UpdateTextsOf<5>({&offset, &amplitude, &frequency, &delay, &damping},
                   {&offsetText, &amplitudeText, &frequencyText, &delayText, &dampingText});
}

void TCSineGeneratorData::FillEmptyTexts() {
  FillEmptyTextsOf<5>({&offset, &amplitude, &frequency, &delay, &damping},
                      {&offsetText, &amplitudeText, &frequencyText, &delayText, &dampingText});
}

std::string TCSineGeneratorData::GetValuesText() const {
  return JoinWithBlanks({offsetText, amplitudeText, frequencyText, delayText, dampingText});
}

// Pulse ------------------------------------------------------------------

void TCPulseGeneratorData::Serialize(vel::Archive& ar) {
  // Seven values in the argument order of a SPICE PULSE source. All are doubles, so two entries
  // swapped in one list would still compile and would pair a number with another value's text.
  TransferValues<7>(ar,
                    {&initialValue, &pulsedValue, &delay, &riseTime, &fallTime, &pulseWidth, &period},
                    {&initialValueText, &pulsedValueText, &delayText, &riseTimeText, &fallTimeText,
                     &pulseWidthText, &periodText});
}

void TCPulseGeneratorData::UpdateTexts() {
  UpdateTextsOf<7>({&initialValue, &pulsedValue, &delay, &riseTime, &fallTime, &pulseWidth, &period},
                   {&initialValueText, &pulsedValueText, &delayText, &riseTimeText, &fallTimeText,
                    &pulseWidthText, &periodText});
}

void TCPulseGeneratorData::FillEmptyTexts() {
  FillEmptyTextsOf<7>({&initialValue, &pulsedValue, &delay, &riseTime, &fallTime, &pulseWidth, &period},
                      {&initialValueText, &pulsedValueText, &delayText, &riseTimeText, &fallTimeText,
                       &pulseWidthText, &periodText});
}

std::string TCPulseGeneratorData::GetValuesText() const {
  return JoinWithBlanks({initialValueText, pulsedValueText, delayText, riseTimeText, fallTimeText,
                         pulseWidthText, periodText});
}

// Exponential ------------------------------------------------------------

void TCExponentialGeneratorData::Serialize(vel::Archive& ar) {
  // Each delay stands before its own time constant, the rise pair ahead of the fall pair. The same
  // order holds in the four methods of this part.
  TransferValues<6>(ar,
                    {&initialValue, &pulsedValue, &riseDelay, &riseTimeConstant, &fallDelay,
                     &fallTimeConstant},
                    {&initialValueText, &pulsedValueText, &riseDelayText, &riseTimeConstantText,
                     &fallDelayText, &fallTimeConstantText});
}

void TCExponentialGeneratorData::UpdateTexts() {
  UpdateTextsOf<6>({&initialValue, &pulsedValue, &riseDelay, &riseTimeConstant, &fallDelay,
                    &fallTimeConstant},
                   {&initialValueText, &pulsedValueText, &riseDelayText, &riseTimeConstantText,
                    &fallDelayText, &fallTimeConstantText});
}

void TCExponentialGeneratorData::FillEmptyTexts() {
  FillEmptyTextsOf<6>({&initialValue, &pulsedValue, &riseDelay, &riseTimeConstant, &fallDelay,
                       &fallTimeConstant},
                      {&initialValueText, &pulsedValueText, &riseDelayText, &riseTimeConstantText,
                       &fallDelayText, &fallTimeConstantText});
}

std::string TCExponentialGeneratorData::GetValuesText() const {
  return JoinWithBlanks({initialValueText, pulsedValueText, riseDelayText, riseTimeConstantText,
                         fallDelayText, fallTimeConstantText});
}

// SFFM -------------------------------------------------------------------

void TCSFFMGeneratorData::Serialize(vel::Archive& ar) {
  // Carrier frequency, modulation index, then signal frequency: the two frequencies are not
  // neighbours, which is easy to miss when a list is edited.
  TransferValues<5>(ar, {&offset, &amplitude, &carrierFrequency, &modulationIndex, &signalFrequency},
                    {&offsetText, &amplitudeText, &carrierFrequencyText, &modulationIndexText,
                     &signalFrequencyText});
}

void TCSFFMGeneratorData::UpdateTexts() {
  UpdateTextsOf<5>({&offset, &amplitude, &carrierFrequency, &modulationIndex, &signalFrequency},
                   {&offsetText, &amplitudeText, &carrierFrequencyText, &modulationIndexText,
                    &signalFrequencyText});
}

void TCSFFMGeneratorData::FillEmptyTexts() {
  FillEmptyTextsOf<5>({&offset, &amplitude, &carrierFrequency, &modulationIndex, &signalFrequency},
                      {&offsetText, &amplitudeText, &carrierFrequencyText, &modulationIndexText,
                       &signalFrequencyText});
}

std::string TCSFFMGeneratorData::GetValuesText() const {
  return JoinWithBlanks({offsetText, amplitudeText, carrierFrequencyText, modulationIndexText,
                         signalFrequencyText});
}

// PWL --------------------------------------------------------------------

void TCPWLGeneratorData::Serialize(vel::Archive& ar) {
  // No format version is asked here, as the points are numbers in every version. The list must
  // pass before the selected point, in both directions.
  points.Serialize(ar);
  ar.Transfer(selectedPoint);
}

void TCPWLGeneratorData::SetDefaultPoints() {
  // Replaces the whole list. The selection goes back to 0 because an index into the old list could
  // lie past the two new points: 5 would fail HasSelectedPoint.
  points.pairs = {TCXYArray(0.0, 0.0), TCXYArray(0.001, 1.0)};
  selectedPoint = 0;
}
