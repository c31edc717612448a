#pragma once
// What the drawable objects read of the program's drawing and colour
// settings. The settings record of the options pages lives above this
// library; it fills this view at start-up and whenever the options change,
// and until then the view holds the options' defaults.

#include <cstdint>

#include "platform/color.h"

namespace vel {

struct GraphicDrawSettings {
  int32_t gridSize = 32;                // "Grid size", page units
  int32_t placeOnGrid = 1;              // "Place components on the grid"
  int32_t selectionBoxEnclosesAll = 1;  // "Selection box encloses all of"
  int32_t hideLabelsOnMove = 1;         // "Hide labels on component move"
  int32_t rubberband = 1;               // "Rubberband": wires follow moved parts
  int32_t moveInGridSteps = 0;          // "Move components in grid steps"
  int32_t repeatPasting = 1;            // "Repeat pasting"
  int32_t wireAxisLock = 0;             // "Draw only orthogonal wires"
  int32_t fastestDrawing = 0;           // "Use fastest drawing mode"
  int32_t wireGrabDistance = 8;         // "Wire grabbing distance"
  int32_t connectionDotSize = 8;        // "Connection dot size"
  int32_t symbolEditorGridSize = 4;     // "Symbol Editor Grid size"
  int32_t symbolEditorGrabDistance = 1; // "Sym. Ed. grab distance", used doubled
  // Set by a page manager while it re-zooms the symbol editor's page.
  uint8_t snappingSuspended = 0;
};

// One colour state triple: every drawable object carries one.
struct ColorTriple {
  Color normal;
  Color selected;
  Color highlight;
};

struct GraphicColorSettings {
  Color pageBackground = Color::Rgb(255, 255, 255);
  Color gridDots = Color::Rgb(0, 0, 0);
  ColorTriple component{Color::Rgb(0, 0, 255), Color::Rgb(255, 0, 0), Color::Rgb(255, 100, 255)};
  Color pin = Color::Rgb(255, 127, 0);
  ColorTriple label{Color::Rgb(0, 128, 0), Color::Rgb(255, 0, 0), Color::Rgb(255, 100, 255)};
  ColorTriple pinLabel{Color::Rgb(0, 0, 255), Color::Rgb(255, 0, 0), Color::Rgb(255, 100, 255)};
  ColorTriple text{Color::Rgb(0, 0, 127), Color::Rgb(255, 0, 0), Color::Rgb(255, 100, 255)};
  ColorTriple wire{Color::Rgb(127, 0, 127), Color::Rgb(255, 0, 0), Color::Rgb(255, 100, 255)};
  int32_t blackWhitePrinting = 0;  // "Black/White"
};

struct GraphicSettings {
  GraphicDrawSettings draw;
  GraphicColorSettings colors;
};

// The program-wide view (user-interface thread only, like every record here).
const GraphicSettings& GetGraphicSettings();
void SetGraphicSettings(const GraphicSettings& settings);

// Grid snapping off while it lives; the setting comes back as it was. For
// moves that must land exactly where computed, off the grid.
class SnappingSuspended {
 public:
  SnappingSuspended();
  ~SnappingSuspended();
  SnappingSuspended(const SnappingSuspended&) = delete;
  SnappingSuspended& operator=(const SnappingSuspended&) = delete;

 private:
  static void Set(uint8_t value);
  uint8_t was_;
};

}  // namespace vel
