#pragma once
// Small builders the parameter set and model text tests share.

#include <string>

#include "foundation/name_value_data.h"
#include "foundation/program_options_view.h"

namespace vel::testing {

// A text item, as a quoted or expression value is stored.
inline TCNameValueData TextItem(const std::string& name, const std::string& text) {
  TCNameValueData item(name, 0.0);
  item.textValue = text;
  item.isText = true;
  return item;
}

// Options with the subcircuit current probes off, so a read keeps the text as written.
inline ProgramOptionsView ProbesOff() {
  ProgramOptionsView options;
  options.addSubcktCurrentProbes = false;
  return options;
}

}  // namespace vel::testing
