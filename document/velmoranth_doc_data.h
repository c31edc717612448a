#pragma once
// The per-document record of a schematic: its companion file paths, its
// designator counters, its own analysis setup and the runs of its last
// simulation. Its file form belongs to the schematic file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "results/model/waveform_data_runs.h"
#include "simulation/records/analysis_setup.h"

namespace vel {
class Archive;
}

class TCVelmoranthDoc;

class TCVelmoranthDocData {
 public:
  static constexpr size_t kDesignatorCounterCount = 28;

  TCVelmoranthDocData();
  TCVelmoranthDocData(const TCVelmoranthDocData&) = delete;
  TCVelmoranthDocData& operator=(const TCVelmoranthDocData&) = delete;

  // The record's file form: the analysis setup, nine paths, the graph
  // window count, the run count, the counter count and the counters. The
  // symbol file and log paths, the owner and the runs are not stored; a
  // load keeps the stored run count in m_storedRunCount.
  void Serialize(vel::Archive& ar);

  std::string m_netlistPath;        // stem + ".cir"
  std::string m_userIncludePath;    // stem + ".lib"
  std::string m_outputPath;         // stem + ".out"
  std::string m_modelIncludePath;   // stem + "Models.lib"
  std::string m_workspacePath;      // stem + "ProjectWorkspace.jws"
  std::string m_runOutputBase;      // the path with extension "out"
  std::string m_graphPath;          // stem + "Graph.qvg"
  std::string m_symbolLibraryPath;  // set only by symbol creation
  std::string m_notesPath;          // stem + "Notes.txt"
  std::string m_symbolFilePath;     // Default folder + "Velmoranth.sym"
  std::string m_logPath;            // stem + ".log"
  std::vector<int32_t> m_designatorCounters;
  // Never null.
  std::unique_ptr<TCAnalysisSetup> m_pAnalysisSetup;
  TCVelmoranthDoc* m_pOwner = nullptr;
  TCWaveformDataRuns m_runs;
  int32_t m_graphWindowCount = 0;
  // The run-output base the file held, as the last load read it; written
  // back in its place, never opened. Unset for a document never loaded.
  std::optional<std::string> m_storedRunOutputBase;
  // The run count the file held, as the last load read it.
  int32_t m_storedRunCount = 0;
};
