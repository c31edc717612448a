/*
 * Rewrites switch, current-controlled source, field-effect transistor and behavioural source lines
 * into the forms ngspice reads. RewriteElementForms walks the deck, folds an element's
 * continuation lines into one string and hands it to ElementRewriter, which returns replacement
 * lines or nothing to keep the original. The rewriter reads the model cards up front, because a
 * model may stand after the parts that use it. It also remembers renamed parts, and a second pass
 * then corrects the save lines, which may stand before those parts.
 */
#include "engine/element_forms.h"

#include <cctype>
#include <map>

namespace vel::engine {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A word of an element line and where it starts, so that the text from a
// word on (an expression with blanks) can be kept as written.
struct Word {
  std::string text;
  size_t at = 0;
};

std::vector<Word> SplitWords(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    words.push_back({line.substr(start, i - start), start});
  }
  return words;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Model name (lower case) to model type (lower case) of every `.model` card.
std::map<std::string, std::string> ModelTypes(const std::vector<std::string>& lines) {
  // The type is cut at a parenthesis, so ".model S1 CSW(ron=1)" maps "s1" to "csw". Lines are read
  // singly: a card whose type stands on a continuation line is not entered. If a name occurs
  // twice, the later card wins.
  std::map<std::string, std::string> types;
  for (const std::string& line : lines) {
    const std::vector<Word> words = SplitWords(line);
    if (words.size() < 3 || Lower(words[0].text) != ".model") continue;
    std::string type = Lower(words[2].text);
    type = type.substr(0, type.find('('));
    types[Lower(words[1].text)] = type;
  }
  return types;
}

// Serves one deck: renamed_ builds up over the calls to Rewrite, so SaveLine gives full results
// once the last element has been through. The notes vector belongs to the caller and must outlive
// the rewriter.
class ElementRewriter {
 public:
  ElementRewriter(const std::vector<std::string>& lines, std::vector<std::string>* notes)
      : models_(ModelTypes(lines)), notes_(notes) {}

  // The replacement lines of one element line (continuations folded in);
  // empty when the line stays as written.
  std::vector<std::string> Rewrite(const std::string& line) {
    const std::vector<Word> words = SplitWords(line);
    // Also guards name[0] below, since a blank line has no words.
    if (words.size() < 4) return {};
    const std::string name = Lower(words[0].text);
    switch (name[0]) {
      // Capacitors share this letter; Switch turns away names that do not begin with "cs".
      case 'c':
      case 's':
        return Switch(words);
      case 'f':
      case 'h':
        return CurrentControlled(words);
      case 'j':
      case 'z':
        return FieldEffect(words);
      case 'b':
        return Behavioural(line, words);
      default:
        return {};
    }
  }

 private:
  std::string ModelType(const std::string& name) const {
    const auto found = models_.find(Lower(name));
    return found == models_.end() ? std::string() : found->second;
  }

  // `CS1 ra rb ic+ ic- model [on|off]` (or `S1 ...` with a CSW model).
  std::vector<std::string> Switch(const std::vector<Word>& words) {
    const std::string name = Lower(words[0].text);
    if (name[0] == 'c' && (name.size() < 2 || name[1] != 's')) return {};
    // The model type decides, so a capacitor that happens to be called CS1, or an S part with
    // another kind of model, stays as written.
    if (words.size() < 6 || ModelType(words[5].text) != "csw") return {};
    const std::string sense = kSensePrefix + name;
    renamed_[name] = kSwitchPrefix + name;
    std::vector<std::string> switch_words = {kSwitchPrefix + words[0].text, words[1].text, words[2].text, sense};
    for (size_t i = 5; i < words.size(); ++i) switch_words.push_back(words[i].text);
    notes_->push_back("Current-controlled switch " + words[0].text + " written as ngspice's " + kSwitchPrefix + words[0].text +
                      ", its controlling current sensed by " + sense);
    // "CS1 a b c d m1 on" becomes a switch between a and b that names the sense element, then m1
    // and on. The second line puts that element between c and d with value 0, so the controlling
    // current flows through it without a voltage drop.
    return {Join(switch_words), sense + " " + words[3].text + " " + words[4].text + " 0"};
  }

  // `F1 o+ o- i+ i- [source] gain`: the current through the pins controls.
  std::vector<std::string> CurrentControlled(const std::vector<Word>& words) {
    std::vector<std::string> plain;  // the words before any `name=value`
    for (const Word& word : words) {
      if (word.text.find('=') != std::string::npos) break;
      plain.push_back(word.text);
    }
    for (const std::string& word : plain)
      if (Lower(word).rfind("poly", 0) == 0) return {};
    // Six words are the name, four pins and the gain; seven have a source name before the gain.
    // ngspice's own "F1 a b V1 2" has five and so stays as written, as does a POLY form.
    if (plain.size() != 6 && plain.size() != 7) return {};
    const std::string name = Lower(words[0].text);
    const std::string sense = kSensePrefix + name;
    // Taking the gain from the back serves both lengths: "F1 a b c d V1 2 m=3" gives a, b, the
    // sense element, 2 and then m=3, with V1 dropped.
    std::vector<std::string> out = {words[0].text, plain[1], plain[2], sense, plain.back()};
    for (size_t i = plain.size(); i < words.size(); ++i) out.push_back(words[i].text);
    if (plain.size() == 7)
      notes_->push_back("Current-controlled source " + words[0].text + ": the current through its controlling pins " +
                        "is used, not that of " + plain[5]);
    notes_->push_back("Current-controlled source " + words[0].text + ": its controlling pins sensed by " + sense);
    return {Join(out), sense + " " + plain[3] + " " + plain[4] + " 0"};
  }

  // `J1 d g s [sub] model ...`; a MESFET model makes the part a `Z`.
  std::vector<std::string> FieldEffect(const std::vector<Word>& words) {
    // Finds the word that names the model, which shows whether a fourth node is present. Word 4 is
    // tried first, then word 5, against the deck's own models. Failing both, word 5 must look like
    // a name, so in "J1 d g s m1 off" or "J1 d g s m1 area=2" it is not mistaken for a model.
    size_t model_at = 0;
    if (words.size() >= 5 && !ModelType(words[4].text).empty()) {
      model_at = 4;
    } else if (words.size() >= 6 && !ModelType(words[5].text).empty()) {
      model_at = 5;
    } else if (words.size() >= 6 && std::isalpha(static_cast<unsigned char>(words[5].text[0])) &&
               words[5].text.find('=') == std::string::npos && Lower(words[5].text) != "off") {
      model_at = 5;  // a model from elsewhere after a fourth node
    } else {
      return {};
    }
    const std::string type = ModelType(words[model_at].text);
    const bool mesfet = type == "nmf" || type == "pmf";
    const bool rename = mesfet && Lower(words[0].text)[0] == 'j';
    // Three nodes and no change of letter is already ngspice's form. A model from outside the deck
    // has an empty type, so it causes no renaming.
    if (model_at == 4 && !rename) return {};
    if (rename) renamed_[Lower(words[0].text)] = kMesfetPrefix + Lower(words[0].text);
    std::vector<std::string> out = {(rename ? kMesfetPrefix : "") + words[0].text, words[1].text, words[2].text, words[3].text};
    for (size_t i = model_at; i < words.size(); ++i) out.push_back(words[i].text);
    if (model_at == 5)
      notes_->push_back("Field-effect transistor " + words[0].text + ": its fourth node " + words[4].text +
                        " left out (ngspice's device has none)");
    if (rename) notes_->push_back("MESFET " + words[0].text + " written as ngspice's " + kMesfetPrefix + words[0].text);
    return {Join(out)};
  }

  // `B1 + - o1 o2 V=expression`: the part's pins in order, inputs "+" and
  // "-" first, then its outputs o1 and o2 (the pins typed as analog
  // outputs), between which the source sits; its expression reads the
  // inputs by their nets' names.
  std::vector<std::string> Behavioural(const std::string& line, const std::vector<Word>& words) {
    // Zero stands for not found, which is unambiguous because the search starts at word 3. A lone
    // "v" or "i" counts as the tag when the next word begins with "=", so a net of that name is
    // not taken for it.
    size_t value_at = 0;
    for (size_t i = 3; i < words.size() && value_at == 0; ++i) {
      const std::string lower = Lower(words[i].text);
      const bool tagged = lower.rfind("v=", 0) == 0 || lower.rfind("i=", 0) == 0 ||
                          ((lower == "v" || lower == "i") && i + 1 < words.size() && words[i + 1].text[0] == '=');
      if (tagged) value_at = i;
    }
    // The tag sits at word 5 exactly when the name and four pins come before it. A two-pin "B1 a b
    // V=1" has it at word 3 and is left alone.
    if (value_at != 5) return {};
    notes_->push_back("Behavioural source " + words[0].text + ": driven between its output pins " + words[3].text +
                      " and " + words[4].text + ", its input pins " + words[1].text + " and " + words[2].text +
                      " carry no current");
    // Cut from the line itself rather than joined from words, so blanks inside the expression
    // survive. The offset holds because words was split from this same string.
    return {words[0].text + " " + words[3].text + " " + words[4].text + " " + line.substr(words[5].at)};
  }

  // `.SAVE @name[quantity]` of a renamed part names it as ngspice knows it.
 public:
  // For a renamed J1, "@J1[id]" becomes "@", the new name and "[id]"; the remaining text is copied
  // through unchanged. An "@" name without a bracket, or of a part that kept its name, stays as it
  // is. Lower-casing keeps the length, so positions in lower and line agree.
  std::string SaveLine(const std::string& line) const {
    const std::string lower = Lower(line);
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
      if (line[i] == '@') {
        const size_t end = line.find_first_of("[ \t", i + 1);
        const std::string name = lower.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        const auto found = renamed_.find(name);
        if (found != renamed_.end() && end != std::string::npos && line[end] == '[') {
          out += "@" + found->second;
          i = end;
          continue;
        }
      }
      out += line[i++];
    }
    return out;
  }

  bool HasRenamed() const { return !renamed_.empty(); }

 private:

  std::map<std::string, std::string> models_;
  std::map<std::string, std::string> renamed_;  // lower-case part name -> ngspice's
  std::vector<std::string>* notes_;
};

}  // namespace

void RewriteElementForms(std::vector<std::string>* lines, std::vector<std::string>* notes) {
  ElementRewriter rewriter(*lines, notes);
  std::vector<std::string> out;
  out.reserve(lines->size());
  for (size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    const size_t first = line.find_first_not_of(" \t");
    // A blank line gets '*', which is not among the element letters below, and so is copied as it
    // stands.
    const char letter =
        first == std::string::npos ? '*' : static_cast<char>(std::tolower(static_cast<unsigned char>(line[first])));
    if (i == 0 || std::string("csfhjzb").find(letter) == std::string::npos) {
      out.push_back(line);
      continue;
    }
    // The element with its continuation lines.
    std::string whole = line.substr(first);
    size_t next = i + 1;
    for (; next < lines->size(); ++next) {
      const std::string& more = (*lines)[next];
      const size_t at = more.find_first_not_of(" \t");
      if (at == std::string::npos || more[at] != '+') break;
      // The "+" gives way to a blank, so the last word of one line and the first of the next stay
      // separate.
      whole += " " + more.substr(at + 1);
    }
    const std::vector<std::string> rewritten = rewriter.Rewrite(whole);
    if (rewritten.empty()) {
      // Just the first line is copied here. Its continuations come round in the loop by themselves
      // and, starting with "+", are copied with their layout intact.
      out.push_back(line);
      continue;
    }
    out.insert(out.end(), rewritten.begin(), rewritten.end());
    // The continuations are already part of the rewritten text; the loop's own increment then
    // moves to the line after them.
    i = next - 1;
  }
  if (rewriter.HasRenamed()) {
    for (size_t i = 1; i < out.size(); ++i) {
      const size_t first = out[i].find_first_not_of(" \t");
      if (first != std::string::npos && Lower(out[i].substr(first, 5)) == ".save") out[i] = rewriter.SaveLine(out[i]);
    }
  }
  *lines = std::move(out);
}

}  // namespace vel::engine
