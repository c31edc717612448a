#pragma once
// The engine output reader's services as a schematic document answers
// them: the derived AC signal and the transient measurements after each
// plot, the common ranges after all runs, and the node-set files when the
// document's options ask for them. Every load of a document's results
// (after a run, on reopening a schematic) reads through one of these, so
// that results read the same way whichever road brought them; a read of a
// run that is still being written also draws it as it grows.

#include <string>
#include <vector>

#include "results/reader/raw_read_services.h"
#include "schematic/records/test_point_data.h"

class TCVelmoranthDoc;

class TCDocumentReadServices : public TCRawReadServices {
 public:
  explicit TCDocumentReadServices(TCVelmoranthDoc& doc) : doc_(doc) {}

  bool WantsNodesetFiles() const override;
  // The points the document's analysis settings expect for the plot.
  int GetAnalysisAxisSpan(int plotType) override;
  // The live display of a marching transient (marching_display.cpp). The
  // stored points are never changed for it: the end of the x axis goes to
  // the window as an argument.
  void StartMarchingDisplay(TCOutputWaveformData& run, int plotType, int point) override;
  void UpdateMarchingDisplay(TCOutputWaveformData& run, int plotType, int point) override;
  // The reading of `run` has stopped: its live display draws every point
  // stored at once.
  void CatchUpMarchingDisplay(TCOutputWaveformData& run, int plotType);
  void WriteNodesetFiles(TCWaveformDataRuns& runs, const std::string& basePath) override;
  // A new launch may open the graph window once more; it shows the nodes
  // of the launch's test markers.
  void AllowDisplayOpen(std::vector<TCTestPointData> testPoints) {
    displayOpenTried_ = false;
    pageGraphsRun_ = -1;
    testPoints_ = std::move(testPoints);
  }

 private:
  // The graphs placed on the schematic's pages, bound to the run's
  // transient at its first points and grown at every read of that plot.
  void BeginPageGraphs(const TCOutputWaveformData& run, int plotType);
  bool PageGraphsShow(const TCOutputWaveformData& run, int plotType) const;
  void AdvancePageGraphs(const TCOutputWaveformData& run, int plotType, int point, double xEnd);
  void CatchUpPageGraphs(const TCOutputWaveformData& run, int plotType);

  TCVelmoranthDoc& doc_;
  // A window that failed to open is not opened again at every read (each
  // try would report its failure): later reads only look for one open.
  bool displayOpenTried_ = false;
  // The run whose transient the graphs on the schematic's own pages show
  // growing (bound once per launch, window or not); -1 none yet.
  int pageGraphsRun_ = -1;
  int pageGraphsPlot_ = -1;  // the plot they were bound to
  std::vector<TCTestPointData> testPoints_;
};
