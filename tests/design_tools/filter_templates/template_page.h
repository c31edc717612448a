#pragma once
// Drawing on a page as a user would: built-in parts placed so that a
// chosen pin ends where it must, wires between pin ends, grounds and free
// texts. Used by the filter template tool and its tests.

#include <map>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace vel::testing {

inline constexpr int kTemplateGroundEntry = 22;
inline constexpr int kTemplateDcSourceEntry = 23;
inline constexpr int kTemplateTextEntry = 15;
inline constexpr int kTemplateResistorEntry = 35;
inline constexpr int kTemplateCapacitorEntry = 37;
inline constexpr int kTemplateInductorEntry = 39;
inline constexpr int kTemplateOpAmpEntry = 68;

class TemplatePage {
 public:
  explicit TemplatePage(TCSchematicManager& page) : page_(page) {}

  // A part of `entry` turned `turns` quarter turns, placed so that pin
  // `pin` ends at `target`; a value, when given, on label 2.
  TCSchematicObject& Place(int entry, const std::string& designator, size_t pin, Point target,
                           const std::string& value, int turns = 0);
  Point End(const std::string& designator, size_t pin) const;
  // Wires through the points in turn.
  void Wire(const std::vector<Point>& points);
  // A ground whose pin ends `below` under `point`, wired up to it.
  void Ground(Point point, int32_t below = 32);
  void Text(const std::string& text, Point at);
  // Joins and splits the wires into nets, as the editor does.
  void Finish();

 private:
  TCSchematicManager& page_;
  std::map<std::string, TCSchematicObject*> parts_;
  int grounds_ = 0;
};

}  // namespace vel::testing
