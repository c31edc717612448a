/*
 * Keeps the state of controls in a map keyed by control id and changes it as page code or a user
 * would. Methods that change state create a default entry for an unknown id, whereas Find and
 * CheckedRadio never add one. Text and Selection are separate, so a combo can show text that
 * matches no entry.
 */
#include "simulation/setup/setup_controls.h"

#include <algorithm>
#include <cctype>

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const TCControlState* TCSetupControls::Find(int id) const {
  auto it = states_.find(id);
  return it == states_.end() ? nullptr : &it->second;
}

void TCSetupControls::ResetContent(int id) {
  TCControlState& state = states_[id];
  state.Items.clear();
  state.Selection = -1;
}

void TCSetupControls::AddString(int id, std::string text) {
  states_[id].Items.push_back(std::move(text));
}

void TCSetupControls::Reserve(int id, size_t count) {
  std::vector<std::string>& items = states_[id].Items;
  // The count is added to the present size: with 5 entries held and 3 to come, room is made for 8.
  items.reserve(items.size() + count);
}

int TCSetupControls::SelectExact(int id, std::string_view text) {
  TCControlState& state = states_[id];
  for (size_t i = 0; i < state.Items.size(); ++i) {
    if (EqualNoCase(state.Items[i], text)) {
      state.Selection = static_cast<int>(i);
      state.Text = state.Items[i];
      return state.Selection;
    }
  }
  state.Selection = -1;
  return -1;
}

int TCSetupControls::CheckedRadio(std::initializer_list<int> ids) const {
  int index = 0;
  for (int id : ids) {
    const TCControlState* state = Find(id);
    if (state != nullptr && state->Checked != 0) return index;
    ++index;
  }
  return -1;
}

void TCSetupControls::CheckRadio(std::initializer_list<int> ids, int index) {
  int position = 0;
  // The position is compared before it advances, so three ids with index 1 get 0, 1, 0, and index
  // -1 clears them all.
  for (int id : ids) states_[id].Checked = position++ == index ? 1 : 0;
}

void TCSetupControls::Choose(int id, int index) {
  TCControlState& state = states_[id];
  if (index < 0 || index >= static_cast<int>(state.Items.size())) {
    state.Selection = -1;
    return;
  }
  state.Selection = index;
  state.Text = state.Items[static_cast<size_t>(index)];
}

void TCSetupControls::Type(int id, std::string text) {
  TCControlState& state = states_[id];
  state.Text = std::move(text);
  // Cleared first so that text matching no entry leaves no old selection behind. A match keeps the
  // typed spelling, unlike SelectExact.
  state.Selection = -1;
  for (size_t i = 0; i < state.Items.size(); ++i) {
    if (EqualNoCase(state.Items[i], state.Text)) {
      state.Selection = static_cast<int>(i);
      break;
    }
  }
}
