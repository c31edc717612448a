#pragma once
// Every command that places a built-in entry on a schematic page: its id,
// its text, the submenu of the schematic menu bar that holds it and the
// entry (object kind and subtype) it places. The menus are built from this
// table and the view's placement commands answer from it, so a command
// cannot show in one and act differently in the other.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vel {

// The submenus of the schematic menu bar that hold placement commands;
// kNone for commands reached only from a tool bar, a key or another window.
enum class PlacementMenu {
  kNone,
  kComponents,        // "&Components"
  kTransistors,       // "&Components" > "Transistors"
  kMore,              // "&Components" > "&More Components..."
  kMoreTransformers,  // ... > "&More Components..." > "Transformers"
  kMoreTransistors,   // ... > "&More Components..." > "More Transistors"
  kMoreTubes,         // ... > "&More Components..." > "Tubes/Valves"
  kGeneric,           // "Generic (attached to schematics)"
  kDigitalAnalog,     // "Digital (analog with P.S. pins)"
  kDigitalMixed,      // "Digital (mixedmode, no P.S. pins)"
  kGenerators,        // "&Generators"
  kTestPoints,        // "&Test Points"
};

struct PlacementCommand {
  int32_t id;
  // The menu text; for a command without a menu entry its tool tip or the
  // text the other window's menu shows.
  const char* text;
  PlacementMenu menu;
  // The built-in entry placed (0: a component chosen from the libraries)
  // and the subtype stored in the new object.
  int32_t kind;
  int32_t subtype;
  // The status-bar prompt, where one is known; else null.
  const char* prompt = nullptr;
};

inline constexpr int32_t kPlaceLibraryComponentId = 32898;  // "Component &Library..."
inline constexpr int32_t kPlaceTextId = 32875;              // "&Place Text..."
inline constexpr int32_t kPlaceSolderBlobId = 32961;        // "Solder Blob": never enabled
inline constexpr int32_t kPlaceCounterId = 33141;  // "Place an 8 bit counter": never enabled

// The whole table: first the menu-bar commands in their menu order, then
// those without a menu entry. Id 32911 stands twice ("Test Point" in the
// components menu, "Magnitude and Phase(Deg)" under the test points).
std::span<const PlacementCommand> PlacementCommands();
// The first row with `id`; null for an id that places nothing.
const PlacementCommand* FindPlacementCommand(int32_t id);
// False for the commands that are never enabled and place nothing: the
// solder blob, and the counter, whose entry has neither pins nor a model.
bool PlacementCommandEnabled(int32_t id);
// The captions from the menu bar down to `menu`; empty for kNone.
std::vector<std::string_view> PlacementMenuPath(PlacementMenu menu);

}  // namespace vel
