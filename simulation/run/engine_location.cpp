#include "simulation/run/engine_location.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/ui_services.h"
#include "simulation/run/engine_command_line.h"
#include "simulation/run/run_texts.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {
namespace {

std::string CurrentEnginePath() { return EngineProgramPath(GetVelmoranthGlobalData().ProgramOptions.Engine); }

// The file found is the file run: a bare name found in the current folder
// must not be looked for on PATH, where another program may answer to it.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

bool IsRunnableEngineFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> LocateEngineProgram(
    const std::function<void(const char* title, const std::string& text)>& report) {
  std::string path = CurrentEnginePath();
  if (IsRunnableEngineFile(path)) return Absolute(path);
  if (Ui().ShowMessage(run_text::kEngineMissing, MessageButtons::YesNo, MessageIcon::Question) !=
      MessageAnswer::Yes) {
    return std::nullopt;
  }
  OpenProgramOptions(kEngineOptionsPage);
  path = CurrentEnginePath();
  if (IsRunnableEngineFile(path)) return Absolute(path);
  if (report) report(run_text::kError, std::string(run_text::kEngineMissing) + " (" + path + ")");
  return std::nullopt;
}

}  // namespace vel
