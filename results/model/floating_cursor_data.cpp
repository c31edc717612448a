/*
 * Passes the cursor state through the archive in one fixed sequence that serves both saving and
 * loading.
 */
#include "results/model/floating_cursor_data.h"

VEL_IMPLEMENT_SERIAL(TCFloatingCursorData, 100)

void TCFloatingCursorData::Serialize(vel::Archive& ar) {
  for (double* value : {&dx, &dy, &x1, &x2, &y1, &y2}) ar.Transfer(*value);
  ar.Transfer(signalText);
  ar.Transfer(readoutLabel);
  ar.Transfer(runName);
  ar.Transfer(cursorColumn);
  ar.Transfer(cursorRow);
  // The file order differs from the declaration order: traceStart goes first here though it is
  // declared last.
  for (int32_t* value : {&traceStart, &pointIndex, &signalIndex, &runIndex, &plotType,
                         &xAxisSignalIndex, &displayKind, &yDifference, &xDifference, &snapKind,
                         &selectedCursor, &spareFlag}) {
    ar.Transfer(*value);
  }
}
