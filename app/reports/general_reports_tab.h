#pragma once
// The log pane without its window: the one place where the program reports
// progress, status, warnings and errors as lines, and where the engine's log
// is shown after a run. It keeps the newest lines in a ring (oldest shown
// first) and tells an attached display what changed, line by line, so a
// window never rebuilds its whole text per line.
//
// Until the pane's window exists (MakeReady) every operation does nothing:
// lines written that early are not kept.

#include <string>
#include <string_view>
#include <vector>

// What a window showing the pane is told.
class ReportsDisplay {
 public:
  virtual ~ReportsDisplay() = default;
  // The pane was emptied; from now on it shows at most `capacity` lines.
  virtual void ClearLines(int capacity) = 0;
  // `line` (without its line end) is the newest line; when `capacity` lines
  // show already, the oldest one goes.
  virtual void AppendLine(std::string_view line) = 0;
};

class TCGeneralReportsTab {
 public:
  static constexpr int kInitialCapacity = 128;
  static constexpr int kPaneCapacity = 1024;
  // Log file display modes.
  static constexpr int kShowAllLines = 0;
  static constexpr int kFilterAndNoteEmptyLog = 1;
  static constexpr int kFilterLines = 2;
  // A log file is read for at most this many lines of at most
  // kLongestLogLine characters; a longer line ends the reading.
  static constexpr int kMaximumLogReads = 1048576;
  static constexpr int kLongestLogLine = 2046;

  TCGeneralReportsTab();
  TCGeneralReportsTab(const TCGeneralReportsTab&) = delete;
  TCGeneralReportsTab& operator=(const TCGeneralReportsTab&) = delete;

  // The window showing the pane (not owned; null detaches). It is cleared
  // and given the stored lines.
  void AttachDisplay(ReportsDisplay* display);
  // The pane's window exists: from now on lines are kept, 1024 of them,
  // starting with the welcome text. Never undone.
  void MakeReady();
  bool IsReady() const { return ready_; }

  // `text` becomes the newest line; a text with line ends (LF, CR LF or
  // CR) is one line per part, one at its very end ending the last. A NUL
  // shows as the symbol for it, the rest of the line after it.
  void AddLine(std::string_view text);
  void AddStringResource(int id);
  // label + ": " + text.
  void AddLabelledText(std::string_view label, std::string_view text);
  void AddLabelledIds(int labelId, int textId);
  void AddLabelledIdText(int labelId, std::string_view text);
  // Empties the pane and the ring.
  void Clear();
  // At least one line; then Clear.
  void SetCapacity(int lines);

  // Adds the lines of a text file, filtered as the mode says (see the
  // mode constants); a missing file gives one "Unable to open log file"
  // line.
  void ShowLogFile(const std::string& path, int mode);
  // ShowLogFile between the start and end lines of the engine log.
  void ShowEngineLog(const std::string& path, int mode);
  void ShowWelcome();
  // The line to show for line `lineNumber` (from 1) of the engine log, or
  // an empty string to drop it. Of a run of Gmin (source) step success
  // lines only the first after its stepping start shows, and the repeated
  // breakdown and saturation current warnings are hidden.
  std::string FilterEngineLogLine(std::string_view line, int lineNumber, int mode);
  // Back to the state of a new pane; an attached window is emptied.
  void ResetToStart();

  // What the pane shows: the stored lines, oldest first, each ended by CR LF.
  std::string DisplayText() const;
  int Capacity() const { return capacity_; }
  int LineCount() const { return lineCount_; }

 private:
  // One line, without line ends, into the ring and the window.
  void StoreLine(std::string_view text);
  bool KeepEngineLogLine(std::string_view line, int lineNumber, int mode);
  // Calls `visit` with each stored slot, oldest first.
  template <class Visit>
  void ForEachStoredLine(Visit visit) const;

  enum SteppingState { kNotStepping = 0, kSteppingStarted = 1, kFirstStepShown = 2 };
  int gminSteppingState_ = kNotStepping;
  int sourceSteppingState_ = kNotStepping;
  // Each slot holds its line with CR LF; the ring's size is the capacity.
  std::vector<std::string> ring_;
  int lineCount_ = 0;
  int writePosition_ = 0;
  int capacity_ = kInitialCapacity;
  bool ready_ = false;
  ReportsDisplay* display_ = nullptr;
};

// The program's one log pane.
TCGeneralReportsTab& GeneralReportsTab();
// Puts the program's one log pane back as the program found it at start:
// not ready, no lines, the first capacity. Only for a further program made
// in the same process (the program tests), which must see its start-up
// reports held for its own welcome text.
void ResetGeneralReportsTab();
