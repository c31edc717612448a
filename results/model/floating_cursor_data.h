#pragma once
// The state of a graph's pair of measuring cursors on one page: the x and
// y values under each cursor, their differences, and what the cursor last
// snapped to. Every page manager holds one; the graph code fills it when
// the cursor snaps to a trace, the runs compute the read-out from it.
//
// File form: DX, DY, X1, X2, Y1, Y2 (doubles); signal text, read-out
// label, run name; cursor column and row (int32 each); then twelve int32:
// trace start, point index, signal index, run index, plot type, x-axis
// signal index, display kind, y difference, x difference, snap kind,
// selected cursor, spare flag. The three pointers are not written; a load
// leaves them as they were.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"

class TCSignal;
class TCLineData;

class TCFloatingCursorData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCFloatingCursorData)
 public:
  static inline const std::string kDefaultReadoutLabel = "Signal: ";
  static inline const std::string kDefaultRunName = "Nominal Run";

  void Serialize(vel::Archive& ar) override;
  // Every field, the pointers included: they are shared, not duplicated.
  void Copy(const TCFloatingCursorData& other) { *this = other; }
  friend bool operator==(const TCFloatingCursorData&, const TCFloatingCursorData&) = default;

  double dx = 0.0;  // X1 - X2
  double dy = 0.0;  // Y1 - Y2
  double x1 = 0.0;  // values at cursor 1
  double x2 = 0.0;  // values at cursor 2
  double y1 = 0.0;
  double y2 = 0.0;
  std::string signalText;                          // signal under the cursor
  std::string readoutLabel = kDefaultReadoutLabel;  // what the y value is
  std::string runName = kDefaultRunName;           // run of that signal
  int32_t cursorColumn = 0;     // pixel position inside the graph
  int32_t cursorRow = 0;
  int32_t pointIndex = 0;       // trace point the cursor sits on
  int32_t signalIndex = 0;      // that signal in its plot record
  int32_t runIndex = 0;
  int32_t plotType = 0;         // of the record the graph shows
  int32_t xAxisSignalIndex = 0;
  int32_t displayKind = 0;      // 0 magnitude, 1 dB, 2 phase degrees, 3 phase radians
  int32_t yDifference = 0;      // pixels from the mouse to the snapped point
  int32_t xDifference = 0;
  int32_t snapKind = 1;         // 0 matched by y at the mouse column, 1 by x near the mouse
  int32_t selectedCursor = 0;   // 0 fills X1 and Y1, else X2 and Y2
  TCSignal* xAxisSignal = nullptr;  // not owned; valid while the graph lives
  TCSignal* signal = nullptr;       // not owned
  int32_t spareFlag = 1;            // carried, never read
  std::vector<TCLineData>* vectorLines = nullptr;  // the graph's lines; not owned
  int32_t traceStart = 0;           // first trace line in vectorLines
};
