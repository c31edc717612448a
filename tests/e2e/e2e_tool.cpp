// The end-to-end test's helper, run beside the program:
//   make-divider <file>   a schematic holding a voltage divider (DC source,
//                         resistor, capacitor, ground, wires from pin end to
//                         pin end), made and saved by the document core;
//   make-run-divider <file>
//                         a divider to run: 10 V DC over 1k and 3k to
//                         ground, the values in the parts' value labels;
//   make-temperature-sweep <file>
//                         that divider, R2 given a TC1 of 0.004, with a
//                         temperature sweep of 0, 50 and 100 degrees
//                         (read back, the engine's own sweep in one run);
//   temperature <file>    the TEMP option a saved schematic holds;
//   sweep-output <file>   reads the output beside a saved swept divider
//                         (<stem>.out) with the program's results reader
//                         and checks its one DC plot: the temperatures 0,
//                         50 and 100 and, at each, the divider's output of
//                         10 V * R2(T) / (1k + R2(T)), with R2 = 3k at
//                         27 degrees and a TC1 of 0.004;
//   make-example <file>   the shipped example (data/Examples/Divider.qvs):
//                         a 10 V DC source over two 10k resistors to
//                         ground, placed as the place commands place
//                         parts, wired pin to pin, left of x = 600 so
//                         that it stays clear of the title block on a
//                         screen 1600 wide; the title block names the
//                         file; run by hand when the example is redone;
//   make-pulse-example <example> <file>
//                         the example with a pulse source (AC 1) coupled by
//                         a capacitor into the divider's middle; the
//                         transient (0 to 300u) and the AC sweep (10 to
//                         10Meg, 5 points a decade) set but off;
//   plots <file>          the plot types of the output beside a saved
//                         schematic with their point counts;
//   x-labels <qvg> <plot type> <start> <stop>
//                         checks the x value labels of the graphs of that
//                         plot type in a saved waveform layout against
//                         each graph's x range, which must hold
//                         [start, stop] without reaching far past it;
//   marching <file>       1 when the saved schematic's transient marches
//                         its waveforms, else 0;
//   designer-mode <file>  the device designer's mode kept in the saved
//                         schematic's analysis setup;
//   make-empty <file>     a new schematic (its page's own title block and
//                         ground only) whose frame is stored maximised
//                         over a normal place of 1000 x 600;
//   make-symbol-library <qvm>
//                         a symbol file holding one two-pin subcircuit
//                         block, "E2E Block", drawn as the resistor is
//                         with one more stroke on the pin grid,
//                         written by the library's own symbol file writer;
//                         prints the block's model name;
//   library-parts <file>  one line per library symbol on the saved first
//                         page: "<symbol name>|<designator>|<symbol file>|
//                         <model name>";
//   library-drawings <file>
//                         one line per library symbol on the saved first
//                         page: "<symbol name>|<line count>|<pin names,
//                         comma separated>";
//   locate <file> <designator> <x> <y>
//                         where the pins of the saved page's parts are on
//                         the screen of $DISPLAY, as shell assignments
//                         (R1_1_X=..., GND1_1_Y=...): the part named was
//                         dropped with the pointer at screen (x, y), which
//                         places the page's view within half a grid step;
//                         the grid dots on the screen settle the rest;
//   nets <file>           reads a schematic with the document core and
//                         checks that its first page holds the divider's
//                         nets; prints the nets, fails when one is missing
//                         or a pin touches more than one net;
//   make-run-rc <file>    an RC low pass to run: a sine source of AC 1 and
//                         1 kHz over 1k into 100n to ground, with
//                         the AC sweep and the transient on;
//   make-diode-march <file>
//                         a diode clamp (V1 DC 2 AC 1, R1 2k, D1 1N4148,
//                         C1 1n) with the operating point, the AC sweep
//                         and a marching transient on;
//   graph-sizes <qvg>     "<plot type> <width> <height>" of each graph of a
//                         saved waveform layout, in pixels at its zoom;
//   trace-pixels <png>    how many pixels of the picture have the colour
//                         the first shown signal of a run is drawn in;
//                         fails when none;
//   layout <qvg>          reads a waveform layout with the document core
//                         and prints the plot type of each view;
//   screenshot <png>      the whole screen of $DISPLAY into a PNG file;
//   dump <file>           one line per object of the first page (kind,
//                         places, sizes), to compare two saves by eye;
//   op-labels <file>      the operating-point labels a run left on the
//                         saved first page: "<designator> <pin> <voltage>
//                         <current>" per pin of a part, "wire <net>
//                         <value>" per wire;
//   selection <file>      the text selected on $DISPLAY (the primary
//                         selection, as a mouse drag over text sets it)
//                         into a file.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "foundation/database_id_info.h"
#include "foundation/named_colour_table.h"
#include "foundation/paths.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_value.h"
#include "document/document_windows_list_file.h"
#include "document/headless_view.h"
#include "document/records/velmoranth_view_data.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "document/window_placement.h"
#include "libraries/library_files.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/net_list.h"
#include "netlist/source_spice_text.h"
#include "results/reader/read_all_runs.h"
#include "platform/ui_services.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/pin_nets.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/waveform_graphics_manager.h"

namespace {

using vel::Point;
using vel::testing::Net;

constexpr int kSource = 23;
constexpr int kSineSource = 24;
constexpr int kTestPoint = 16;
constexpr int kResistor = 35;
constexpr int kCapacitor = 37;
constexpr int kGround = 22;

// The divider: source + to the resistor, the resistor's other end to the
// capacitor, the source's - and the capacitor's other end to the ground.
// A ground carries no designator: its pin is "GND" in a net.
const std::set<Net> kDividerNets = {{"V1.1", "R1.1"}, {"R1.2", "C1.1"}, {"V1.2", "C1.2", "GND"}};
constexpr const char* kGroundPrefix = "GND#";

// The pins of the parts on the page: designator.pin (from 1) to object and
// pin. Each ground gets a name of its own; a net shows any of them as "GND".
struct PinMap {
  std::map<std::string, vel::testing::PinRef> pins;

  void AddPart(const TCSchematicManager& page, size_t index) {
    const TCSchematicObject& part = page.GetObjectAt(index);
    std::string designator = part.GetLabelText(3);
    if (part.GetKind() == kGround) designator = std::string(kGroundPrefix) + std::to_string(pins.size());
    for (size_t p = 0; p < part.GetPinCount(); ++p) {
      pins[designator + "." + std::to_string(p + 1)] = {index, p};
    }
  }
  Point End(const TCSchematicManager& page, const std::string& pin) const {
    const vel::testing::PinRef& where = pins.at(pin);
    return vel::RectCentre(page.GetObjectAt(where.object).GetPinRect(where.pin));
  }
};

void Place(TCSchematicManager& page, PinMap& map, int entry, const char* designator, Point at, int turns = 0) {
  auto object = std::make_unique<TCSchematicObject>();
  object->CreateFromRecord(nullptr, vel::testing::PlacedRecord(entry, designator), page.GetZoom());
  for (int i = 0; i < turns; ++i) object->Rotate();
  object->DrawWithParts(nullptr, at.x, at.y, false);
  page.AppendObject(std::move(object));
  map.AddPart(page, page.GetObjectCount() - 1);
}

void Wire(TCSchematicManager& page, const std::vector<Point>& points) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    page.AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  }
}

// Parts placed where asked, off the grid, so that wires end exactly on the
// pins' middles.
void PlaceOffGrid() {
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  settings.draw.placeOnGrid = 0;
  vel::SetGraphicSettings(settings);
}

// The drawn wires made into the page's nets, as the editor leaves them.
void FinishWiring(TCSchematicManager& page) {
  page.JoinAllWires();
  page.SplitAllWires();
  page.MarkWireEnds();
}

// 0 when the schematic was saved to `path`, 3 when not.
int SaveAsChanged(TCVelmoranthDoc& doc, const std::string& path) {
  doc.SetModifiedFlag(true);
  return doc.DoSave(path) ? 0 : 3;
}

std::string Joined(const Net& net) {
  std::string line;
  for (const std::string& pin : net) line += pin + " ";
  return line;
}

// The nets of the named parts' pins by the tests' own rule. Pins that touch
// no wire are left out (a page may hold parts not wired yet); a pin that
// touches more than one net is a fault the nets printed would hide.
bool NetsOf(TCSchematicManager& page, std::set<Net>& nets) {
  PinMap map;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (!object.IsWire() && object.GetPinCount() > 0 &&
        (object.GetKind() == kGround || !object.GetLabelText(3).empty())) {
      map.AddPart(page, i);
    }
  }
  if (std::getenv("VEL_E2E_DEBUG") != nullptr) {
    for (const auto& [name, where] : map.pins) {
      const vel::Rect r = page.GetObjectAt(where.object).GetPinRect(where.pin);
      std::printf("pin %s at %d,%d-%d,%d\n", name.c_str(), r.left, r.top, r.right, r.bottom);
    }
  }
  const vel::testing::PinNetGrouping grouping = vel::testing::GroupPinsByNet(page, map.pins);
  for (const std::string& pin : grouping.onSeveralNets) {
    std::fprintf(stderr, "pin %s touches more than one net\n", pin.c_str());
  }
  nets.clear();
  for (const Net& net : grouping.nets) {
    Net named;
    for (const std::string& pin : net) named.insert(pin.rfind(kGroundPrefix, 0) == 0 ? "GND" : pin);
    nets.insert(named);
  }
  return grouping.onSeveralNets.empty();
}

// The schematic at `path` opened headless; null when it does not open or
// holds no page.
TCVelmoranthDoc* OpenWithAPage(HeadlessSchematicTemplate& schematicTemplate, const std::string& path) {
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  if (doc == nullptr || !doc->OnOpenDocument(path) || doc->GetManagers().empty()) {
    std::fprintf(stderr, "%s does not open\n", path.c_str());
    return nullptr;
  }
  return doc;
}

// Shows `visit` each object of the first page of the schematic at `path`,
// in page order. False when the schematic does not open or holds no page.
bool VisitFirstPage(const std::string& path, const std::function<void(const TCSchematicObject&)>& visit) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = OpenWithAPage(schematicTemplate, path);
  if (doc == nullptr) return false;
  const TCSchematicManager& page = *doc->GetManagers().front();
  for (size_t i = 0; i < page.GetObjectCount(); ++i) visit(page.GetObjectAt(i));
  return true;
}

int MakeDivider(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  PlaceOffGrid();
  PinMap map;
  Place(page, map, kSource, "V1", {160, 320});
  Place(page, map, kResistor, "R1", {320, 192});
  Place(page, map, kCapacitor, "C1", {560, 320}, 1);
  Place(page, map, kGround, "G1", {360, 560});
  const TCSchematicObject& ground = page.GetObjectAt(page.GetObjectCount() - 1);
  const Point g = vel::RectCentre(ground.GetPinRect(0));
  const Point v1 = map.End(page, "V1.1");
  const Point r1 = map.End(page, "R1.1");
  const Point r2 = map.End(page, "R1.2");
  const Point c1 = map.End(page, "C1.1");
  Wire(page, {v1, {v1.x, r1.y}, r1});
  Wire(page, {r2, {c1.x, r2.y}, c1});
  const int32_t bus = g.y - 32;
  const Point v2 = map.End(page, "V1.2");
  const Point c2 = map.End(page, "C1.2");
  Wire(page, {v2, {v2.x, bus}, {g.x, bus}, g});
  Wire(page, {c2, {c2.x, bus}, {g.x, bus}});
  FinishWiring(page);
  doc->SetModifiedFlag(true);
  if (!doc->DoSave(path)) return 3;
  return 0;
}

// A part put on the page as the place command puts it (centred on page
// point `at`, snapped to the grid) and dropped, with its designator.
TCSchematicObject& PlaceAsCommand(TCSchematicManager& page, int entry, int32_t subKind, const char* designator,
                                  Point at, bool turned = false) {
  const float zoom = page.GetZoom();
  page.InsertNewObject(int32_t(float(at.x) * zoom), int32_t(float(at.y) * zoom), entry, subKind, nullptr);
  TCSchematicObject& part = page.GetObjectAt(page.GetObjectCount() - 1);
  if (turned) {
    part.Rotate();
    const Point where = part.GetScreenPosition();
    part.DrawWithParts(nullptr, where.x, where.y, false);
  }
  TCSchematicManager::SetLabelText(part, 3, designator);
  part.Deselect();
  return part;
}

Point PinEnd(const TCSchematicObject& part, size_t pin) { return vel::RectCentre(part.GetPinRect(pin)); }

// The swept divider's R2: 3k at the engine's nominal 27 degrees, rising
// by its first temperature coefficient, so the output moves with the
// temperature.
constexpr double kSweptR2 = 3000.0;
constexpr double kSweptR2Tc1 = 0.004;

double SweptDividerOutput(double celsius) {
  const double r2 = kSweptR2 * (1.0 + kSweptR2Tc1 * (celsius - 27.0));
  return 10.0 * r2 / (1000.0 + r2);
}

// With `temperatures` the schematic holds that temperature sweep and R2
// its temperature coefficient.
int MakeRunDivider(const std::string& path, const TCSweepData* temperatures = nullptr) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  PlaceOffGrid();
  const auto place = [&](int entry, const char* designator, Point at, const char* value, int turns) {
    TCSchematicObjectData record = vel::testing::PlacedRecord(entry, designator);
    record.LabelAt(2).text = value;
    if (record.IsIndependentSource() && !record.sourceData) record.sourceData = std::make_unique<TCGeneratorData>();
    auto object = std::make_unique<TCSchematicObject>();
    object->CreateFromRecord(nullptr, record, page.GetZoom());
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    return &page.AppendObject(std::move(object));
  };
  const TCSchematicObject* v1 = place(kSource, "V1", {160, 320}, "DC 10", 0);
  const TCSchematicObject* r1 = place(kResistor, "R1", {320, 192}, "1k", 0);
  TCSchematicObject* r2 = place(kResistor, "R2", {560, 320}, "3k", 1);
  if (temperatures != nullptr) {
    // The resistor's first temperature coefficient label.
    constexpr size_t kTc1Label = 7;
    if (r2->record.LabelCount() <= kTc1Label) return 2;
    r2->record.LabelAt(kTc1Label).value = std::to_string(kSweptR2Tc1);
  }
  const TCSchematicObject* g1 = place(kGround, "G1", {360, 560}, "", 0);
  const Point g = PinEnd(*g1, 0);
  const int32_t bus = g.y - 32;
  Wire(page, {PinEnd(*v1, 0), {PinEnd(*v1, 0).x, PinEnd(*r1, 0).y}, PinEnd(*r1, 0)});
  Wire(page, {PinEnd(*r1, 1), {PinEnd(*r2, 0).x, PinEnd(*r1, 1).y}, PinEnd(*r2, 0)});
  Wire(page, {PinEnd(*v1, 1), {PinEnd(*v1, 1).x, bus}, {g.x, bus}, g});
  Wire(page, {PinEnd(*r2, 1), {PinEnd(*r2, 1).x, bus}, {g.x, bus}});
  FinishWiring(page);
  // The operating point alone: the new schematic's AC sweep needs an AC
  // source this circuit has not.
  doc->GetAnalysisSetup()->AC.Sweep.Enabled = 0;
  if (temperatures != nullptr) doc->GetAnalysisSetup()->Temperature.Sweep = *temperatures;
  return SaveAsChanged(*doc, path);
}

// R1 (1k) from connector IN (id 2) to connector OUT (id 0), R2 (3k) from
// OUT to connector COM (id 1): a divider to be made into a part.
int MakeConnectorDivider(const std::string& path) {
  constexpr int kPinConnector = 21;
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  PlaceOffGrid();
  const auto place = [&](int entry, const char* designator, Point at, const char* value, int turns) {
    TCSchematicObjectData record = vel::testing::PlacedRecord(entry, designator);
    record.LabelAt(2).text = value;
    auto object = std::make_unique<TCSchematicObject>();
    object->CreateFromRecord(nullptr, record, page.GetZoom());
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    return &page.AppendObject(std::move(object));
  };
  // A connector whose pin lies on `at`.
  const auto port = [&](const char* designator, Point at, const char* id, const char* net) {
    TCSchematicObject trial;
    trial.CreateFromRecord(nullptr, vel::testing::PlacedRecord(kPinConnector, designator), page.GetZoom());
    trial.DrawWithParts(nullptr, at.x, at.y, false);
    const Point shift = at - PinEnd(trial, 0);
    TCSchematicObject* made = place(kPinConnector, designator, at + shift, id, 0);
    TCSchematicManager::SetPinSlotText(*made, 0, 4, net);
  };
  const TCSchematicObject* r1 = place(kResistor, "R1", {320, 192}, "1k", 0);
  const TCSchematicObject* r2 = place(kResistor, "R2", {560, 320}, "3k", 1);
  const Point in = PinEnd(*r1, 0) - Point(96, 0);
  const Point out(PinEnd(*r2, 0).x + 96, PinEnd(*r1, 1).y);
  const Point com = PinEnd(*r2, 1) + Point(0, 96);
  Wire(page, {in, PinEnd(*r1, 0)});
  Wire(page, {PinEnd(*r1, 1), {PinEnd(*r2, 0).x, PinEnd(*r1, 1).y}, out});
  Wire(page, {{PinEnd(*r2, 0).x, PinEnd(*r1, 1).y}, PinEnd(*r2, 0)});
  Wire(page, {PinEnd(*r2, 1), com});
  port("P1", in, "2", "IN");
  port("P2", out, "0", "OUT");
  port("P3", com, "1", "COM");
  FinishWiring(page);
  doc->GetAnalysisSetup()->AC.Sweep.Enabled = 0;
  return SaveAsChanged(*doc, path);
}

int PrintTemperature(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  if (doc == nullptr || !doc->OnOpenDocument(path)) return 2;
  const TCSpiceOptionsData* temperature = doc->GetAnalysisSetup()->SpiceOptions.TemperatureOption();
  if (temperature == nullptr) return 3;
  std::printf("%g\n", temperature->Value);
  return 0;
}

// Whether the saved schematic's transient marches its waveforms, on stdout.
int PrintMarching(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  if (doc == nullptr || !doc->OnOpenDocument(path)) return 2;
  std::printf("%d\n", int(doc->GetAnalysisSetup()->Transient.MarchingWaveforms));
  return 0;
}

// The device designer's mode the saved schematic keeps, on stdout.
int PrintDesignerMode(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  if (doc == nullptr || !doc->OnOpenDocument(path)) return 2;
  const std::vector<float>& values = doc->GetAnalysisSetup()->ReRun.Reserved.Values;
  if (values.size() <= 33) return 3;
  std::printf("%g\n", double(values[33]));
  return 0;
}

// A built-in part placed on a page as the editor places it, turned a
// quarter at a time, with its value label, its source settings and its
// model when given.
TCSchematicObject* PlaceTurned(TCSchematicManager& page, int entry, const char* designator, Point at,
                               const char* value, int turns, const TCGeneratorData* source,
                               const TCSpiceParameters* model) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(entry, designator);
  record.LabelAt(2).text = value;
  if (source != nullptr) record.sourceData = std::make_unique<TCGeneratorData>(*source);
  if (model != nullptr) record.model = *model;
  auto object = std::make_unique<TCSchematicObject>();
  object->CreateFromRecord(nullptr, record, page.GetZoom());
  for (int i = 0; i < turns; ++i) object->Rotate();
  object->DrawWithParts(nullptr, at.x, at.y, false);
  return &page.AppendObject(std::move(object));
}

// The first run of the output beside the saved schematic `path`
// (<stem>.out), read into `doc`'s runs by the program's results reader;
// null, said on stderr, when it cannot be read.
const TCOutputWaveformData* ReadOutputBeside(TCVelmoranthDoc& doc, const std::string& path) {
  const std::string output = path.substr(0, path.rfind('.')) + ".out";
  TCWaveformDataRuns& runs = doc.Data().m_runs;
  if (!ReadAllRuns(runs, output, 1, TCWaveformOwnerLink(&doc), nullptr, nullptr, 0) || runs.GetRun(0) == nullptr) {
    std::fprintf(stderr, "%s could not be read\n", output.c_str());
    return nullptr;
  }
  return runs.GetRun(0);
}

int CheckSweepOutput(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  if (doc == nullptr || !doc->OnOpenDocument(path)) return 2;
  const TCOutputWaveformData* read = ReadOutputBeside(*doc, path);
  if (read == nullptr) return 3;
  const TCOutputWaveformData& run = *read;
  constexpr size_t kDcPlot = 0;
  const std::vector<TCSignal>& signals = run.Records[kDcPlot].Signals;
  const std::vector<double> temperatures = {0.0, 50.0, 100.0};
  if (signals.empty() || signals[0].Values.values != temperatures) {
    std::fprintf(stderr, "the DC plot does not sweep the temperatures 0, 50 and 100\n");
    return 1;
  }
  // The divider's output is the one voltage that follows R2 through the
  // sweep; the source's node stays at 10 V.
  int matching = 0;
  for (size_t s = 1; s < signals.size(); ++s) {
    const std::vector<double>& values = signals[s].Values.values;
    bool follows = values.size() == temperatures.size();
    for (size_t k = 0; follows && k < values.size(); ++k) {
      follows = std::fabs(values[k] - SweptDividerOutput(temperatures[k])) < 1e-6;
    }
    std::printf("%s", signals[s].Name.c_str());
    for (double v : values) std::printf(" %.9g", v);
    std::printf("%s\n", follows ? " (the divider's output)" : "");
    matching += follows ? 1 : 0;
  }
  if (matching != 1) {
    std::fprintf(stderr, "%d signals follow 10 V * R2(T) / (1k + R2(T)) at 0, 50 and 100 degrees, not 1\n", matching);
    return 1;
  }
  return 0;
}

int MakeRunRC(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  PlaceOffGrid();
  const auto place = [&](int entry, const char* designator, Point at, const char* value, int turns,
                         const TCGeneratorData* source) {
    return PlaceTurned(page, entry, designator, at, value, turns, source, nullptr);
  };
  // The netlister writes a placed source from its generator settings, not
  // from its label: the AC magnitude and the sine live there.
  TCGeneratorData sine;
  sine.sourceKind = TCGeneratorData::kSineVoltage;
  sine.dc.dcValue = 0.0;
  sine.dc.dcText = "0";
  sine.dc.acMagnitude = 1.0;
  sine.dc.acText = "1";
  sine.sine.offset = 0.0;
  sine.sine.offsetText = "0";
  sine.sine.amplitude = 1.0;
  sine.sine.amplitudeText = "1";
  sine.sine.frequency = 1000.0;
  sine.sine.frequencyText = "1k";
  sine.sine.delayText = "0";
  sine.sine.dampingText = "0";
  const TCSchematicObject* v1 =
      place(kSineSource, "V1", {160, 320}, GeneratorSpiceText(sine, nullptr, 0).c_str(), 0, &sine);
  const TCSchematicObject* r1 = place(kResistor, "R1", {320, 192}, "1k", 0, nullptr);
  // Left of the title block, which takes the page's lower right corner.
  const TCSchematicObject* c1 = place(kCapacitor, "C1", {480, 320}, "100n", 1, nullptr);
  const TCSchematicObject* g1 = place(kGround, "G1", {360, 560}, "", 0, nullptr);
  const Point g = PinEnd(*g1, 0);
  const int32_t bus = g.y - 32;
  // A test point on the source's net, the first node the netlist names:
  // its signal is the one the waveform window shows.
  TCSchematicObject* probe = place(kTestPoint, "", {240, 120}, "", 0, nullptr);
  const Point on{(PinEnd(*v1, 0).x + PinEnd(*r1, 0).x) / 2, PinEnd(*r1, 0).y};
  const Point pin = PinEnd(*probe, 0);
  const Point probeAt = probe->GetScreenPosition();
  probe->DrawWithParts(nullptr, probeAt.x + on.x - pin.x, probeAt.y + on.y - pin.y, false);
  Wire(page, {PinEnd(*v1, 0), {PinEnd(*v1, 0).x, PinEnd(*r1, 0).y}, PinEnd(*r1, 0)});
  Wire(page, {PinEnd(*r1, 1), {PinEnd(*c1, 0).x, PinEnd(*r1, 1).y}, PinEnd(*c1, 0)});
  Wire(page, {PinEnd(*v1, 1), {PinEnd(*v1, 1).x, bus}, {g.x, bus}, g});
  Wire(page, {PinEnd(*c1, 1), {PinEnd(*c1, 1).x, bus}, {g.x, bus}});
  FinishWiring(page);
  TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  setup.AC.Sweep.Enabled = 1;
  setup.Transient.Sweep.Enabled = 1;
  setup.Transient.MarchingWaveforms = 0;
  return SaveAsChanged(*doc, path);
}

// A diode clamp to run marching: V1 (DC 2, AC 1) over R1 (2k) into a node
// held by D1 (1N4148, the shipped generic model) and C1 (1n) to ground;
// the operating point, the AC sweep (10 to 10Meg, 20 points a decade) and
// the transient (0 to 20u, steps of at most 100n) on, its waveforms
// marching.
int MakeDiodeMarch(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  PlaceOffGrid();
  constexpr int kDiode = 40;
  const auto place = [&](int entry, const char* designator, Point at, const char* value, int turns,
                         const TCGeneratorData* source, const TCSpiceParameters* model) {
    return PlaceTurned(page, entry, designator, at, value, turns, source, model);
  };
  TCGeneratorData dc;
  dc.sourceKind = TCGeneratorData::kDCVoltage;
  dc.dc.dcValue = 2.0;
  dc.dc.dcText = "2";
  dc.dc.acMagnitude = 1.0;
  dc.dc.acText = "1";
  TCSpiceParameters diode;
  if (!diode.ParseModelText({".MODEL D1N4148_XN D(IS=2.2n N=1.83 RS=0.6 CJO=3.2p M=0.38 VJ=0.7 FC=0.5",
                             "+ TT=5n BV=100 IBV=100u EG=1.11 XTI=3)"})) {
    return 2;
  }
  diode.identity.kind = TCDataBaseIdInfo::kModel;
  diode.identity.fileName = "GenericDemos.lib";
  const TCSchematicObject* v1 =
      place(kSource, "V1", {160, 320}, GeneratorSpiceText(dc, nullptr, 0).c_str(), 0, &dc, nullptr);
  // Left of the title block, which takes the page's lower right corner.
  const TCSchematicObject* r1 = place(kResistor, "R1", {272, 192}, "2k", 0, nullptr, nullptr);
  const TCSchematicObject* d1 = place(kDiode, "D1", {384, 320}, "D1N4148_XN", 1, nullptr, &diode);
  const TCSchematicObject* c1 = place(kCapacitor, "C1", {480, 320}, "1n", 1, nullptr, nullptr);
  const TCSchematicObject* g1 = place(kGround, "G1", {320, 560}, "", 0, nullptr, nullptr);
  const Point g = PinEnd(*g1, 0);
  const int32_t bus = g.y - 32;
  // The diode's anode (pin 0) on the node, its cathode on the ground bus.
  Wire(page, {PinEnd(*v1, 0), {PinEnd(*v1, 0).x, PinEnd(*r1, 0).y}, PinEnd(*r1, 0)});
  Wire(page, {PinEnd(*r1, 1), {PinEnd(*d1, 0).x, PinEnd(*r1, 1).y}, PinEnd(*d1, 0)});
  Wire(page, {{PinEnd(*d1, 0).x, PinEnd(*r1, 1).y}, {PinEnd(*c1, 0).x, PinEnd(*r1, 1).y}, PinEnd(*c1, 0)});
  Wire(page, {PinEnd(*v1, 1), {PinEnd(*v1, 1).x, bus}, {g.x, bus}, g});
  Wire(page, {PinEnd(*d1, 1), {PinEnd(*d1, 1).x, bus}, {g.x, bus}});
  Wire(page, {PinEnd(*c1, 1), {PinEnd(*c1, 1).x, bus}, {PinEnd(*d1, 1).x, bus}});
  FinishWiring(page);
  TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  setup.DC.OperatingPoint = 1;
  setup.AC.Sweep = TCSweepData{10.0, 10e6, 20.0, TCSweepData::kDecade, 1};
  setup.Transient.Sweep.Start = 0.0;
  setup.Transient.Sweep.Stop = 20e-6;
  setup.Transient.Sweep.Step = 100e-9;
  setup.Transient.MaxStep = 100e-9;
  setup.Transient.Sweep.Enabled = 1;
  setup.Transient.MarchingWaveforms = 1;
  return SaveAsChanged(*doc, path);
}

// Each graph of a saved waveform layout as its window showed it: "<plot
// type> <width> <height>" in pixels, the graph's box at the page zoom.
int PrintGraphSizes(const std::string& path) {
  HeadlessWaveformTemplate waveformTemplate;
  TCOutputWaveformDoc* doc = waveformTemplate.OpenDocumentFile(path);
  if (doc == nullptr) return 2;
  int graphs = 0;
  for (const TCOutputWaveformViewPort* view : doc->GetViews()) {
    if (view->GetPage() == nullptr) continue;
    const TCWaveformGraphicsManager& page = *view->GetPage();
    const float zoom = page.GetZoom();
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      const TCSchematicObject& graph = page.GetObjectAt(i);
      if (graph.GetKind() != TCSchematicObjectData::kGraphObject) continue;
      ++graphs;
      std::printf("%d %d %d\n", view->GetPlotType(), int(float(graph.record.width) * zoom),
                  int(float(graph.record.height) * zoom));
      if (std::getenv("VEL_E2E_DEBUG") != nullptr) {
        std::printf("  zoom %g at %d,%d logical %d,%d scroll %d,%d\n", zoom, graph.GetScreenPosition().x,
                    graph.GetScreenPosition().y, graph.logicalPosition.x, graph.logicalPosition.y,
                    page.GetScrollPosition().x, page.GetScrollPosition().y);
      }
    }
  }
  doc->DiscardOnClose();
  doc->OnCloseDocument();
  return graphs > 0 ? 0 : 1;
}

// The colour the first shown signal of a run is drawn in. Signal 0 of a
// record is its scale, which no graph draws; the magnitude colours of the
// named colour table start at entry 3, so the first shown signal, signal 1,
// takes entry 4.
int TracePixels(const std::string& path) {
  const QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  const auto& table = NamedColourTable();
  if (image.isNull() || table.size() < 5) return 2;
  const vel::Color colour(table[4]);
  const QRgb wanted = qRgb(colour.Red(), colour.Green(), colour.Blue()) & 0xFFFFFF;
  long count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) count += (line[x] & 0xFFFFFF) == wanted;
  }
  std::printf("%ld\n", count);
  return count > 0 ? 0 : 1;
}

int PrintLayout(const std::string& path) {
  HeadlessWaveformTemplate waveformTemplate;
  TCOutputWaveformDoc* doc = waveformTemplate.OpenDocumentFile(path);
  if (doc == nullptr) return 2;
  // A damaged layout is closed as a sound one is: the document is the
  // template's until it closes.
  if (doc->IsLoadedDamaged()) {
    doc->DiscardOnClose();
    doc->OnCloseDocument();
    return 2;
  }
  std::string types;
  for (const TCOutputWaveformViewPort* view : doc->GetViews()) {
    if (!types.empty()) types += ' ';
    types += std::to_string(view->GetPlotType());
  }
  std::printf("%s\n", types.c_str());
  doc->DiscardOnClose();
  doc->OnCloseDocument();
  return 0;
}

// The plot types the output beside a saved schematic (<stem>.out) holds,
// read by the program's results reader, with their point counts:
// "<type> <points>" a line.
int PrintPlotTypes(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  if (doc == nullptr || !doc->OnOpenDocument(path)) return 2;
  const TCOutputWaveformData* read = ReadOutputBeside(*doc, path);
  if (read == nullptr) return 3;
  const TCOutputWaveformData& run = *read;
  for (size_t type = 0; type < run.Records.size(); ++type) {
    if (!run.HasRecord(int(type)) || run.Records[type].Signals.empty()) continue;
    std::printf("%zu %zu\n", type, run.Records[type].Signals[0].Values.values.size());
  }
  return 0;
}

// The x value labels of every graph of the views of `plotType` in a saved
// waveform layout, as drawn last: label objects 6 on (5 is the axis
// caption), all in one row below the plot. A graph too narrow for a label
// at every division shows every s-th one from the low end; each shown
// label must read the value of its division of the graph's x range
// (linear or decades), and the range must hold [start, stop]. Prints the
// labels and the range; 1 when a label is wrong or no graph is found.
int CheckXAxisLabels(const std::string& path, int plotType, double start, double stop) {
  HeadlessWaveformTemplate waveformTemplate;
  TCOutputWaveformDoc* doc = waveformTemplate.OpenDocumentFile(path);
  if (doc == nullptr) return 2;
  int graphs = 0;
  bool right = true;
  for (const TCOutputWaveformViewPort* view : doc->GetViews()) {
    if (view->GetPlotType() != plotType || view->GetPage() == nullptr) continue;
    const TCWaveformGraphicsManager& page = *view->GetPage();
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      const TCSchematicObject& graph = page.GetObjectAt(i);
      if (graph.GetKind() != TCSchematicObjectData::kGraphObject || !graph.record.waveformHeader) continue;
      ++graphs;
      const TCOutputWaveformDataHeader& header = *graph.record.waveformHeader;
      const bool decades = header.XLogarithmic != 0;
      const size_t count = size_t(std::max(header.XDivisions, 0)) + 1;
      std::printf("plot %d x %g to %g%s:", plotType, header.XMin, header.XMax, decades ? " (decades)" : "");
      // The layout keeps the graph's own labels in its record and the axis
      // labels as drawn in its label objects; the row of the first value
      // label is the x axis'.
      std::vector<double> values;
      const auto& labels = graph.labelObjects;
      for (size_t k = 6; k < labels.size() && k - 6 < count; ++k) {
        if (labels[k].GetScreenPosition().y != labels[6].GetScreenPosition().y) break;
        const std::string& text = graph.labelObjects[k].text;
        std::printf(" \"%s\"", text.c_str());
        values.push_back(ParseSpiceValue(text.substr(0, text.find(' '))));
      }
      std::printf("\n");
      if (values.size() < 2 || count < 2) {
        std::fprintf(stderr, "%zu x labels for %zu divisions\n", values.size(), count - 1);
        right = false;
        continue;
      }
      const auto division = [&](size_t k) {
        const double f = double(k) / double(count - 1);
        return decades ? header.XMin * std::pow(header.XMax / header.XMin, f)
                       : header.XMin + (header.XMax - header.XMin) * f;
      };
      // Labels carry a few significant digits.
      const auto reads = [&](double value, double want) {
        return std::fabs(value - want) <= std::fabs(want) * 2e-3 + std::fabs(header.XMax) * 1e-9;
      };
      // The stride whose divisions the shown labels read.
      size_t stride = 0;
      for (size_t s = 1; s < count && stride == 0; ++s) {
        if ((count - 1) / s + 1 != values.size()) continue;
        bool all = true;
        for (size_t j = 0; j < values.size() && all; ++j) all = reads(values[j], division(j * s));
        if (all) stride = s;
      }
      if (stride == 0) {
        for (size_t j = 0; j < values.size(); ++j) {
          std::fprintf(stderr, "x label %zu reads %g; division %zu is at %g\n", j, values[j], j, division(j));
        }
        std::fprintf(stderr, "%zu x labels read no even share of %zu divisions\n", values.size(), count - 1);
        right = false;
      }
      const double low = division(0), high = division(count - 1);
      // To the labels' few digits.
      if (!(low <= start + std::fabs(start) * 2e-3 + 1e-15) || !(high >= stop - std::fabs(stop) * 2e-3)) {
        std::fprintf(stderr, "the x axis %g to %g does not span %g to %g\n", low, high, start, stop);
        right = false;
      }
      // Nor may the axis stretch far past the analysis: rounded out to a
      // division at most, never to another range.
      const bool tooWide = decades ? high / low > 10.0 * stop / start : high - low > 1.5 * (stop - start);
      if (tooWide) {
        std::fprintf(stderr, "the x axis %g to %g reaches far past %g to %g\n", low, high, start, stop);
        right = false;
      }
    }
  }
  doc->DiscardOnClose();
  doc->OnCloseDocument();
  if (graphs == 0) std::fprintf(stderr, "no graph of plot %d in %s\n", plotType, path.c_str());
  return graphs > 0 && right ? 0 : 1;
}

int MakeExample(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr || doc->GetFirstView() == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  // The page's own ground, moved under the circuit.
  TCSchematicObject* ground = nullptr;
  for (size_t i = 0; i < page.GetObjectCount() && ground == nullptr; ++i) {
    if (page.GetObjectAt(i).GetKind() == kGround) ground = &page.GetObjectAt(i);
  }
  if (ground == nullptr) return 2;
  // The source's value label is its record's SPICE text, as the program
  // writes it; without the writer the label keeps its placeholder, which
  // no engine takes.
  InstallSourceSpiceText();
  // A DC divider has no AC excitation: its operating point is the run a
  // new user's F5 makes, so the AC sweep a new schematic starts with is off.
  doc->GetAnalysisSetup()->AC.Sweep.Enabled = 0;
  const auto take = [&](int kind) { return doc->NextReferenceDesignator(kind, true); };
  TCSchematicObject& source = PlaceAsCommand(page, kSource, kSource, take(kSource).c_str(), {128, 512});
  TCSchematicObjectData record = source.record;
  if (record.sourceData) {
    record.sourceData->dc.dcText = "10";
    record.sourceData->dc.dcValue = 10.0;
  }
  record.RefreshLabels();
  page.RefreshObjectAt(int32_t(page.IndexOfObject(&source)), record);
  const std::string r1Name = take(kResistor);
  TCSchematicObject& r1 = PlaceAsCommand(page, kResistor, 0, r1Name.c_str(), {320, 320});
  const std::string r2Name = take(kResistor);
  TCSchematicObject& r2 = PlaceAsCommand(page, kResistor, 0, r2Name.c_str(), {512, 512}, true);
  for (TCSchematicObject* resistor : {&r1, &r2}) {
    TCSchematicObjectData value = resistor->record;
    value.LabelAt(2).text = "10k";
    page.RefreshObjectAt(int32_t(page.IndexOfObject(resistor)), value);
  }
  const float zoom = page.GetZoom();
  const Point groundAt = ground->DrawnPlaceFor(Point(int32_t(320 * zoom) - ground->halfSize.cx,
                                                     int32_t(800 * zoom) - ground->halfSize.cy));
  ground->DrawWithParts(nullptr, groundAt.x, groundAt.y, false);
  const Point vPlus = PinEnd(source, 0), vMinus = PinEnd(source, 1);
  const Point r1a = PinEnd(r1, 0), r1b = PinEnd(r1, 1);
  const Point r2a = PinEnd(r2, 0), r2b = PinEnd(r2, 1);
  const Point g = PinEnd(*ground, 0);
  const int32_t bus = g.y - int32_t(32 * zoom);
  Wire(page, {vPlus, {vPlus.x, r1a.y}, r1a});
  Wire(page, {r1b, {r2a.x, r1b.y}, r2a});
  Wire(page, {vMinus, {vMinus.x, bus}, {r2b.x, bus}, r2b});
  Wire(page, {g, {g.x, bus}});
  FinishWiring(page);
  const int32_t titleBlock = page.IndexOfTitleBlock();
  if (titleBlock < 0) return 2;
  constexpr size_t kTitleFileNameLabel = 4;
  TCSchematicManager::SetLabelText(page.GetObjectAt(size_t(titleBlock)), kTitleFileNameLabel, GetFileName(path));
  // The operating point alone: the new schematic's AC sweep needs an AC
  // source this circuit has not.
  doc->GetAnalysisSetup()->AC.Sweep.Enabled = 0;
  return SaveAsChanged(*doc, path);
}

// The shipped example with a pulse source added as a user adds one: V2
// (0 to 1 V pulses of 48u every 100u, AC 1) right of R2, coupled by C1
// (100n) into the divider's middle, its minus end on the ground bus. The
// transient (0 to 300u, steps of at most 1u) and the AC sweep (10 to 10Meg,
// 5 points a decade) are set but left off, as is marching: the setup sheet
// turns them on. Fails when the new pins do not join the nets meant.
int MakePulseExample(const std::string& example, const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = OpenWithAPage(schematicTemplate, example);
  if (doc == nullptr) return 2;
  InstallSourceSpiceText();
  TCSchematicManager& page = *doc->GetManagers().front();
  const TCSchematicObject* r2 = nullptr;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (page.GetObjectAt(i).GetLabelText(3) == "R2") r2 = &page.GetObjectAt(i);
  }
  if (r2 == nullptr) return 2;
  const Point middle = PinEnd(*r2, 0);
  const Point bottom = PinEnd(*r2, 1);
  const auto take = [&](int kind) { return doc->NextReferenceDesignator(kind, true); };
  constexpr int kPulseSource = 25;
  TCSchematicObject& source = PlaceAsCommand(page, kPulseSource, kPulseSource, take(kPulseSource).c_str(), {768, 512});
  TCSchematicObjectData record = source.record;
  if (!record.sourceData) return 2;
  TCPulseGeneratorData& pulse = record.sourceData->pulse;
  pulse.initialValue = 0.0;
  pulse.pulsedValue = 1.0;
  pulse.delay = 0.0;
  pulse.riseTime = 1e-6;
  pulse.fallTime = 1e-6;
  pulse.pulseWidth = 48e-6;
  pulse.period = 100e-6;
  pulse.UpdateTexts();
  record.sourceData->dc.dcValue = 0.0;
  record.sourceData->dc.acMagnitude = 1.0;
  record.sourceData->dc.UpdateTexts();
  record.RefreshLabels();
  page.RefreshObjectAt(int32_t(page.IndexOfObject(&source)), record);
  const std::string c1Name = take(kCapacitor);
  TCSchematicObject& c1 = PlaceAsCommand(page, kCapacitor, 0, c1Name.c_str(), {640, 352});
  TCSchematicObjectData value = c1.record;
  value.LabelAt(2).text = "100n";
  page.RefreshObjectAt(int32_t(page.IndexOfObject(&c1)), value);
  const Point plus = PinEnd(source, 0), minus = PinEnd(source, 1);
  const Point left = PinEnd(c1, 0), right = PinEnd(c1, 1);
  // The divider's middle wire turns down to R2 at (middle.x, left.y); its
  // ground bus runs under R2 at the height the wire from R2 reaches it.
  Wire(page, {left, {middle.x, left.y}});
  Wire(page, {right, {plus.x, right.y}, plus});
  int32_t bus = bottom.y;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& wire = page.GetObjectAt(i);
    if (!wire.IsWire()) continue;
    for (size_t end = 0; end < 2; ++end) {
      const Point at = vel::RectCentre(wire.GetPinRect(end));
      if (at.x == bottom.x && at.y > bus) bus = at.y;
    }
  }
  Wire(page, {minus, {minus.x, bus}, {bottom.x, bus}});
  FinishWiring(page);
  std::set<Net> nets;
  if (!NetsOf(page, nets)) return 4;
  const std::string v2 = source.GetLabelText(3), c = c1.GetLabelText(3);
  const auto joined = [&](const std::string& a, const std::string& b) {
    return std::any_of(nets.begin(), nets.end(), [&](const Net& net) { return net.count(a) && net.count(b); });
  };
  if (!joined(v2 + ".1", c + ".2") || !joined(c + ".1", "R2.1") || !joined(v2 + ".2", "GND")) {
    for (const Net& net : nets) std::fprintf(stderr, "net: %s\n", Joined(net).c_str());
    return 4;
  }
  TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  setup.Transient.Sweep.Start = 0.0;
  setup.Transient.Sweep.Stop = 300e-6;
  setup.Transient.MaxStep = 1e-6;
  setup.Transient.Sweep.Enabled = 0;
  setup.Transient.MarchingWaveforms = 0;
  setup.AC.Sweep = TCSweepData{10.0, 10e6, 5.0, TCSweepData::kDecade, 0};
  return SaveAsChanged(*doc, path);
}

// Resistors placed apart on a new schematic's first page, saved; `alone`
// first takes away what a new page starts with (title block, ground).
int MakeResistors(const std::string& path, const std::vector<std::pair<const char*, const char*>>& parts,
                  bool alone) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  if (alone) page.DeleteAllObjects();
  int32_t x = 320;
  for (const auto& [designator, value] : parts) {
    TCSchematicObjectData record = vel::testing::PlacedRecord(kResistor, designator);
    record.LabelAt(2).text = value;
    auto object = std::make_unique<TCSchematicObject>();
    object->CreateFromRecord(nullptr, record, page.GetZoom());
    object->DrawWithParts(nullptr, x, 192, false);
    page.AppendObject(std::move(object));
    x += 192;
  }
  return SaveAsChanged(*doc, path);
}

int MakeEmpty(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr || doc->GetFirstView() == nullptr) return 2;
  // Room for the whole divider in the program's window.
  vel::WindowPlacement placement = vel::WindowPlacement::Default();
  placement.showCommand = vel::WindowPlacement::kShowMaximised;
  placement.normalPosition = vel::Rect{0, 0, 1000, 600};
  doc->GetFirstView()->SetFramePlacement(placement);
  return SaveAsChanged(*doc, path);
}

constexpr const char* kLibraryBlockName = "E2E Block";

int MakeSymbolLibrary(const std::string& path) {
  TCSymbolDataBaseData file;
  file.folder = GetDirectory(path);
  file.fileName = GetFileName(path);
  file.displayName = RemoveExtension(file.fileName);
  // A library symbol: no built-in entry of its own, a subcircuit attached.
  TCSchematicObjectData block = GetVelmoranthDataBase().BuiltinEntryAt(kResistor);
  if (block.symbol.lines.empty() || block.LabelCount() < 4) return 2;
  block.objectKind = 0;
  block.modelKind = TCSchematicObjectData::kSubcircuitModel;
  block.symbol.symbolName = kLibraryBlockName;
  // No designator of its own: each placement must be given one.
  block.LabelAt(3).text.clear();
  // One stroke on the pin grid (the resistor's own strokes are not), as
  // the symbol editor asks of a drawing before it stores it: the page
  // puts the symbol's second point at its origin.
  const vel::Point onGrid{64 - block.secondPoint.x, 64 - block.secondPoint.y};
  TCLineData stroke = TCLineData::Line(onGrid, {onGrid.x + 64, onGrid.y});
  stroke.Rasterise();
  block.symbol.lines.push_back(stroke);
  const std::string model = block.model.identity.name;
  if (model.empty()) return 2;
  file.symbols.push_back(std::move(block));
  if (!file.SaveSymbolFile()) return 3;
  std::printf("%s\n", model.c_str());
  return 0;
}

int PrintLibraryDrawings(const std::string& path) {
  const bool opened = VisitFirstPage(path, [](const TCSchematicObject& o) {
    if (o.IsWire() || o.record.objectKind != 0 || o.record.symbol.libraryFile.empty()) return;
    std::string names;
    for (const TCSchematicPinData& pin : o.record.pins) {
      if (!names.empty()) names += ',';
      if (!pin.parts.empty()) names += pin.parts[0].text;
    }
    std::printf("%s|%zu|%s\n", o.record.symbol.symbolName.c_str(), o.record.symbol.lines.size(), names.c_str());
  });
  return opened ? 0 : 2;
}

int PrintLibraryParts(const std::string& path) {
  const bool opened = VisitFirstPage(path, [](const TCSchematicObject& o) {
    if (o.IsWire() || o.record.objectKind != 0 || o.record.symbol.libraryFile.empty()) return;
    std::printf("%s|%s|%s|%s\n", o.record.symbol.symbolName.c_str(),
                o.record.LabelCount() > 3 ? o.GetLabelText(3).c_str() : "",
                o.record.symbol.libraryFile.c_str(), o.record.model.identity.name.c_str());
  });
  return opened ? 0 : 2;
}

// Each symbol of the symbol file at `path`: name|model name|pin names
// (in pin order, comma separated).
int PrintSymbolFile(const std::string& path) {
  TCSymbolDataBaseData file;
  file.folder = GetDirectory(path);
  file.fileName = GetFileName(path);
  if (!file.LoadSymbolFile()) return 2;
  for (const TCSchematicObjectData& symbol : file.symbols) {
    std::string names;
    for (const TCSchematicPinData& pin : symbol.pins) {
      if (!names.empty()) names += ',';
      if (!pin.parts.empty()) names += pin.parts[0].text;
    }
    std::printf("%s|%s|%s\n", symbol.symbol.symbolName.c_str(), symbol.model.identity.name.c_str(), names.c_str());
  }
  return 0;
}

// The netlist the schematic at `path` gives, one line each, then its
// control file's lines, as its run would write them (the control file
// lands beside the schematic), with the libraries the program left in the
// data folder at its exit. A page without sources is netlisted too: its
// parts' lines are what is asked.
int PrintNetlist(const std::string& path) {
  GetVelmoranthGlobalData().ProgramOptions.General.CheckSources = 0;
  GetVelmoranthDataBase().LoadAll(GetLibrarySetupPath());
  InstallDocumentNetlister();
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = OpenWithAPage(schematicTemplate, path);
  if (doc == nullptr) return 2;
  doc->RebuildPageList();
  auto* netlister = dynamic_cast<TCNetList*>(doc->GetNetList());
  if (netlister == nullptr) return 2;
  if (!netlister->CreateNetlist(doc->GetPages(), *doc->GetAnalysisSetup(), doc)) return 3;
  for (const TCNetListLine& line : netlister->Lines()) std::printf("%s\n", line.Text.c_str());
  // The control file's lines follow: the models the parts' lines name.
  for (const std::string& line : netlister->ControlLines()) std::printf("%s\n", line.c_str());
  return 0;
}

// The screen's phase of the page's grid dots: single black pixels with
// white all round, counted by their place modulo the grid pitch. Text and
// drawings give a few such pixels too; the dots give hundreds.
bool GridPhase(const QImage& screen, int pitch, Point& phase) {
  const QRgb white = qRgb(255, 255, 255);
  const QRgb black = qRgb(0, 0, 0);
  std::map<std::pair<int, int>, int> counts;
  for (int y = 1; y + 1 < screen.height(); ++y) {
    for (int x = 1; x + 1 < screen.width(); ++x) {
      if ((screen.pixel(x, y) & 0xFFFFFF) != (black & 0xFFFFFF)) continue;
      bool isolated = true;
      for (int dy = -1; dy <= 1 && isolated; ++dy) {
        for (int dx = -1; dx <= 1 && isolated; ++dx) {
          if ((dx != 0 || dy != 0) && (screen.pixel(x + dx, y + dy) & 0xFFFFFF) != (white & 0xFFFFFF)) {
            isolated = false;
          }
        }
      }
      if (isolated) ++counts[{x % pitch, y % pitch}];
    }
  }
  int best = 0;
  for (const auto& [place, count] : counts) {
    if (count > best) {
      best = count;
      phase = {place.first, place.second};
    }
  }
  return best >= 20;
}

// The value nearest `estimate` that is `phase` modulo `pitch`.
int32_t Nearest(int32_t estimate, int32_t phase, int32_t pitch) {
  const int32_t base = estimate - ((estimate - phase) % pitch + pitch) % pitch;
  return estimate - base <= pitch / 2 ? base : base + pitch;
}

int Locate(int argc, char** argv) {
  if (argc != 6) return 2;
  const std::string path = argv[2];
  const std::string designator = argv[3];
  const Point pointer{std::atoi(argv[4]), std::atoi(argv[5])};
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = OpenWithAPage(schematicTemplate, path);
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  const int32_t pitch = vel::ScaleCoordinate(vel::GetGraphicSettings().draw.gridSize, page.GetZoom());
  if (pitch < 4) return 2;
  // A part dropped with the pointer at client point c sits at the grid
  // point nearest c - half its size: the client origin on the screen is
  // known to half a grid step from it.
  const TCSchematicObject* dropped = nullptr;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (page.GetObjectAt(i).GetLabelText(3) == designator) dropped = &page.GetObjectAt(i);
  }
  if (dropped == nullptr) {
    std::fprintf(stderr, "no part %s on the page\n", designator.c_str());
    return 1;
  }
  const Point at = dropped->GetScreenPosition();
  const Point estimate{pointer.x - dropped->halfSize.cx - at.x, pointer.y - dropped->halfSize.cy - at.y};
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 2;
  Point phase;
  if (!GridPhase(screen->grabWindow(0).toImage(), pitch, phase)) {
    std::fprintf(stderr, "no grid dots on the screen\n");
    return 1;
  }
  const Point origin{Nearest(estimate.x, phase.x, pitch), Nearest(estimate.y, phase.y, pitch)};
  std::printf("ORIGIN_X=%d\nORIGIN_Y=%d\nPITCH=%d\n", origin.x, origin.y, pitch);
  int grounds = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& part = page.GetObjectAt(i);
    if (part.IsWire() || part.GetPinCount() == 0) continue;
    std::string name = part.GetLabelText(3);
    if (part.GetKind() == kGround) name = "GND" + std::to_string(grounds++);
    if (name.empty()) continue;
    for (size_t p = 0; p < part.GetPinCount(); ++p) {
      const Point centre = vel::RectCentre(part.GetPinRect(p));
      std::printf("%s_%zu_X=%d\n%s_%zu_Y=%d\n", name.c_str(), p + 1, origin.x + centre.x, name.c_str(), p + 1,
                  origin.y + centre.y);
    }
    // The value label, where a double click edits it.
    constexpr size_t kValueLabel = 2;
    if (part.LabelsMatchRecord() && part.GetLabelObjectCount() > kValueLabel) {
      vel::Rect rect;
      part.labelObjects[kValueLabel].GetRect(rect);
      const Point centre = vel::RectCentre(rect);
      std::printf("%s_VALUE_X=%d\n%s_VALUE_Y=%d\n", name.c_str(), origin.x + centre.x, name.c_str(),
                  origin.y + centre.y);
    }
  }
  return 0;
}

// One line per net of the first page: its parts' pins ("R1.2"), a bar and
// the names its wires carry, each once.
int PrintNetNames(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = OpenWithAPage(schematicTemplate, path);
  if (doc == nullptr) return 2;
  TCSchematicManager& page = *doc->GetManagers().front();
  PinMap map;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (!object.IsWire() && object.GetPinCount() > 0 && !object.GetLabelText(3).empty()) map.AddPart(page, i);
  }
  for (const auto& [pins, names] : vel::testing::GroupPinsByNet(page, map.pins).wireNets) {
    std::string line;
    for (const std::string& pin : pins) line += pin + " ";
    line += "|";
    for (const std::string& name : names) line += " " + name;
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

int CheckNets(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = OpenWithAPage(schematicTemplate, path);
  if (doc == nullptr) return 2;
  std::set<Net> nets;
  const bool eachPinOnOneNet = NetsOf(*doc->GetManagers().front(), nets);
  for (const Net& net : nets) std::printf("net: %s\n", Joined(net).c_str());
  int missing = 0;
  for (const Net& expected : kDividerNets) {
    if (nets.count(expected) == 0) {
      std::fprintf(stderr, "missing net: %s\n", Joined(expected).c_str());
      ++missing;
    }
  }
  return missing == 0 && eachPinOnOneNet ? 0 : 1;
}

int Dump(const std::string& path) {
  size_t i = 0;
  const bool opened = VisitFirstPage(path, [&i](const TCSchematicObject& o) {
    std::printf("%zu kind %d type %d screen %d,%d,%d,%d wh %d,%d zoom %g logical %d,%d %d,%d pos %d,%d\n", i,
                int(o.GetKind()), int(o.drawingType), o.screenRect.left, o.screenRect.top, o.screenRect.right,
                o.screenRect.bottom, int(o.width), int(o.height), double(o.zoom), o.logicalPosition.x,
                o.logicalPosition.y, o.logicalEndPoint.x, o.logicalEndPoint.y, o.screenPosition.x, o.screenPosition.y);
    for (size_t label = 0; label < o.record.LabelCount(); ++label) {
      std::printf("  label %zu \"%s\"\n", label, o.GetLabelText(label).c_str());
    }
    const auto part = [](const char* what, size_t index, const TCGraphicBitMapVectorObject& p) {
      std::printf("  %s %zu \"%s\" screen %d,%d,%d,%d logical %d,%d pos %d,%d\n", what, index, p.text.c_str(),
                  p.screenRect.left, p.screenRect.top, p.screenRect.right, p.screenRect.bottom,
                  p.logicalPosition.x, p.logicalPosition.y, p.screenPosition.x, p.screenPosition.y);
    };
    for (size_t k = 0; k < o.labelObjects.size(); ++k) part("label object", k, o.labelObjects[k]);
    for (size_t k = 0; k < o.pinObjects.size(); ++k) {
      part("pin", k, o.pinObjects[k]);
      for (size_t j = 0; j < o.pinObjects[k].pinLabels.size(); ++j) part(" pin label", j, o.pinObjects[k].pinLabels[j]);
    }
    ++i;
  });
  return opened ? 0 : 2;
}

int PrintOperatingPointLabels(const std::string& path) {
  const bool opened = VisitFirstPage(path, [](const TCSchematicObject& o) {
    if (o.IsWire()) {
      if (o.record.LabelCount() <= vel::kWireNetLabel) return;
      std::printf("wire %s %s\n", o.GetLabelText(vel::kWireNetLabel).c_str(),
                  o.GetLabelText(vel::kWireValueLabel).c_str());
      return;
    }
    const std::string designator = o.record.LabelCount() > 3 ? o.GetLabelText(3) : std::string();
    if (designator.empty()) return;
    for (size_t pin = 0; pin < o.GetPinCount(); ++pin) {
      std::printf("%s %zu %s %s\n", designator.c_str(), pin + 1,
                  o.GetPinLabelText(pin, vel::kPinVoltageSlot).c_str(),
                  o.GetPinLabelText(pin, vel::kPinCurrentSlot).c_str());
    }
  });
  return opened ? 0 : 2;
}

// How many part pins show their voltage label on the saved page.
int PrintShownVoltages(const std::string& path) {
  int shown = 0;
  const bool opened = VisitFirstPage(path, [&shown](const TCSchematicObject& o) {
    if (o.IsWire()) return;
    for (const TCSchematicPinData& pin : o.record.pins) {
      if (pin.parts.size() > vel::kPinVoltageSlot && pin.parts[vel::kPinVoltageSlot].visible != 0) ++shown;
    }
  });
  if (!opened) return 2;
  std::printf("%d\n", shown);
  return 0;
}

int SaveSelection(int argc, char** argv, const std::string& path) {
  QGuiApplication app(argc, argv);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || !clipboard->supportsSelection()) return 2;
  QFile out(QString::fromStdString(path));
  if (!out.open(QIODevice::WriteOnly)) return 3;
  out.write(clipboard->text(QClipboard::Selection).toUtf8());
  return 0;
}

int Screenshot(int argc, char** argv, const std::string& path) {
  QGuiApplication app(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 2;
  return screen->grabWindow(0).save(QString::fromStdString(path), "PNG") ? 0 : 3;
}

}  // namespace

// Label `index` of the part whose designator is `designator`, on stdout.
int PrintLabel(const std::string& path, const std::string& designator, size_t index) {
  bool found = false;
  const bool opened = VisitFirstPage(path, [&](const TCSchematicObject& o) {
    if (found || o.record.LabelCount() <= index || o.GetLabelText(3) != designator) return;
    std::printf("%s\n", o.GetLabelText(index).c_str());
    found = true;
  });
  if (!opened) return 2;
  return found ? 0 : 1;
}

// The entries of a project workspace, one a line: open flag, placement
// taken, show command, the normal rectangle (left top right bottom),
// kind, path.
int PrintWorkspace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 2;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<TCDocumentWindowsList::Entry> entries;
  if (!LoadWindowsList(std::vector<uint8_t>(bytes.begin(), bytes.end()), entries)) return 2;
  for (const TCDocumentWindowsList::Entry& entry : entries) {
    const vel::Rect& r = entry.placement.normalPosition;
    std::printf("%d %d %u %d %d %d %d %d %s\n", int(entry.open), int(entry.placementValid),
                unsigned(entry.placement.showCommand), r.left, r.top, r.right, r.bottom, int(entry.kind),
                entry.path.c_str());
  }
  return 0;
}

// The saved schematic's page titles with their numbers, one page a line.
int PrintPageTitles(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = OpenWithAPage(schematicTemplate, path);
  if (doc == nullptr) return 2;
  for (const auto& page : doc->GetManagers()) {
    std::printf("%s %d\n", page->GetPageData().pageTitle.c_str(), int(page->GetPageData().pageNumber));
  }
  return 0;
}

int main(int argc, char** argv) {
  const bool locate = argc >= 2 && std::string(argv[1]) == "locate";
  const bool label = argc == 5 && std::string(argv[1]) == "label";
  const bool pulseExample = argc == 4 && std::string(argv[1]) == "make-pulse-example";
  const bool xLabels = argc == 6 && std::string(argv[1]) == "x-labels";
  if (argc != 3 && !locate && !label && !pulseExample && !xLabels) {
    std::fprintf(stderr, "usage: %s make-divider|make-run-divider|make-temperature-sweep|make-run-rc|make-diode-march|graph-sizes|make-example|temperature|marching|designer-mode|sweep-output|make-empty|make-symbol-library|library-parts|library-drawings|make-copy-source|make-copy-target|nets|net-names|dump|layout|trace-pixels|op-labels|shown-voltages|selection|workspace|page-titles|make-connector-divider|symbol-file|netlist|screenshot <file>\n"
                 "       %s locate <file> <designator> <x> <y>\n"
                 "       %s label <file> <designator> <label index>\n"
                 "       %s make-pulse-example <example> <file>\n"
                 "       %s x-labels <qvg> <plot type> <start> <stop>\n", argv[0], argv[0], argv[0], argv[0], argv[0]);
    return 2;
  }
  const std::string command = argv[1];
  const std::string path = argv[2];
  if (command == "screenshot") return Screenshot(argc, argv, path);
  if (command == "selection") return SaveSelection(argc, argv, path);
  RegisterSchematicCoreClasses();
  GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  TCSchematicFile file;
  InstallSchematicFileSteps(&file);
  int status = 2;
  std::unique_ptr<QGuiApplication> screenAccess;
  if (locate) screenAccess = std::make_unique<QGuiApplication>(argc, argv);
  if (command == "make-divider") status = MakeDivider(path);
  if (command == "make-empty") status = MakeEmpty(path);
  if (command == "make-symbol-library") status = MakeSymbolLibrary(path);
  if (command == "library-parts") status = PrintLibraryParts(path);
  if (command == "library-drawings") status = PrintLibraryDrawings(path);
  if (command == "make-copy-source") status = MakeResistors(path, {{"R1", "4k7"}}, true);
  if (command == "make-copy-target") status = MakeResistors(path, {{"R1", "1k"}, {"R2", "2k"}}, false);
  if (command == "make-example") status = MakeExample(path);
  if (pulseExample) status = MakePulseExample(path, argv[3]);
  if (command == "make-run-divider") status = MakeRunDivider(path);
  if (command == "make-connector-divider") status = MakeConnectorDivider(path);
  if (command == "symbol-file") status = PrintSymbolFile(path);
  if (command == "netlist") status = PrintNetlist(path);
  if (command == "make-run-rc") status = MakeRunRC(path);
  if (command == "make-diode-march") status = MakeDiodeMarch(path);
  if (command == "graph-sizes") status = PrintGraphSizes(path);
  if (command == "make-temperature-sweep") {
    // Sweep target 1, the engine's own sweep in one run: the target loading
    // gives a stored temperature sweep whatever the file holds.
    const TCSweepData temperatures{0, 100, 50, TCSweepData::kLinear, 1, 1};
    status = MakeRunDivider(path, &temperatures);
  }
  if (command == "temperature") status = PrintTemperature(path);
  if (command == "designer-mode") status = PrintDesignerMode(path);
  if (command == "marching") status = PrintMarching(path);
  if (command == "workspace") status = PrintWorkspace(path);
  if (command == "page-titles") status = PrintPageTitles(path);
  if (command == "sweep-output") status = CheckSweepOutput(path);
  if (command == "trace-pixels") status = TracePixels(path);
  if (command == "layout") status = PrintLayout(path);
  if (command == "plots") status = PrintPlotTypes(path);
  if (xLabels) status = CheckXAxisLabels(path, std::atoi(argv[3]), std::atof(argv[4]), std::atof(argv[5]));
  if (locate) status = Locate(argc, argv);
  if (command == "nets") status = CheckNets(path);
  if (command == "net-names") status = PrintNetNames(path);
  if (command == "dump") status = Dump(path);
  if (command == "op-labels") status = PrintOperatingPointLabels(path);
  if (command == "shown-voltages") status = PrintShownVoltages(path);
  if (label) status = PrintLabel(path, argv[3], size_t(std::atoi(argv[4])));
  InstallSchematicFileSteps(nullptr);
  return status;
}
