/*
 * Keeps an ordered list of named SPICE values, each a number or a text, behind a header with the
 * identity and flags, and stores, searches and evaluates them. Access by name goes through
 * FindParameter. A text stays a text until an evaluation call, which first defines the variables
 * of an assignment list and then turns each item it can evaluate into a number. GetValue does this
 * with the stored assignmentContext, so reading a value can change its item.
 */
#include "foundation/spice_parameters.h"

#include <climits>

#include "foundation/expression_evaluator.h"
#include "foundation/spice_value.h"
#include "foundation/words.h"

VEL_IMPLEMENT_SERIAL(TCSpiceParameters, 100)

namespace {

// A stored item is at least its double and the length byte of an empty name.
constexpr size_t kSmallestStoredItem = 8 + 1;

// Flags word of the full form.
constexpr uint32_t kMarkBit = 1u << 0;
constexpr uint32_t kExpressionsBit = 1u << 1;

// Parameter names are ASCII; other bytes (UTF-8 sequences) compare as
// they are.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

std::string LowerCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerAscii(c);
  return result;
}

bool IsTrimSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsTrimSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string WithoutAnyOf(std::string_view text, std::string_view removed) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (removed.find(c) == std::string_view::npos) result.push_back(c);
  }
  return result;
}

// Defines the variables of an assignment list; false when the list cannot
// hold an assignment or the evaluator refuses it, and then no item may be
// evaluated.
bool DefineAssignments(std::string_view assignmentList) {
  const std::string_view list = Trimmed(assignmentList);
  // The shortest assignment, "a=1", has three characters.
  if (list.size() < 3 || list.find('=') == std::string_view::npos) return false;
  return EvaluateAssignmentList(list);
}

// Vectors and lists in square brackets are not numbers and stay text. A
// model's values are SPICE text, and so are the numbers in them.
void EvaluateTextItem(TCNameValueData& item) {
  if (!item.isText || item.IsFlag()) return;
  // Lists and quoted texts are values of their own, never numbers.
  if (item.textValue.find_first_of("[]\"") != std::string::npos) return;
  const SpiceTextNumbersScope spiceText;
  double result = 0.0;
  // Braces and quotes only wrap the expression: "{2*w}" is evaluated as "2*w". When that fails the
  // item stays a text with its old number.
  if (!EvaluateExpression(WithoutAnyOf(item.textValue, "\"'{}"), result)) return;
  item.value = result;
  // From here on the item counts as a number, so a later call with other assignments returns at
  // the first test and does not evaluate it again. textValue still holds the expression.
  item.isText = false;
}

}  // namespace

// Leaves the items of the target alone. hasValues is copied, not worked out from those items.
void TCSpiceParameters::CopyHeader(const TCSpiceParameters& source) {
  markFlag = source.markFlag;
  hasExpressions = source.hasExpressions;
  spareInt1 = source.spareInt1;
  spareInt2 = source.spareInt2;
  hasValues = source.hasValues;
  treeItem = source.treeItem;
  assignmentContext = source.assignmentContext;
  subcktModelType = source.subcktModelType;
  identity.Copy(source.identity);
}

// Both directions must keep the same order: identity, flags, the two spare numbers, hasValues,
// count, items. treeItem, assignmentContext and subcktModelType are not written here, so loading
// leaves them as they were.
void TCSpiceParameters::Serialize(vel::Archive& ar) {
  identity.Serialize(ar);
  if (ar.IsStoring()) {
    const uint32_t flags = (markFlag != 0 ? kMarkBit : 0u) | (hasExpressions ? kExpressionsBit : 0u);
    ar << flags << spareInt1 << spareInt2 << hasValues;
    ar.WriteCount(items.size());
    for (TCNameValueData& item : items) item.Serialize(ar);
    return;
  }
  uint32_t flags = 0;
  ar >> flags >> spareInt1 >> spareInt2 >> hasValues;
  // The full form keeps one bit of the mark, so any nonzero markFlag comes back as 1.
  markFlag = (flags & kMarkBit) != 0 ? 1 : 0;
  hasExpressions = (flags & kExpressionsBit) != 0;
  // A short read leaves the items read so far in place.
  items.assign(ar.ReadCount(kSmallestStoredItem), TCNameValueData());
  for (TCNameValueData& item : items) item.Serialize(ar);
}

// Transfer serves both directions, so no storing test is needed. Unlike the full form this carries
// markFlag as a number of its own and leaves out hasExpressions, which keeps its value on loading.
void TCSpiceParameters::SerializeHeader(vel::Archive& ar) {
  identity.Serialize(ar);
  ar.Transfer(markFlag);
  ar.Transfer(spareInt1);
  ar.Transfer(spareInt2);
  ar.Transfer(hasValues);
}

// Letter case is ignored for ASCII only. With duplicate names the first item wins, so the later
// ones are out of reach of every access by name.
int TCSpiceParameters::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < items.size(); ++i) {
    if (EqualsIgnoringCase(items[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// True says only that the name exists. An item that remains a text gives the number it holds,
// which is the 0.0 it was created with if SetText added it.
bool TCSpiceParameters::GetValue(std::string_view name, double& value) {
  const int index = FindParameter(name);
  if (index < 0) return false;
  EvaluateExpressionParameter(assignmentContext, index);
  value = items[static_cast<size_t>(index)].value;
  return true;
}

bool TCSpiceParameters::SetValue(std::string_view name, double value) {
  // A MOS device of zero length or width would stop the simulator.
  if (value == 0.0 && (identity.modelType == "nmos" || identity.modelType == "pmos")) {
    // The name is taken in any letter case but modelType must match exactly: "W" set to 0 on
    // "nmos" is refused, and the list stays unchanged.
    const std::string lower = LowerCased(name);
    if (lower == "l" || lower == "w") return false;
  }
  const int index = FindParameter(name);
  if (index >= 0) {
    items[static_cast<size_t>(index)].value = value;
  } else {
    items.emplace_back(std::string(name), value);
  }
  return true;
}

bool TCSpiceParameters::GetText(std::string_view name, std::string& text) const {
  const int index = FindParameter(name);
  if (index < 0) return false;
  text = items[static_cast<size_t>(index)].textValue;
  return true;
}

// Also drops the square brackets that evaluation respects: "[1 2]" gives "1 2". An unknown name
// leaves `text` untouched.
bool TCSpiceParameters::GetPlainText(std::string_view name, std::string& text) const {
  std::string raw;
  if (!GetText(name, raw)) return false;
  text = WithoutAnyOf(raw, "\"'[]{}");
  return true;
}

bool TCSpiceParameters::SetText(std::string_view name, std::string_view text) {
  const int index = FindParameter(name);
  if (index >= 0) {
    items[static_cast<size_t>(index)].textValue.assign(text);
    return true;
  }
  TCNameValueData item(std::string(name), 0.0);
  item.textValue.assign(text);
  item.isText = true;
  items.push_back(std::move(item));
  return true;
}

void TCSpiceParameters::SetParameterEnabled(std::string_view name, bool flag) {
  const int index = FindParameter(name);
  if (index >= 0) items[static_cast<size_t>(index)].enabled = flag;
}

// Only for kModel do the items decide, and by their numbers alone: a text whose value is 0.0 does
// not count. The setters and the evaluation do not update hasValues, so it is current only after
// this call.
void TCSpiceParameters::UpdateHasValues() {
  if (identity.kind == TCDataBaseIdInfo::kSubcircuitSchematic) {
    hasValues = 0;
  } else if (identity.kind != TCDataBaseIdInfo::kModel) {
    hasValues = 1;
  } else {
    hasValues = 0;
    for (const TCNameValueData& item : items) {
      if (item.value != 0.0) {
        hasValues = 1;
        break;
      }
    }
  }
}

std::string TCSpiceParameters::GetAssignmentText() const {
  std::string text;
  for (const TCNameValueData& item : items) {
    text += item.name;
    text += '=';
    text += item.isText ? item.textValue : FormatSpiceValue(item.value);
    text += ' ';
  }
  return text;
}

// An empty text keeps the present items, while a text without '=' clears them and adds none. Each
// '=' stands for one name and one value, so "a=1 b=2" takes four fields.
void TCSpiceParameters::SetFromAssignmentText(std::string_view text) {
  if (text.empty()) return;
  const long long pairs = CountChar(text, '=');
  items.clear();
  LazyFieldTable fields(text, 2 * pairs + 1);
  for (long long i = 0; i < pairs; ++i) {
    std::string name = fields.Take();
    std::string valueText = fields.Take();
    TCNameValueData item;
    item.name = std::move(name);
    // A brace marks an expression, kept as text for a later evaluation; any other value is read as
    // a number at once.
    if (valueText.find('{') != std::string::npos) {
      item.isText = true;
      item.textValue = std::move(valueText);
    } else {
      item.value = ParseSpiceValueWithMeg(valueText);
    }
    items.push_back(std::move(item));
  }
}

// The list is defined once for all items. If it is empty or refused nothing is evaluated, so even
// "{2*3}", which needs no variable, stays a text.
void TCSpiceParameters::EvaluateExpressionParameters(std::string_view assignmentList) {
  if (!DefineAssignments(assignmentList)) return;
  for (TCNameValueData& item : items) EvaluateTextItem(item);
}

void TCSpiceParameters::EvaluateExpressionParameter(std::string_view assignmentList, int index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  if (!DefineAssignments(assignmentList)) return;
  EvaluateTextItem(items[static_cast<size_t>(index)]);
}

bool TCSpiceParameters::HasOnlySymbolInfo() const {
  if (items.empty()) return true;
  // Judged by number alone: up to two items count as symbol information, whatever their names.
  if (identity.kind == TCDataBaseIdInfo::kSubcircuit) return items.size() < 3;
  size_t annotations = 0;
  std::string text;
  // Each name found accounts for one item: "_qv_symbol_name" alone gives true, but with "w" beside
  // it two items stand against one annotation and the result is false.
  for (const char* name : {"_qv_symbol_filename", "_qv_symbol_name", "_qv_comment"}) {
    if (GetText(name, text)) ++annotations;
  }
  return items.size() <= annotations;
}
