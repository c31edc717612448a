#include "engine/rerun_file.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "foundation/spice_value.h"

namespace vel::engine {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// First word and the rest: blanks separate words; a tab only in a text that
// holds no blank.
std::pair<std::string, std::string> SplitFirst(const std::string& text) {
  const char separator = text.find(' ') != std::string::npos ? ' ' : '\t';
  const size_t end = text.find(separator);
  if (end == std::string::npos) return {text, {}};
  std::string rest = text.substr(end + 1);
  rest.erase(0, rest.find_first_not_of(separator));
  return {text.substr(0, end), rest};
}

std::string Number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  return std::string(text, end);
}

// Instance names go into ngspice commands: only SPICE name characters.
bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '.' && c != ':' && c != '#' && c != '$' && c != '+' && c != '-')
      return false;
  return true;
}

}  // namespace

std::vector<ReRun> ParseReRuns(const std::string& text, std::string* error) {
  std::vector<ReRun> runs;
  std::istringstream in(text);
  std::string line;
  size_t current = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '*') continue;
    line = Trim(line);
    if (line.empty() || line[0] == '*') continue;
    if (Lower(line.substr(0, 6)) == ".rrend") {
      ++current;
      continue;
    }
    auto [first, rest] = SplitFirst(line);
    if (Lower(first) == ".rerun") {
      runs.resize(current + 1);
      runs[current].name = Trim(rest);
      continue;
    }
    if (current >= runs.size()) {
      if (error) *error = "a re-run row comes before its .rerun line: " + line;
      return runs;
    }
    ReRunRow row;
    row.device = first;
    auto [value, after_value] = SplitFirst(rest);
    row.value = ParseSpiceValueWithMeg(std::string(value));
    if (Lower(first) == ".lib") {
      row.text = rest;  // the library path, blanks and all
    } else {
      auto [parameter, tail] = SplitFirst(after_value);
      row.parameter = parameter;
      row.text = Trim(tail);
    }
    runs[current].rows.push_back(row);
  }
  return runs;
}

bool ReadReRunFile(const std::string& path, std::vector<ReRun>* runs, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the re-run file " + path;
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string fault;
  *runs = ParseReRuns(text, &fault);
  if (!fault.empty()) {
    if (error) *error = fault;
    return false;
  }
  return true;
}

ReRunPlan PlanReRun(const ReRun& run) {
  ReRunPlan plan;
  for (const ReRunRow& row : run.rows) {
    const std::string device = Lower(row.device);
    const std::string parameter = Lower(row.parameter);
    if (device == ".lib") {
      plan.library_paths.push_back(Trim(row.text));
      continue;
    }
    if (device == ".temp") {
      plan.has_temperature = true;
      plan.temperature = row.value;
      continue;
    }
    if (device == "schparams") {
      if (!IsPlainName(parameter)) {
        plan.notes.push_back("Re-run row for a schematic parameter names none");
        continue;
      }
      plan.parameter_cards.push_back(".param " + parameter + "=" + Number(row.value));
      continue;
    }
    if (!IsPlainName(device) || device[0] == '.') {
      plan.notes.push_back("Re-run row for " + row.device + " cannot be carried out");
      continue;
    }
    const char letter = device[0];
    if (parameter.empty() || (parameter.size() == 1 && parameter[0] == letter)) {
      // An element's own value.
      plan.commands.push_back("alter " + device + " = " + Number(row.value));
    } else if ((letter == 'v' || letter == 'i') && parameter == "dcvalue") {
      plan.commands.push_back("alter " + device + " dc = " + Number(row.value));
    } else if ((letter == 'v' || letter == 'i') && parameter == "acvalue") {
      plan.commands.push_back("alter " + device + " acmag = " + Number(row.value));
    } else if ((letter == 'v' || letter == 'i')) {
      plan.notes.push_back("Re-run row for source parameter " + row.device + " " + row.parameter +
                           " cannot be carried out");
    } else {
      // A model parameter: the text is the designator followed by the model name.
      std::string model = Lower(row.text);
      if (model.rfind(device, 0) == 0) model = model.substr(device.size());
      if (!IsPlainName(model) || !IsPlainName(parameter)) {
        plan.notes.push_back("Re-run row for " + row.device + " names no model");
        continue;
      }
      plan.commands.push_back("altermod " + model + " " + parameter + " = " + Number(row.value));
    }
  }
  return plan;
}

std::string ReRunRawPath(const std::string& raw_path, int k) {
  std::string stem = raw_path;
  const size_t slash = stem.find_last_of("/\\");
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
  return stem + std::to_string(k) + ".out";
}

}  // namespace vel::engine
