/*
 * Moves values between a dialog page's controls and its members, in the direction DataExchange
 * carries for the whole pass. Each exchange function first checks Failed(), so after one refusal
 * the rest of the pass touches neither controls nor members. The numeric exchanges share one
 * template that pairs a parser with a formatter, and a text the parser refuses shows a message and
 * fails the pass. Range checks run after the exchange that read the value.
 */
#include "platform/dialog_exchange.h"

#include <charconv>
#include <cmath>

#include "platform/ui_services.h"

namespace vel {

void DataExchange::Fail(int id) {
  // The first failure wins: a later call neither replaces the recorded control nor moves the focus
  // again.
  if (failed_) return;
  failed_ = true;
  failedControl_ = id;
  controls_.SetFocus(id);
}

void DDX_Text(DataExchange& dx, int id, std::string& value) {
  if (dx.Failed()) return;
  if (dx.IsSaving()) {
    value = dx.Controls().GetText(id);
  } else {
    dx.Controls().SetText(id, value);
  }
}

void DDX_Check(DataExchange& dx, int id, int32_t& value) {
  if (dx.Failed()) return;
  if (dx.IsSaving()) {
    // Saving normalises the value: a stored 5 loads as checked and is saved back as 1.
    value = dx.Controls().GetCheck(id) ? 1 : 0;
  } else {
    dx.Controls().SetCheck(id, value != 0);
  }
}

void DDX_Radio(DataExchange& dx, std::initializer_list<int> ids, int32_t& value) {
  if (dx.Failed()) return;
  int32_t index = 0;
  if (dx.IsSaving()) {
    // Set before the search, so a group with nothing checked, or an empty one, answers -1.
    value = -1;
    for (int id : ids) {
      if (dx.Controls().GetCheck(id)) {
        value = index;
        return;
      }
      ++index;
    }
    return;
  }
  // Every button is written, which also clears the old choice: with three buttons and value 1 they
  // get false, true, false. A value that matches no position unchecks them all.
  for (int id : ids) dx.Controls().SetCheck(id, index++ == value);
}

void DDX_RadioKeep(DataExchange& dx, std::initializer_list<int> ids, int32_t& value) {
  const int32_t stored = value;
  DDX_Radio(dx, ids, value);
  if (value < 0) value = stored;
}

namespace {

// The number text a user typed: blanks around it and one leading '+' are
// allowed.
std::string_view NumberPart(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars accepts no leading plus. Blanks after the sign are not trimmed, so "+ 5" is
  // refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

// The whole of `text` read as one number of type T; from_chars is the
// same in every locale.
template <class T>
bool ParseWholeText(std::string_view text, T& value) {
  text = NumberPart(text);
  if (text.empty()) return false;
  T parsed{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Both tests are needed: "12abc" parses as 12 without an error but stops before the end. The
  // caller's value is written only after both pass, so a refused text leaves it as it was.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

// Loading writes `format(value)`; saving reads with `parse`, and a text it
// refuses shows `message` and fails the pass.
template <class T, class Parse, class Format>
void ExchangeNumberText(DataExchange& dx, int id, T& value, Parse parse, Format format,
                        std::string_view message) {
  if (dx.Failed()) return;
  if (!dx.IsSaving()) {
    dx.Controls().SetText(id, format(value));
    return;
  }
  if (!parse(dx.Controls().GetText(id), value)) {
    ShowMessage(message);
    dx.Fail(id);
  }
}

}  // namespace

bool ParseIntegerText(std::string_view text, int32_t& value) { return ParseWholeText(text, value); }

bool ParseUnsignedText(std::string_view text, uint32_t& value) { return ParseWholeText(text, value); }

bool ParseNumberText(std::string_view text, double& value) {
  double parsed = 0.0;
  // from_chars also reads "inf" and "nan" for a double, and neither may reach a member.
  if (!ParseWholeText(text, parsed) || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::string FormatNumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void DDX_Int(DataExchange& dx, int id, int32_t& value) {
  ExchangeNumberText(dx, id, value, ParseIntegerText, [](int32_t v) { return std::to_string(v); },
                     "Please enter an integer.");
}

void DDX_Unsigned(DataExchange& dx, int id, uint32_t& value) {
  ExchangeNumberText(dx, id, value, ParseUnsignedText, [](uint32_t v) { return std::to_string(v); },
                     "Please enter a whole number from 0 to 4294967295.");
}

void DDX_Number(DataExchange& dx, int id, double& value) {
  ExchangeNumberText(dx, id, value, ParseNumberText, FormatNumberText, "Please enter a number.");
}

void DDX_ListIndex(DataExchange& dx, int id, int32_t& value) {
  if (dx.Failed()) return;
  PageControls& controls = dx.Controls();
  if (dx.IsSaving()) {
    const int selection = controls.GetListSelection(id);
    if (selection >= 0) value = selection;
    return;
  }
  // Valid positions run from 0 to the row count minus one: with three rows, 2 is selected and 3
  // becomes -1.
  controls.SetListSelection(id, value >= 0 && size_t(value) < controls.GetListRowCount(id) ? value : -1);
}

}  // namespace vel

namespace vel {

void DDV_MinMaxInt(DataExchange& dx, int id, int32_t value, int32_t min, int32_t max) {
  // Both bounds are allowed. The value was already stored by the exchange before this check, so a
  // refused number stays in the member and only Failed() tells the caller.
  if (dx.Failed() || !dx.IsSaving() || (value >= min && value <= max)) return;
  ShowMessage("Please enter an integer between " + std::to_string(min) + " and " + std::to_string(max) + ".");
  dx.Fail(id);
}

}  // namespace vel
