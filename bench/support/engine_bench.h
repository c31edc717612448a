#pragma once
// What the benchmarks that run the engine program share: a temporary
// folder with the run road installed over it, a netlister stand-in that
// writes a fixed deck, a child program timed to its end, and the wait for
// a run road to finish.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/document_links.h"

namespace vel {
class RunPlatform;
class TCRunRoad;
}  // namespace vel

namespace vel::bench {

double SecondsSince(std::chrono::steady_clock::time_point since);

// Wall seconds of `arguments` (the program first) run to its end with its
// output streams thrown away; -1 when it could not start or failed.
double ProgramSeconds(std::vector<std::string> arguments);

// Returns once `road` has no run active: the thread sleeps in the event
// dispatcher, looking every `lookMs` (a precise timer).
void WaitForTheRoad(const TCRunRoad& road, int lookMs);

// A netlister stand-in: the netlist is the deck `deck` makes for the
// netlist's path; `control`, when given, writes the control file for the
// setup. The drawn page's netlisting is a few milliseconds of a run of
// seconds.
class DeckNetlister final : public TCDocumentNetlister {
 public:
  using DeckText = std::function<std::string(const std::string& netlistPath)>;
  using ControlFile = std::function<bool(const TCAnalysisSetup& setup)>;
  explicit DeckNetlister(DeckText deck, ControlFile control = {});

  void SetTopLevel(uint8_t) override {}
  bool CreateNetlist(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup& setup, TCVelmoranthDoc*, int,
                     const std::string&, const std::vector<std::string>&) override;
  bool SaveNetlist() override;
  bool PrepareControlFile(const std::vector<TCSchematicManager*>&, const TCAnalysisSetup& setup, TCVelmoranthDoc*,
                          int) override;

 private:
  DeckText deck_;
  ControlFile control_;
  std::string path_;
};

// An engine benchmark's surroundings for its lifetime: a fresh temporary
// folder, the run road on `platform`, the engine program built beside the
// benchmark, no beep at the end; everything taken away again after.
class EngineBenchSetting {
 public:
  EngineBenchSetting(const std::string& name, RunPlatform& platform);
  ~EngineBenchSetting();
  EngineBenchSetting(const EngineBenchSetting&) = delete;
  EngineBenchSetting& operator=(const EngineBenchSetting&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  // Every netlist is written by a DeckNetlister over `deck` and `control`.
  void UseDeck(DeckNetlister::DeckText deck, DeckNetlister::ControlFile control = {});

 private:
  std::filesystem::path folder_;
};

}  // namespace vel::bench
