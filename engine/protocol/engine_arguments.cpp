/*
 * Turns the engine's words into an EngineArguments in two steps: options are picked out wherever
 * they stand, then the remaining words decide between the plain and the custom form. Faults are
 * reported in the result's `error`, with the fields read so far left filled. SplitCommandText is
 * independent of this and makes such words from a single text.
 */
#include "engine/protocol/engine_arguments.h"

#include <sys/stat.h>

namespace vel::engine {
namespace {

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The same file by identity, or (when either cannot be examined) the same
// name: the front end repeats the engine path exactly as it started it.
bool IsSelf(const std::string& word, const std::string& self_path) {
  if (word.empty() || self_path.empty()) return false;
  if (word == self_path) return true;
  struct stat a{}, b{};
  // Device and inode together identify a file, so a link or another spelling of the path still
  // matches.
  if (stat(word.c_str(), &a) == 0 && stat(self_path.c_str(), &b) == 0)
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  return false;
}

}  // namespace

std::vector<std::string> SplitCommandText(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from `word` being empty, so that "" still yields a word.
  bool in_word = false;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Applies inside and outside quotes alike: a\"b gives a"b, while the backslash in C:\dir
    // stays.
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
      word += text[++i];
      in_word = true;
    } else if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  // A quote left open runs to the end of the text, and its word is kept.
  if (in_word) words.push_back(word);
  return words;
}

std::string DefaultRawPath(const std::string& netlist_path) {
  std::string stem = netlist_path;
  const size_t slash = stem.find_last_of("/\\");
  const size_t dot = stem.rfind('.');
  // A dot in a folder name is no extension: "/runs/v1.2/amp" becomes "/runs/v1.2/amp.out", and
  // "/runs/amp.cir" becomes "/runs/amp.out".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
  return stem + ".out";
}

EngineArguments ParseEngineArguments(const std::vector<std::string>& args,
                                     const std::string& self_path) {
  EngineArguments result;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "-d") {
      result.status_output = true;
    } else if (word == "-b") {
      result.batch = true;
    } else if (word == "-r") {
      if (i + 1 >= args.size()) {
        result.error = "-r needs the raw output path";
        return result;
      }
      // Takes the next word whatever it looks like, even "-b"; a later -r replaces an earlier one.
      result.raw_path = args[++i];
    } else if (word.size() > 1 && word[0] == '-') {
      result.ignored.push_back(word);
    } else {
      // A lone "-" and an empty word land here too.
      positional.push_back(word);
    }
  }
  size_t first = 0;
  // Needs two words: a single one is taken as the netlist, even if it names the engine. An equal
  // base name is enough, whatever the folder.
  if (!positional.empty() && positional.size() >= 2 &&
      (IsSelf(positional[0], self_path) || BaseName(positional[0]) == BaseName(self_path))) {
    result.custom_form = true;
    result.batch = true;
    first = 1;
  }
  if (first >= positional.size()) {
    result.error = "no netlist given";
    return result;
  }
  result.netlist_path = positional[first];
  // Extra words are set aside in every form, not only the custom one.
  for (size_t i = first + 1; i < positional.size(); ++i) result.ignored.push_back(positional[i]);
  if (result.netlist_path.empty()) {
    result.error = "the netlist path is empty";
    return result;
  }
  if (result.raw_path.empty()) result.raw_path = DefaultRawPath(result.netlist_path);
  return result;
}

}  // namespace vel::engine
