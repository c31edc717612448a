#include "engine/rerun_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "foundation/ascii_text.h"
#include "foundation/rerun_source_parameters.h"
#include "foundation/rerun_text.h"
#include "foundation/spice_value.h"

namespace vel::engine {
namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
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
  namespace rt = vel::rerun_text;
  std::vector<ReRun> runs;
  size_t current = 0;
  for (const std::string& line : rt::SplitLines(text)) {
    std::string body;
    switch (rt::Classify(line, &body)) {
      case rt::LineKind::kSkip: break;
      case rt::LineKind::kEnd: ++current; break;
      case rt::LineKind::kBegin:
        runs.resize(current + 1);
        runs[current].name = body;
        break;
      case rt::LineKind::kRow: {
        if (current >= runs.size()) {
          if (error) *error = "a re-run row comes before its .rerun line: " + body;
          return runs;
        }
        rt::Row row;
        if (!rt::ReadRow(body, &row)) {
          if (error) *error = "a re-run row holds a value no number holds: " + body;
          return runs;
        }
        runs[current].rows.push_back({row.device, row.value, row.parameter, row.text});
        break;
      }
    }
  }
  return runs;
}

bool ReadReRunFile(const std::string& path, std::vector<ReRun>* runs, std::string* error) {
  // A folder or a device (a FIFO would block the engine) is no re-run file.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    if (error) *error = "cannot read the re-run file " + path + ": not a regular file";
    return false;
  }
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
    const std::string device = ToLowerAscii(row.device);
    const std::string parameter = ToLowerAscii(row.parameter);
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
    // A source's parameter may carry the source letter in front.
    const std::string source_parameter(rerun_text::SourceParameterName(letter, parameter));
    if (parameter.empty() || (parameter.size() == 1 && parameter[0] == letter)) {
      // An element's own value.
      plan.commands.push_back("alter " + device + " = " + Number(row.value));
    } else if ((letter == 'v' || letter == 'i') && source_parameter == "dcvalue") {
      plan.commands.push_back("alter " + device + " dc = " + Number(row.value));
    } else if ((letter == 'v' || letter == 'i') && source_parameter == "acvalue") {
      plan.commands.push_back("alter " + device + " acmag = " + Number(row.value));
    } else if ((letter == 'v' || letter == 'i') && source_parameter == "phase") {
      plan.commands.push_back("alter " + device + " acphase = " + Number(row.value));
    } else if (letter == 'v' || letter == 'i') {
      const rerun_text::WaveformParameters* waveform = rerun_text::FindWaveform(ToLowerAscii(row.text));
      const int index = waveform != nullptr ? rerun_text::WaveformArgumentIndex(*waveform, source_parameter) : -1;
      if (index >= 0)
        plan.waveforms.push_back({device, std::string(waveform->function), index, row.value});
      else
        plan.notes.push_back("Re-run row for source parameter " + row.device + " " + row.parameter +
                             " cannot be carried out");
    } else {
      // A model parameter: the text names the model, with or without the
      // designator in front.
      const std::string model = ToLowerAscii(Trim(row.text));
      if (!IsPlainName(model) || !IsPlainName(parameter)) {
        plan.notes.push_back("Re-run row for " + row.device + " names no model");
        continue;
      }
      ModelChange change{{model}, parameter, row.value};
      if (model.size() > device.size() && model.rfind(device, 0) == 0)
        change.models.push_back(model.substr(device.size()));
      plan.model_changes.push_back(change);
    }
  }
  return plan;
}

namespace {

// The subcircuit a swept source is wrapped in: a worst-case or device-sweep
// netlist writes source VIN as the instance `X_VIN ... <wrapper>`, whose
// one inner source is V1 (I1 for a current source). Empty when the source
// is not wrapped.
std::string SourceWrapper(const std::vector<std::string>& lines, const std::string& device) {
  int depth = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::istringstream words(ToLowerAscii(lines[i]));
    std::string first, word, last;
    if (!(words >> first)) continue;
    if (first == ".subckt") ++depth;
    if (first == ".ends") --depth;
    if (depth != 0 || first != "x_" + device) continue;
    while (words >> word) last = word;
    return last;
  }
  return {};
}

// Whether line i is the element `name` where a change of `device` belongs:
// at the top level, or inside the source's wrapper.
class ElementFinder {
 public:
  ElementFinder(const std::vector<std::string>& lines, const std::string& device)
      : wrapper_(SourceWrapper(lines, device)),
        name_(wrapper_.empty() ? device : std::string(1, device[0]) + "1") {}
  // Feed every line in order; true for the element's own line.
  bool Matches(const std::string& line) {
    std::istringstream words(ToLowerAscii(line));
    std::string first, second;
    words >> first >> second;
    if (first == ".subckt") {
      subckt_ = second;
      ++depth_;
      return false;
    }
    if (first == ".ends") {
      --depth_;
      subckt_.clear();
      return false;
    }
    const bool place = wrapper_.empty() ? depth_ == 0 : (depth_ == 1 && subckt_ == wrapper_);
    return place && first == name_;
  }

 private:
  std::string wrapper_, name_, subckt_;
  int depth_ = 0;
};

}  // namespace

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A shape written without parentheses ("PULSE 0 1m 0 1n ..."): its
// arguments are the numbers after the keyword, up to the first word that
// is none (the distortion keywords that follow). Missing arguments before
// the one changed read 0, as the engine reads them.
bool ReplacePlainShapeArgument(std::string& line, const WaveformChange& change) {
  const std::string lower = ToLowerAscii(line);
  const std::string& word = change.function;
  size_t at = std::string::npos;
  for (size_t from = 0; (at = lower.find(word, from)) != std::string::npos; from = at + 1) {
    const size_t end = at + word.size();
    if (at > 0 && IsBlank(lower[at - 1]) && end < lower.size() && IsBlank(lower[end])) break;
  }
  if (at == std::string::npos || change.index < 0) return false;
  std::vector<std::pair<size_t, size_t>> numbers;
  for (size_t from = at + word.size();;) {
    const size_t begin = line.find_first_not_of(" \t", from);
    if (begin == std::string::npos) break;
    const char first = line[begin];
    if (!std::isdigit(static_cast<unsigned char>(first)) && first != '+' && first != '-' && first != '.') break;
    size_t end = line.find_first_of(" \t", begin);
    if (end == std::string::npos) end = line.size();
    numbers.emplace_back(begin, end);
    from = end;
  }
  if (numbers.empty()) return false;
  const size_t index = static_cast<size_t>(change.index);
  if (index < numbers.size()) {
    line.replace(numbers[index].first, numbers[index].second - numbers[index].first, Number(change.value));
    return true;
  }
  std::string added;
  for (size_t k = numbers.size(); k < index; ++k) added += " 0";
  added += " " + Number(change.value);
  line.insert(numbers.back().second, added);
  return true;
}

}  // namespace

void ResolveWrappedSources(const std::vector<std::string>& lines, std::vector<std::string>* commands) {
  for (std::string& command : *commands) {
    std::istringstream words(command);
    std::string verb, device;
    words >> verb >> device;
    if (verb != "alter" || device.empty() || (device[0] != 'v' && device[0] != 'i')) continue;
    if (SourceWrapper(lines, device).empty()) continue;
    // ngspice's name of a subcircuit's element: letter, instance, inner name.
    const std::string inner = std::string(1, device[0]) + ".x_" + device + "." + device[0] + "1";
    command.replace(command.find(device, verb.size()), device.size(), inner);
  }
}

std::vector<std::string> ApplyWaveformChanges(const std::vector<std::string>& lines,
                                              const std::vector<WaveformChange>& changes,
                                              std::vector<std::string>* notes) {
  std::vector<std::string> out = lines;
  for (const WaveformChange& change : changes) {
    bool done = false;
    ElementFinder finder(out, change.device);
    for (size_t i = 1; i < out.size() && !done; ++i) {
      const std::string lower = ToLowerAscii(out[i]);
      if (!finder.Matches(out[i])) continue;
      // The function's arguments: "sin(" or "sin (" up to the closing parenthesis.
      size_t at = std::string::npos;
      for (size_t from = 0; (at = lower.find(change.function, from)) != std::string::npos; from = at + 1) {
        size_t open = at + std::strlen(change.function.c_str());
        while (open < lower.size() && lower[open] == ' ') ++open;
        const bool word_start = at > 0 && (lower[at - 1] == ' ' || lower[at - 1] == '\t');
        if (word_start && open < lower.size() && lower[open] == '(') {
          at = open;
          break;
        }
      }
      if (at == std::string::npos) {
        done = ReplacePlainShapeArgument(out[i], change);
        continue;
      }
      const size_t close = out[i].find(')', at);
      if (close == std::string::npos) continue;
      std::vector<std::string> arguments;
      std::string inside = out[i].substr(at + 1, close - at - 1);
      for (char& c : inside)
        if (c == ',') c = ' ';
      std::istringstream words(inside);
      for (std::string word; words >> word;) arguments.push_back(word);
      while (static_cast<int>(arguments.size()) <= change.index) arguments.push_back("0");
      arguments[change.index] = Number(change.value);
      std::string joined;
      for (const std::string& argument : arguments) joined += (joined.empty() ? "" : " ") + argument;
      out[i] = out[i].substr(0, at + 1) + joined + out[i].substr(close);
      done = true;
    }
    if (!done) notes->push_back("Re-run change of " + change.device + " " + change.function + " not found in the netlist");
  }
  return out;
}

namespace {

// The LEVEL a model card (with its continuation lines) gives; 1 when none.
double ModelLevel(const std::string& card) {
  std::string text = ToLowerAscii(card);
  for (char& c : text)
    if (c == '(' || c == ')' || c == ',') c = ' ';
  const size_t at = text.find(" level");
  if (at == std::string::npos) return 1;
  size_t value = text.find_first_not_of(" =", at + 6);
  if (value == std::string::npos || text.find('=', at) > value) return 1;
  double level = 1;
  std::from_chars(text.data() + value, text.data() + text.size(), level);
  return level;
}

// Whether an element line (not a card, comment or continuation) of the
// deck names `model` (lower case) among its words.
bool ElementNamesModel(const std::vector<std::string>& lines, const std::string& model) {
  for (const std::string& line : lines) {
    std::istringstream words(ToLowerAscii(line));
    std::string word;
    if (!(words >> word) || word[0] == '.' || word[0] == '*' || word[0] == '+') continue;
    while (words >> word)
      if (word == model) return true;
  }
  return false;
}

}  // namespace

bool ResolveModelChanges(const std::vector<ModelChange>& changes, const std::vector<std::string>& lines,
                         std::vector<std::string>* commands, std::vector<std::string>* notes,
                         const std::vector<BreakdownCopy>& copies) {
  std::vector<std::pair<std::string, std::string>> models;  // name, card text
  for (const std::string& line : lines) {
    std::istringstream words(ToLowerAscii(line));
    std::string card, name;
    if (words >> card >> name && card == ".model") {
      models.push_back({name, line});
    } else if (!models.empty() && !card.empty() && card[0] == '+') {
      models.back().second += " " + line.substr(line.find('+') + 1);
    } else if (!card.empty()) {
      models.push_back({std::string(), std::string()});  // ends the card before
    }
  }
  bool ok = true;
  for (const ModelChange& change : changes) {
    const std::pair<std::string, std::string>* found = nullptr;
    for (const std::string& model : change.models)
      for (const auto& entry : models)
        if (found == nullptr && entry.first == model) found = &entry;
    if (found == nullptr) {
      notes->push_back("Re-run row for model " + change.models.front() + ": the netlist has no such model");
      ok = false;
      continue;
    }
    // A corner file lists every parameter of the model, LEVEL among them,
    // which ngspice cannot change on a loaded model: the same level needs
    // no change, another one cannot be carried out.
    if (change.parameter == "level") {
      if (ModelLevel(found->second) == change.value) continue;
      notes->push_back("Re-run row for model " + found->first + ": its LEVEL cannot change in a re-run");
      ok = false;
      continue;
    }
    // Diodes with a BV use private copies of the model; ngspice drops a
    // model no element names, so the model itself is altered only when
    // some element still names it.
    bool copied = false;
    for (const BreakdownCopy& copy : copies) {
      if (copy.model != found->first) continue;
      copied = true;
      commands->push_back("altermod " + copy.copy + " " + change.parameter + " = " + Number(change.value));
    }
    if (!copied || ElementNamesModel(lines, found->first))
      commands->push_back("altermod " + found->first + " " + change.parameter + " = " + Number(change.value));
  }
  return ok;
}

std::string ReRunRawPath(const std::string& raw_path, int k) {
  std::string stem = raw_path;
  const size_t slash = stem.find_last_of("/\\");
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
  return stem + std::to_string(k) + ".out";
}

}  // namespace vel::engine
