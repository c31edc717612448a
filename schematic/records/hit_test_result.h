#pragma once
// What a page hit test finds: which object, which part of it, and for a
// pin or label which one. A plain value; never stored.

#include <string>

class TCHitTestResult {
 public:
  void Copy(const TCHitTestResult& other) { *this = other; }
  friend bool operator==(const TCHitTestResult&, const TCHitTestResult&) = default;

  int objectIndex = -1;  // in the page's list; -1 when nothing was hit
  // 3 a label, 4 a pin (a graph's resize handle), 5 a pin label, 9 a
  // graph's plot area, otherwise the object's drawing type.
  int hitPart = 0;
  int pinIndex = -1;    // for hit part 4
  int labelIndex = -1;  // for hit part 3
  std::string text;     // of the label hit
};
