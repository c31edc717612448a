#include "app/reports/general_reports_tab.h"

#include <algorithm>
#include <array>

#include "app/reports/log_pane_strings.h"
#include "foundation/file_helpers.h"
#include "foundation/text_file_stream.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// U+2400 SYMBOL FOR NULL in UTF-8.
constexpr std::string_view kNulSymbol = "\xE2\x90\x80";

bool Contains(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

std::string_view WithoutLineEnd(std::string_view slot) {
  if (slot.ends_with(kLineEnd)) slot.remove_suffix(kLineEnd.size());
  return slot;
}

}  // namespace

TCGeneralReportsTab::TCGeneralReportsTab() : ring_(kInitialCapacity) {}

TCGeneralReportsTab& GeneralReportsTab() {
  static TCGeneralReportsTab pane;
  return pane;
}

void ResetGeneralReportsTab() { GeneralReportsTab().ResetToStart(); }

void TCGeneralReportsTab::ResetToStart() {
  ready_ = false;
  capacity_ = kInitialCapacity;
  ring_.assign(size_t(capacity_), std::string());
  lineCount_ = 0;
  writePosition_ = 0;
  gminSteppingState_ = kNotStepping;
  sourceSteppingState_ = kNotStepping;
  if (display_ != nullptr) display_->ClearLines(capacity_);
}

void TCGeneralReportsTab::AttachDisplay(ReportsDisplay* display) {
  display_ = display;
  if (display_ == nullptr) return;
  display_->ClearLines(capacity_);
  ForEachStoredLine([this](const std::string& slot) { display_->AppendLine(WithoutLineEnd(slot)); });
}

void TCGeneralReportsTab::MakeReady() {
  ready_ = true;
  SetCapacity(kPaneCapacity);
  ShowWelcome();
}

void TCGeneralReportsTab::AddLine(std::string_view text) {
  if (!ready_) return;
  // A text of several lines is that many lines, in the ring as in the
  // window; a line end at its very end only ends its last line.
  size_t start = 0;
  for (;;) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      StoreLine(text.substr(start));
      return;
    }
    StoreLine(text.substr(start, end - start));
    size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    if (next == text.size()) return;
    start = next;
  }
}

void TCGeneralReportsTab::StoreLine(std::string_view text) {
  if (writePosition_ >= capacity_) writePosition_ = 0;
  if (lineCount_ >= capacity_) lineCount_ = capacity_;
  std::string& slot = ring_.at(size_t(writePosition_));
  slot.clear();
  // A NUL would end the line wherever the text is taken as a C string;
  // the symbol for it keeps the rest of the line in view.
  for (const char c : text) {
    if (c == '\0') {
      slot += kNulSymbol;
    } else {
      slot += c;
    }
  }
  if (display_ != nullptr) display_->AppendLine(slot);
  slot.append(kLineEnd);
  ++writePosition_;
  if (writePosition_ >= capacity_) writePosition_ = 0;
  lineCount_ = std::min(lineCount_ + 1, capacity_);
}

void TCGeneralReportsTab::AddStringResource(int id) { AddLine(LogPaneString(id)); }

void TCGeneralReportsTab::AddLabelledText(std::string_view label, std::string_view text) {
  if (!ready_) return;
  std::string line;
  line.reserve(label.size() + 2 + text.size());
  line.append(label).append(": ").append(text);
  AddLine(line);
}

void TCGeneralReportsTab::AddLabelledIds(int labelId, int textId) {
  AddLabelledText(LogPaneString(labelId), LogPaneString(textId));
}

void TCGeneralReportsTab::AddLabelledIdText(int labelId, std::string_view text) {
  AddLabelledText(LogPaneString(labelId), text);
}

void TCGeneralReportsTab::Clear() {
  if (!ready_) return;
  ring_.assign(size_t(capacity_), std::string());
  lineCount_ = 0;
  writePosition_ = 0;
  if (display_ != nullptr) display_->ClearLines(capacity_);
}

void TCGeneralReportsTab::SetCapacity(int lines) {
  if (!ready_) return;
  // A ring of no slots would have nowhere to put the next line.
  capacity_ = std::max(lines, 1);
  Clear();
}

void TCGeneralReportsTab::ShowLogFile(const std::string& path, int mode) {
  if (!ready_) return;
  const auto unableToOpen = [&] {
    AddLine(std::string(LogPaneString(log_pane_ids::kUnableToOpenLogFile)) + " " + path);
  };
  if (!FileExists(path)) return unableToOpen();
  TCIFStream stream;
  stream.SetTextMode(true);
  if (!stream.OpenFile(path)) return unableToOpen();

  // One more than the longest line for the terminating zero, and the
  // reader's own one beyond that.
  std::array<char, kLongestLogLine + 2> buffer{};
  int reads = 0;
  while (!stream.eof()) {
    // A log this long is cut short without the empty-log note.
    if (reads >= kMaximumLogReads) return;
    ++reads;
    if (!stream.ReadTextLine(buffer.data(), kLongestLogLine + 1)) break;
    std::string_view line(buffer.data(), stream.LastLineLength());
    if (line.empty()) continue;
    if (line.back() == '\r') line.remove_suffix(1);
    if (mode != kShowAllLines && !KeepEngineLogLine(line, reads, mode)) continue;
    if (!line.empty()) AddLine(line);
  }
  // The engine that fails before it starts writes a line or two at most;
  // the read that meets the end of the file counts.
  if (mode == kFilterAndNoteEmptyLog && reads < 4) {
    AddStringResource(log_pane_ids::kUnknownEngineError);
  }
}

void TCGeneralReportsTab::ShowEngineLog(const std::string& path, int mode) {
  AddStringResource(log_pane_ids::kStartOfEngineLog);
  ShowLogFile(path, mode);
  AddStringResource(log_pane_ids::kEndOfEngineLog);
}

void TCGeneralReportsTab::ShowWelcome() {
  AddStringResource(log_pane_ids::kWelcome);
  AddLine(" ");
  for (int id = log_pane_ids::kFirstWelcomeHint; id <= log_pane_ids::kLastWelcomeHint; ++id) {
    AddStringResource(id);
  }
}

std::string TCGeneralReportsTab::FilterEngineLogLine(std::string_view line, int lineNumber,
                                                     int mode) {
  if (!ready_) return std::string();
  return KeepEngineLogLine(line, lineNumber, mode) ? std::string(line) : std::string();
}

bool TCGeneralReportsTab::KeepEngineLogLine(std::string_view line, int lineNumber, int mode) {
  if (mode == kShowAllLines) return true;
  // The engine repeats our own start message as its first line.
  if (lineNumber == 1 && Contains(line, "Running Spice Engine")) return false;
  if (Contains(line, "data wrote")) return false;
  if (Contains(line, "starting Gmin stepping")) {
    gminSteppingState_ = kSteppingStarted;
    return true;
  }
  if (Contains(line, "One successful Gmin step")) {
    if (gminSteppingState_ != kSteppingStarted) return false;
    gminSteppingState_ = kFirstStepShown;
    return true;
  }
  if (Contains(line, "starting source stepping")) {
    sourceSteppingState_ = kSteppingStarted;
    return true;
  }
  if (Contains(line, "One successful source step")) {
    if (sourceSteppingState_ != kSteppingStarted) return false;
    sourceSteppingState_ = kFirstStepShown;
    return true;
  }
  gminSteppingState_ = kNotStepping;
  sourceSteppingState_ = kNotStepping;
  return !Contains(line, "breakdown current increased") &&
         !Contains(line, "specified saturation current");
}

template <class Visit>
void TCGeneralReportsTab::ForEachStoredLine(Visit visit) const {
  // Once the ring is full the oldest line sits at the write position.
  const int first = lineCount_ < capacity_ ? 0 : writePosition_;
  for (int k = 0; k < lineCount_; ++k) visit(ring_.at(size_t((first + k) % capacity_)));
}

std::string TCGeneralReportsTab::DisplayText() const {
  std::string text;
  ForEachStoredLine([&text](const std::string& slot) { text += slot; });
  return text;
}
