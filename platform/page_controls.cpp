#include "platform/page_controls.h"

namespace vel {

std::string InMemoryControls::GetText(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? std::string() : found->second.text;
}

bool InMemoryControls::GetCheck(int id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() && found->second.checked;
}

bool InMemoryControls::IsEnabled(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() || found->second.enabled;
}

bool InMemoryControls::IsReadOnly(int id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() && found->second.readOnly;
}

}  // namespace vel
