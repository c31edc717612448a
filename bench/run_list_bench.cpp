// Run lists from F5 against the engine program run by hand: a 100-point
// temperature sweep of an RC ladder's transient through the run road (one
// engine run per temperature, the next launched as soon as the last one
// ends), beside the same 100 netlists run by `xspice` one after the other;
// and a 100-run parameter-list re-run file in one engine run, beside
// `xspice` on the same netlist and file. Printed: list time / engine time
// for each, goal <= 1.10 (run in the Release build).
//
// The netlist is written by a netlister stand-in: the deck includes the
// control file, which carries TEMP or the re-run card as the run road's
// netlister writes them.

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/support/engine_bench.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/paths.h"
#include "platform/qt/qt_run_platform.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr int kRuns = 100;
constexpr int kSections = 40;

std::string Deck(const std::string& controlFile) {
  std::string deck = "rc ladder\r\nV1 n0 0 PULSE(0 1 0 1u 1u 1m 2m)\r\n";
  for (int i = 1; i <= kSections; ++i) {
    deck += "R" + std::to_string(i) + " n" + std::to_string(i - 1) + " n" + std::to_string(i) + " 1k TC1=0.004\r\n";
    deck += "C" + std::to_string(i) + " n" + std::to_string(i) + " 0 1n\r\n";
  }
  deck += ".tran 100n 400u\r\n.include \"" + controlFile + "\"\r\n.end\r\n";
  return deck;
}

std::string ControlText(const TCAnalysisSetup& setup) {
  std::string text = "* control\r\n";
  if (const TCSpiceOptionsData* temperature = setup.SpiceOptions.TemperatureOption()) {
    text += ".options temp=" + std::to_string(temperature->Value) + "\r\n";
  }
  const TCParametricSetupData& parametric = setup.Parametric;
  if (parametric.Sweep.Enabled != 0 && parametric.Sweep.SweepTarget == 3) {
    text += ".ReRuns \"" + parametric.ReRunFileName + "\"\r\n";
  }
  return text;
}

bool WriteControlFile(const TCAnalysisSetup& setup) {
  std::ofstream out(RemoveExtension(setup.NetlistFilePath) + "Models.lib", std::ios::binary);
  out << ControlText(setup);
  return bool(out);
}

// Wall seconds of one engine run on `netlist`, -1 when it failed.
double EngineSeconds(const std::string& netlist, const std::string& output) {
  return vel::bench::ProgramSeconds({VEL_XSPICE_PATH, "-r", output, "-b", netlist});
}

// F5 to the list finished; -1 when it did not load.
double ListSeconds(TCVelmoranthDoc& doc, int runs) {
  auto& road = static_cast<vel::TCRunRoad&>(*doc.GetRunner());
  const auto start = std::chrono::steady_clock::now();
  road.Run(doc.GetFirstView(), true);
  // A fine look keeps the figure honest.
  vel::bench::WaitForTheRoad(road, 1);
  const double seconds = vel::bench::SecondsSince(start);
  if (doc.Data().m_runs.GetRunCount() != runs) return -1;
  for (int i = 0; i < runs; ++i) {
    const TCOutputWaveformData* run = doc.Data().m_runs.GetRun(i);
    if (run == nullptr || !run->HasRecord(3)) return -1;
  }
  return seconds;
}

void Print(const char* what, double list, double engine) {
  if (list <= 0 || engine <= 0) {
    std::printf("%s: a run failed (list %.3f s, engine %.3f s)\n", what, list, engine);
    return;
  }
  const double ratio = list / engine;
  std::printf("%s: list %.3f s; engine by hand %.3f s; ratio %.3f, goal <= 1.10: %s\n", what, list, engine, ratio,
              ratio <= 1.10 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vel::QtRunPlatform platform;
  vel::bench::EngineBenchSetting setting("list-bench", platform);
  setting.UseDeck([](const std::string& netlist) { return Deck(RemoveExtension(netlist) + "Models.lib"); },
                  WriteControlFile);
  GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
  int result = 0;
  {
    HeadlessSchematicTemplate schematicTemplate;
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    doc->SetupWorkingFiles(setting.File("ladder.qvs"));
    TCAnalysisSetup& setup = *doc->GetAnalysisSetup();

    // One engine run per temperature.
    setup.Temperature.Sweep = TCSweepData{0, kRuns - 1, 1, TCSweepData::kLinear, 1, 0};
    const double temperatureList = ListSeconds(*doc, kRuns);
    double byHand = 0;
    TCAnalysisSetup copy;
    copy.SpiceOptions.BuildDefaultOptions();
    for (int i = 0; i < kRuns && byHand >= 0; ++i) {
      const std::string stem = setting.File("hand" + std::to_string(i));
      copy.SpiceOptions.TemperatureOption()->Value = i;
      std::ofstream(stem + "Models.lib", std::ios::binary) << ControlText(copy);
      std::ofstream(stem + ".cir", std::ios::binary) << Deck(stem + "Models.lib");
      const double one = EngineSeconds(stem + ".cir", stem + ".out");
      byHand = one < 0 ? -1 : byHand + one;
    }
    Print("100-point temperature sweep, one engine run each", temperatureList, byHand);
    if (temperatureList <= 0 || byHand <= 0) result = 1;

    // One engine run over a 100-run re-run file.
    setup.Temperature.Sweep.Enabled = 0;
    const std::string rrn = setting.File("values.rrn");
    {
      std::ofstream out(rrn, std::ios::binary);
      for (int i = 0; i < kRuns; ++i) {
        out << ".rerun R1 " << (1000 + 10 * i) << "\r\nR1 " << (1000 + 10 * i) << " R\r\n.rrend\r\n";
      }
    }
    setup.Parametric.Sweep.Enabled = 1;
    setup.Parametric.Sweep.Kind = TCSweepData::kFile;
    setup.ReRun.RunEngineOnce = 1;
    setup.Parametric.ReRunFileName = rrn;
    const double reRunList = ListSeconds(*doc, kRuns + 1);
    const double reRunByHand = EngineSeconds(setting.File("ladder.cir"), setting.File("hand.out"));
    Print("100-run re-run file in one engine run", reRunList, reRunByHand);
    if (reRunList <= 0 || reRunByHand <= 0) result = 1;
  }
  return result;
}
