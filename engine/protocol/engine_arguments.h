#pragma once
// The engine's command line, shared by the front end (which composes it)
// and the engine (which reads it).
//
// Forms the engine accepts, each optionally led by "-d" (status output):
//   -r <raw output> -b <netlist>    batch run
//   -r <raw output> <netlist>       debug run: waits for a stop afterwards
//   <engine path> <netlist> <custom words...>
//                                   the custom form; its words may hold -r,
//                                   -b and -d too; it runs as a batch run
// Without -r the raw output is the netlist path without extension + ".out".
//
// Splitting a custom command text into words (never through a shell):
// - blanks and tabs separate words;
// - a double quote starts or ends a quoted stretch in which blanks belong
//   to the word; "" makes an empty word;
// - a backslash followed by a double quote or a backslash stands for that
//   character; any other backslash is kept as it is (Windows-style paths);
// - nothing else is special: no variables, globs, redirections or commands.

#include <string>
#include <vector>

namespace vel::engine {

std::vector<std::string> SplitCommandText(const std::string& text);

struct EngineArguments {
  bool status_output = false;   // -d
  bool batch = false;           // -b or the custom form
  bool custom_form = false;
  std::string raw_path;
  std::string netlist_path;
  std::vector<std::string> ignored;  // custom words the engine does not use
  std::string error;                 // a usage fault; empty when usable
};

// `self_path` is the engine's own path (argv[0] or the running executable),
// used to recognise the custom form's repeated first word.
EngineArguments ParseEngineArguments(const std::vector<std::string>& args,
                                     const std::string& self_path);

// The default raw output of a netlist: its path without extension + ".out".
std::string DefaultRawPath(const std::string& netlist_path);

}  // namespace vel::engine
