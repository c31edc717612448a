// The end-to-end test's helper, run beside the program:
//   make-divider <file>   a schematic holding a voltage divider (DC source,
//                         resistor, capacitor, ground, wires from pin end to
//                         pin end), made and saved by the document core;
//   nets <file>           reads a schematic with the document core and
//                         checks that its first page holds the divider's
//                         nets; prints the nets, fails when one is missing;
//   screenshot <png>      the whole screen of $DISPLAY into a PNG file;
//   dump <file>           one line per object of the first page (kind,
//                         places, sizes), to compare two saves by eye.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

using vel::Point;
using Net = std::set<std::string>;

constexpr int kSource = 23;
constexpr int kResistor = 35;
constexpr int kCapacitor = 37;
constexpr int kGround = 22;

// The divider: source + to the resistor, the resistor's other end to the
// capacitor, the source's - and the capacitor's other end to the ground.
// A ground carries no designator: its pin is "GND" in a net.
const std::set<Net> kDividerNets = {{"V1.1", "R1.1"}, {"R1.2", "C1.1"}, {"V1.2", "C1.2", "GND"}};

// The pins of the parts placed: designator.pin (from 1) to object and pin.
struct PinMap {
  std::map<std::string, std::pair<const TCSchematicObject*, size_t>> pins;

  void AddPart(const TCSchematicObject& part) {
    std::string designator = part.GetLabelText(3);
    if (part.GetKind() == kGround) designator = "GND#" + std::to_string(pins.size());
    for (size_t p = 0; p < part.GetPinCount(); ++p) {
      pins[designator + "." + std::to_string(p + 1)] = {&part, p};
    }
  }
  Point End(const std::string& pin) const {
    const auto& [part, index] = pins.at(pin);
    return vel::RectCentre(part->GetPinRect(index));
  }
};

void Place(TCSchematicManager& page, PinMap& map, int entry, const char* designator, Point at, int turns = 0) {
  auto object = std::make_unique<TCSchematicObject>();
  object->CreateFromRecord(nullptr, vel::testing::PlacedRecord(entry, designator), page.GetZoom());
  for (int i = 0; i < turns; ++i) object->Rotate();
  object->DrawWithParts(nullptr, at.x, at.y, false);
  map.AddPart(page.AppendObject(std::move(object)));
}

void Wire(TCSchematicManager& page, const std::vector<Point>& points) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    page.AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  }
}

// Wires grouped by the page's net marking, each pin of the parts put in the
// net of the wires whose ends touch it; pins that touch no wire are left out.
std::set<Net> NetsOf(TCSchematicManager& page) {
  PinMap map;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (!object.IsWire() && object.GetPinCount() > 0 &&
        (object.GetKind() == kGround || !object.GetLabelText(3).empty())) {
      map.AddPart(object);
    }
  }
  std::map<const TCSchematicObject*, int> netOfWire;
  int nets = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& wire = page.GetObjectAt(i);
    if (!wire.IsWire() || netOfWire.count(&wire) != 0) continue;
    page.ClearVisitedMarks();
    page.MarkNet(int32_t(i));
    for (size_t k = 0; k < page.GetObjectCount(); ++k) {
      if (page.GetObjectAt(k).wireMark != 0) netOfWire[&page.GetObjectAt(k)] = nets;
    }
    ++nets;
  }
  std::map<int, Net> grouped;
  for (const auto& [name, place] : map.pins) {
    const vel::Rect pinRect = place.first->GetPinRect(place.second);
    if (std::getenv("VEL_E2E_DEBUG") != nullptr) {
      std::printf("pin %s at %d,%d-%d,%d\n", name.c_str(), pinRect.left, pinRect.top, pinRect.right, pinRect.bottom);
    }
    for (const auto& [wire, net] : netOfWire) {
      for (size_t end = 0; end < 2; ++end) {
        if (vel::RectsMeet(vel::WireEndRect(*wire, end), pinRect)) {
          grouped[net].insert(name.rfind("GND#", 0) == 0 ? std::string("GND") : name);
        }
      }
    }
  }
  std::set<Net> out;
  for (const auto& [net, members] : grouped) out.insert(members);
  return out;
}

int MakeDivider(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  // Wires end exactly on the pins' middles.
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  settings.draw.placeOnGrid = 0;
  vel::SetGraphicSettings(settings);
  PinMap map;
  Place(page, map, kSource, "V1", {160, 320});
  Place(page, map, kResistor, "R1", {320, 192});
  Place(page, map, kCapacitor, "C1", {560, 320}, 1);
  Place(page, map, kGround, "G1", {360, 560});
  const TCSchematicObject& ground = page.GetObjectAt(page.GetObjectCount() - 1);
  const Point g = vel::RectCentre(ground.GetPinRect(0));
  const Point v1 = map.End("V1.1");
  const Point r1 = map.End("R1.1");
  const Point r2 = map.End("R1.2");
  const Point c1 = map.End("C1.1");
  Wire(page, {v1, {v1.x, r1.y}, r1});
  Wire(page, {r2, {c1.x, r2.y}, c1});
  const int32_t bus = g.y - 32;
  const Point v2 = map.End("V1.2");
  const Point c2 = map.End("C1.2");
  Wire(page, {v2, {v2.x, bus}, {g.x, bus}, g});
  Wire(page, {c2, {c2.x, bus}, {g.x, bus}});
  page.JoinAllWires();
  page.SplitAllWires();
  page.MarkWireEnds();
  doc->SetModifiedFlag(true);
  if (!doc->DoSave(path)) return 3;
  return 0;
}

int CheckNets(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  if (doc == nullptr || !doc->OnOpenDocument(path) || doc->GetManagers().empty()) {
    std::fprintf(stderr, "%s does not open\n", path.c_str());
    return 2;
  }
  const std::set<Net> nets = NetsOf(*doc->GetManagers().front());
  for (const Net& net : nets) {
    std::string line;
    for (const std::string& pin : net) line += pin + " ";
    std::printf("net: %s\n", line.c_str());
  }
  int missing = 0;
  for (const Net& expected : kDividerNets) {
    if (nets.count(expected) == 0) {
      std::string line;
      for (const std::string& pin : expected) line += pin + " ";
      std::fprintf(stderr, "missing net: %s\n", line.c_str());
      ++missing;
    }
  }
  return missing == 0 ? 0 : 1;
}

int Dump(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  if (doc == nullptr || !doc->OnOpenDocument(path) || doc->GetManagers().empty()) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& o = page.GetObjectAt(i);
    std::printf("%zu kind %d type %d screen %d,%d,%d,%d wh %d,%d zoom %g logical %d,%d %d,%d pos %d,%d\n", i,
                int(o.GetKind()), int(o.drawingType), o.screenRect.left, o.screenRect.top, o.screenRect.right,
                o.screenRect.bottom, int(o.width), int(o.height), double(o.zoom), o.logicalPosition.x,
                o.logicalPosition.y, o.logicalEndPoint.x, o.logicalEndPoint.y, o.screenPosition.x, o.screenPosition.y);
  }
  return 0;
}

int Screenshot(int argc, char** argv, const std::string& path) {
  QGuiApplication app(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 2;
  return screen->grabWindow(0).save(QString::fromStdString(path), "PNG") ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s make-divider|nets|dump|screenshot <file>\n", argv[0]);
    return 2;
  }
  const std::string command = argv[1];
  const std::string path = argv[2];
  if (command == "screenshot") return Screenshot(argc, argv, path);
  RegisterSchematicCoreClasses();
  GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  TCSchematicFile file;
  InstallSchematicFileSteps(&file);
  int status = 2;
  if (command == "make-divider") status = MakeDivider(path);
  if (command == "nets") status = CheckNets(path);
  if (command == "dump") status = Dump(path);
  InstallSchematicFileSteps(nullptr);
  return status;
}
