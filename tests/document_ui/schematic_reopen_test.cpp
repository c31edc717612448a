// A schematic saved, reopened in a real view and saved again keeps every
// byte and every net: showing a page must not move what it shows. The
// divider's parts sit off the drawing grid on purpose (a file from another
// grid setting, or one placed with snapping off), where a repaint that took
// positions back from the screen would snap them away from their wires.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/schematic_file.h"
#include "schematic/records/graphic_settings.h"
#include "tests/schematic/pin_nets.h"
#include "tests/support/temp_folder.h"
#include "tests/document_ui/schematic_view_fixture.h"

namespace vel::testing {
namespace {

// Where two files' bytes first differ: "same" when they do not.
std::string FirstDifference(const std::string& one, const std::string& two) {
  const size_t common = std::min(one.size(), two.size());
  for (size_t i = 0; i < common; ++i) {
    if (one[i] != two[i]) return "byte " + std::to_string(i);
  }
  return one.size() == two.size() ? "same" : "sizes " + std::to_string(one.size()) + ", " + std::to_string(two.size());
}

class SchematicReopenTest : public SchematicViewTest {
 protected:
  void SetUp() override {
    SchematicViewTest::SetUp();
    previousSteps_ = InstallSchematicFileSteps(&file_);
  }
  void TearDown() override {
    for (TCVelmoranthDoc* opened : opened_) opened->OnCloseDocument();
    InstallSchematicFileSteps(previousSteps_);
  }

  // Places a part from its built-in entry at page point `at`; its pins are
  // named "<designator>.<pin from 1>".
  void Place(TCSchematicManager& page, int entry, const char* designator, Point at, int turns = 0) {
    auto object = std::make_unique<TCSchematicObject>();
    ASSERT_TRUE(object->CreateFromRecord(nullptr, PlacedRecord(entry, designator), page.GetZoom()));
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    const TCSchematicObject& placed = page.AppendObject(std::move(object));
    for (size_t p = 0; p < placed.GetPinCount(); ++p) {
      pins_[std::string(designator) + "." + std::to_string(p + 1)] = {page.GetObjectCount() - 1, p};
    }
  }
  Point End(TCSchematicManager& page, const std::string& pin) const {
    const PinRef& ref = pins_.at(pin);
    return RectCentre(page.GetObjectAt(ref.object).GetPinRect(ref.pin));
  }
  static void Wire(TCSchematicManager& page, const std::vector<Point>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      ASSERT_NE(page.AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y), nullptr);
    }
  }

  // The divider (source, resistor, capacitor, ground) on the new page,
  // every wire from pin middle to pin middle, placed with snapping off.
  void BuildDivider(TCSchematicManager& page) {
    GraphicSettings settings = GetGraphicSettings();
    const GraphicSettings saved = settings;
    settings.draw.placeOnGrid = 0;
    SetGraphicSettings(settings);
    Place(page, kSourceEntry, "V1", {160, 328});
    Place(page, kResistorEntry, "R1", {328, 192});
    Place(page, kCapacitorEntry, "C1", {560, 328}, 1);
    Place(page, kGroundEntry, "G1", {360, 560});
    const Point g = End(page, "G1.1");
    const int32_t bus = g.y - 30;
    Wire(page, {End(page, "V1.1"), {End(page, "V1.1").x, End(page, "R1.1").y}, End(page, "R1.1")});
    Wire(page, {End(page, "R1.2"), {End(page, "C1.1").x, End(page, "R1.2").y}, End(page, "C1.1")});
    Wire(page, {End(page, "V1.2"), {End(page, "V1.2").x, bus}, {g.x, bus}, g});
    Wire(page, {End(page, "C1.2"), {End(page, "C1.2").x, bus}, {g.x, bus}});
    page.JoinAllWires();
    page.SplitAllWires();
    page.MarkWireEnds();
    SetGraphicSettings(saved);
  }

  // The file opened into a new document shown in a view, as the program
  // opens one; null when it does not open.
  TCVelmoranthDoc* Reopen(const std::string& path) {
    TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
    if (opened == nullptr || !opened->OnOpenDocument(path)) return nullptr;
    opened_.push_back(opened);
    for (TCVelmoranthViewPort* view : std::vector(opened->GetViews())) {
      if (TCSchematicManager* manager = view->GetManager()) {
        view->SetZoomedScrollSizes(manager->GetZoom());
        opened->RedrawPage(view, manager);
      }
      view->ShowView();
      if (QtSchematicView* shown = ViewOf(view)) Arrange(shown, {0, 0});
    }
    Settle();
    return opened;
  }

  std::set<Net> NetsOf(TCVelmoranthDoc& shown) {
    return PinNets(*shown.GetManagers().front(), pins_);
  }

  TempFolder temp_;
  TCSchematicFile file_;
  TCSchematicFileSteps* previousSteps_ = nullptr;
  std::map<std::string, PinRef> pins_;
  std::vector<TCVelmoranthDoc*> opened_;
};

TEST_F(SchematicReopenTest, ASavedDividerReopenedAndSavedAgainKeepsItsBytesAndNets) {
  TCSchematicManager& page = *a->GetManager();
  BuildDivider(page);
  const std::set<Net> divider = {{"V1.1", "R1.1"}, {"R1.2", "C1.1"}, {"V1.2", "C1.2", "G1.1"}};
  ASSERT_EQ(PinNets(page, pins_), divider);
  // Saved from the view it was built in, after a repaint there.
  a->viewport()->repaint();
  Settle();
  // Saved to one file each time: the paths a schematic keeps follow its own.
  const std::string path = temp_.File("divider.qvs");
  ASSERT_TRUE(doc->DoSave(path));

  // Each reopening shows the page, zooms in and back (every object drawn
  // at another scale and again), then saves it: the nets stay, and from
  // the first reopened save on, so does every byte.
  std::string saved;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("reopening " + std::to_string(round));
    TCVelmoranthDoc* opened = Reopen(path);
    ASSERT_NE(opened, nullptr);
    QtSchematicView* view = ViewOf(opened->GetFirstView());
    ASSERT_NE(view, nullptr);
    Key(view, Qt::Key_I);
    Key(view, Qt::Key_O);
    Settle();
    EXPECT_EQ(NetsOf(*opened), divider);
    ASSERT_TRUE(opened->DoSave(path));
    if (saved.empty()) {
      saved = ReadFileBytes(path);
    } else {
      EXPECT_EQ(FirstDifference(ReadFileBytes(path), saved), "same");
    }
  }
}

// A part put at a point whose page position snaps (the new page's own
// ground, and one placed by the user, at zoom 0.5) shows where the file
// keeps it: its pins in the reopened page are where the screen showed
// them, and a wire drawn by clicks on the shown pin keeps its net.
TEST_F(SchematicReopenTest, APartPutOffTheGridShowsWhereItIsKeptAndAWireToItKeepsItsNet) {
  constexpr int32_t kPlaceGround = 32929;
  constexpr int32_t kPlaceResistor = 32845;
  while (a->GetManager()->GetZoom() > 0.5f && doc->CanZoomOut(a)) Key(a, Qt::Key_O);
  ASSERT_EQ(a->GetManager()->GetZoom(), 0.5f);
  TCSchematicManager& page = *a->GetManager();
  a->ScrollToPosition({0, 0});
  Settle();
  ASSERT_TRUE(page.PlaceGround()) << "as a new page places its ground";
  const size_t pageGround = page.GetObjectCount() - 1;
  SchematicViewTest::Place(a, kPlaceGround, {203, 301});
  const size_t userGround = page.GetObjectCount() - 1;
  SchematicViewTest::Place(a, kPlaceResistor, {331, 117});
  const size_t resistor = page.GetObjectCount() - 1;
  pins_ = {{"G1.1", {pageGround, 0}}, {"G2.1", {userGround, 0}}, {"R1.1", {resistor, 0}},
           {"R1.2", {resistor, 1}}};

  const auto shownPin = [&](const std::string& pin) {
    const Point centre = RectCentre(page.GetObjectAt(pins_.at(pin).object).GetPinRect(pins_.at(pin).pin));
    const Point scroll = a->GetScrollPosition();
    return QPoint(centre.x - scroll.x, centre.y - scroll.y);
  };
  // Wires by clicks from each ground's shown pin across, then to a
  // resistor pin; one that ends on a pin ends there.
  const auto wire = [&](const std::string& from, const std::string& to) {
    const QPoint start = shownPin(from);
    const QPoint end = shownPin(to);
    Key(a, Qt::Key_W);
    Click(a, start);
    Click(a, {end.x(), start.y()});
    Click(a, end);
    EXPECT_EQ(a->GetMode(), 7) << from << " to " << to << ": the wire ended on the pin";
    Key(a, Qt::Key_Escape);
  };
  wire("G1.1", "R1.1");
  wire("G2.1", "R1.2");
  const std::set<Net> nets = {{"G1.1", "R1.1"}, {"G2.1", "R1.2"}};
  ASSERT_EQ(PinNets(page, pins_), nets);

  const std::string path = temp_.File("grounds.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  TCVelmoranthDoc* opened = Reopen(path);
  ASSERT_NE(opened, nullptr);
  QtSchematicView* view = ViewOf(opened->GetFirstView());
  ASSERT_NE(view, nullptr);
  view->ScrollToPosition({0, 0});
  Settle();
  TCSchematicManager& kept = *view->GetManager();
  ASSERT_EQ(kept.GetZoom(), 0.5f);
  for (const auto& [name, ref] : pins_) {
    EXPECT_EQ(kept.GetObjectAt(ref.object).GetPinRect(ref.pin), page.GetObjectAt(ref.object).GetPinRect(ref.pin))
        << name << " is kept where it was shown";
    // What the user clicks on in the reopened page is that pin.
    const QPoint at = shownPin(name);
    const TCHitTestResult hit = kept.HitTest(at.x(), at.y(), false, true, true);
    EXPECT_EQ(hit.objectIndex, int(ref.object)) << name;
    EXPECT_EQ(hit.pinIndex, int(ref.pin)) << name;
  }
  EXPECT_EQ(NetsOf(*opened), nets);
}

}  // namespace
}  // namespace vel::testing
