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
#include "simulation/run/run_texts.h"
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

// Where a list's time went, from its status lines: the engine runs from
// the first launch to the list's end, then reading the runs back.
void PrintBreakdown(const vel::bench::QuietUiServices& log) {
  std::printf("  of which: first launch to the list's end %.3f s; loading the runs %.3f s\n",
              log.SecondsBetween(vel::run_text::kRunningEngine, vel::run_text::kSimulationComplete),
              log.SecondsBetween(vel::run_text::kLoadingData, vel::run_text::kDataLoaded));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vel::QtRunPlatform platform;
  vel::bench::QuietUiServices quiet;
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
    quiet.ForgetStatusLines();
    const double temperatureList = vel::bench::ListSeconds(*doc, kRuns);
    double byHand = 0;
    TCAnalysisSetup copy;
    copy.SpiceOptions.BuildDefaultOptions();
    for (int i = 0; i < kRuns && byHand >= 0; ++i) {
      const std::string stem = setting.File("hand" + std::to_string(i));
      copy.SpiceOptions.TemperatureOption()->Value = i;
      std::ofstream(stem + "Models.lib", std::ios::binary) << ControlText(copy);
      std::ofstream(stem + ".cir", std::ios::binary) << Deck(stem + "Models.lib");
      const double one = vel::bench::EngineSeconds(stem + ".cir", stem + ".out");
      byHand = one < 0 ? -1 : byHand + one;
    }
    if (!vel::bench::PrintRatio("100-point temperature sweep, one engine run each", "list", temperatureList,
                                "engine by hand", byHand, 1.10)) {
      result = 1;
    }
    PrintBreakdown(quiet);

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
    quiet.ForgetStatusLines();
    const double reRunList = vel::bench::ListSeconds(*doc, kRuns + 1);
    const double reRunByHand = vel::bench::EngineSeconds(setting.File("ladder.cir"), setting.File("hand.out"));
    if (!vel::bench::PrintRatio("100-run re-run file in one engine run", "list", reRunList, "engine by hand",
                                reRunByHand, 1.10)) {
      result = 1;
    }
    PrintBreakdown(quiet);
  }
  return result;
}
