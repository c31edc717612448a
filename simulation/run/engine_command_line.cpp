/*
 * Builds the engine's argument list word by word and picks the program to start. The order of the
 * words differs between the default and the custom form.
 */
#include "simulation/run/engine_command_line.h"

#include <algorithm>

#include "engine/protocol/engine_arguments.h"
#include "foundation/data_folders.h"
#include "simulation/records/program_options.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {

EngineCommandLine ComposeEngineCommandLine(const TCSpiceEngineOptions& options,
                                           const std::string& enginePath,
                                           const std::string& outputPath,
                                           const std::string& netlistPath, bool debugRun) {
  EngineCommandLine line;
  line.program = enginePath;
  std::vector<std::string>& words = line.arguments;
  if (options.ShowStatusWindow != 0) words.push_back("-d");
  // debugRun has no effect on this form: -b appears only when the user's own words hold it.
  if (options.UseDefaultCommandLine == 0) {
    words.push_back(enginePath);
    words.push_back(netlistPath);
    const std::vector<std::string> custom = engine::SplitCommandText(options.CommandLine);
    words.insert(words.end(), custom.begin(), custom.end());
    // Only a word that is exactly -r counts. Custom words -b, -r, my.raw stay as they are, while
    // -b alone is followed by -r and outputPath.
    if (std::find(custom.begin(), custom.end(), "-r") == custom.end()) {
      words.push_back("-r");
      words.push_back(outputPath);
    }
    return line;
  }
  words.push_back("-r");
  words.push_back(outputPath);
  if (!debugRun) words.push_back("-b");
  words.push_back(netlistPath);
  return line;
}

std::string EngineProgramPath(const TCSpiceEngineOptions& options) {
  if (!options.EnginePath.empty()) return options.EnginePath;
  // Joined without a separator, so one of the two parts has to supply it.
  return GetProgramFolder() + std::string(kEngineProgramName);
}

}  // namespace vel
