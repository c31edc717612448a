#pragma once
// What the benchmarks that run the engine program share: a temporary
// folder with the run road installed over it, a netlister stand-in that
// writes a fixed deck, a child program timed to its end, the wait for a
// run road to finish, F5 timed to its runs loaded, a quiet log pane and
// the printed ratio beside its goal.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/document_links.h"
#include "platform/ui_services.h"

class TCVelmoranthDoc;

namespace vel {
class RunPlatform;
class TCRunRoad;
}  // namespace vel

namespace vel::bench {

double SecondsSince(std::chrono::steady_clock::time_point since);

// Wall seconds of `arguments` (the program first) run to its end with its
// output streams thrown away; -1 when it could not start or failed.
double ProgramSeconds(std::vector<std::string> arguments);

// Wall seconds of the engine program built beside the benchmark run by
// hand on `netlist`, writing `output`; -1 when it failed.
double EngineSeconds(const std::string& netlist, const std::string& output);

// Returns once `road` has no run active: the thread sleeps in the event
// dispatcher, looking every `lookMs` (a precise timer).
void WaitForTheRoad(const TCRunRoad& road, int lookMs);

// F5 on `doc` to its list finished and loaded, in wall seconds; -1 when
// the list does not hold `runs` runs each with a transient.
double ListSeconds(TCVelmoranthDoc& doc, int runs);

// Prints "<what>: <ours> s; <floor> s; ratio, goal <= <goal>: met" with
// the margin left below the goal; false when either figure failed.
bool PrintRatio(const char* what, const char* ours, double list, const char* floor, double alone, double goal);

// The log pane's status lines stay out of the figures, kept with the time
// each came to break a list's time down; any other line reaches stderr,
// so a failed step still says why. Installed for its lifetime.
class QuietUiServices final : public UiServices {
 public:
  QuietUiServices();
  ~QuietUiServices() override;
  QuietUiServices(const QuietUiServices&) = delete;
  QuietUiServices& operator=(const QuietUiServices&) = delete;

  MessageAnswer ShowMessage(std::string_view, MessageButtons buttons, MessageIcon, std::string_view) override;
  void SetStatusText(std::string_view) override {}
  void AddLogLine(std::string_view title, std::string_view text) override;
  void SetWaitCursor(bool) override {}
  void Beep() override {}

  void ForgetStatusLines() { statusLines_.clear(); }
  // Seconds from the first status line `from` to the last line `to` after
  // it; -1 when either is missing.
  double SecondsBetween(std::string_view from, std::string_view to) const;

 private:
  UiServices* previous_;
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> statusLines_;
};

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
