#include "platform/dialog_exchange.h"

#include <charconv>

#include "platform/ui_services.h"

namespace vel {

void DataExchange::Fail(int id) {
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
    value = dx.Controls().GetCheck(id) ? 1 : 0;
  } else {
    dx.Controls().SetCheck(id, value != 0);
  }
}

void DDX_Radio(DataExchange& dx, std::initializer_list<int> ids, int32_t& value) {
  if (dx.Failed()) return;
  int32_t index = 0;
  if (dx.IsSaving()) {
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
  for (int id : ids) dx.Controls().SetCheck(id, index++ == value);
}

bool ParseIntegerText(std::string_view text, int32_t& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int32_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

void DDX_Int(DataExchange& dx, int id, int32_t& value) {
  if (dx.Failed()) return;
  if (!dx.IsSaving()) {
    dx.Controls().SetText(id, std::to_string(value));
    return;
  }
  if (!ParseIntegerText(dx.Controls().GetText(id), value)) {
    ShowMessage("Please enter an integer.");
    dx.Fail(id);
  }
}

}  // namespace vel

namespace vel {

void DDV_MinMaxInt(DataExchange& dx, int id, int32_t value, int32_t min, int32_t max) {
  if (dx.Failed() || !dx.IsSaving() || (value >= min && value <= max)) return;
  ShowMessage("Please enter an integer between " + std::to_string(min) + " and " + std::to_string(max) + ".");
  dx.Fail(id);
}

}  // namespace vel
