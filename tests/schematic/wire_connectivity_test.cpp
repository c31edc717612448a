// Wires of a page: which wires form a net, the join and split passes, the
// connection dots, rubber bands and a part dropped on a wire.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <tuple>
#include <string>
#include <vector>

#include "dialogs/records/format_version.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/recording_draw_context.h"
#include "platform/split_work.h"
#include "schematic/memory_draw_context.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/net_page_fixture.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::Point;

class WireConnectivityTest : public vel::testing::NetPageTest {
 protected:
  bool DotAt(int32_t wire, size_t end) { return Object(wire).record.LabelAt(end).visible != 0; }
  // The (start, end) of every wire, in list order.
  std::vector<std::pair<Point, Point>> Lines() {
    std::vector<std::pair<Point, Point>> out;
    for (int32_t w : Wires()) out.emplace_back(Object(w).lineStart, Object(w).lineEnd);
    return out;
  }
};

TEST_F(WireConnectivityTest, NetMarkingFollowsWireEndsOnly) {
  struct Case {
    Point a1, a2, b1, b2;
    bool joined;
    const char* why;
  };
  const Case cases[] = {
      {{0, 100}, {64, 100}, {64, 100}, {128, 100}, true, "collinear wires meeting end to end"},
      {{0, 100}, {64, 100}, {64, 100}, {64, 200}, true, "a corner: two ends on one point"},
      {{0, 100}, {128, 100}, {64, 100}, {64, 200}, false,
       "a T before the split: an end on the middle of a straight wire does not join yet"},
      {{0, 100}, {128, 100}, {64, 36}, {64, 164}, false, "crossing wires without a junction"},
      {{0, 100}, {128, 100}, {64, 100}, {128, 164}, true,
       "a slanted wire whose end lies on the middle of a straight wire joins it"},
      {{0, 100}, {64, 100}, {96, 100}, {160, 100}, false, "a gap of two grid steps"},
      {{0, 100}, {128, 100}, {0, 132}, {128, 132}, false, "parallel wires one grid step apart"},
  };
  for (const Case& c : cases) {
    page_.DeleteAllObjects();
    const int32_t a = Wire(c.a1.x, c.a1.y, c.a2.x, c.a2.y);
    const int32_t b = Wire(c.b1.x, c.b1.y, c.b2.x, c.b2.y);
    EXPECT_EQ(SameNet(a, b), c.joined) << c.why << " (from the first)";
    EXPECT_EQ(SameNet(b, a), c.joined) << c.why << " (from the second)";
  }
}

TEST_F(WireConnectivityTest, MarkingReachesAlongAChainAndStopsAtItsEnd) {
  const int32_t a = Wire(0, 100, 64, 100);
  const int32_t b = Wire(64, 100, 64, 164);
  const int32_t c = Wire(64, 164, 128, 164);
  const int32_t apart = Wire(256, 100, 320, 100);
  EXPECT_TRUE(SameNet(a, c)) << "two hops away";
  EXPECT_TRUE(SameNet(c, b));
  EXPECT_FALSE(SameNet(a, apart));
}

TEST_F(WireConnectivityTest, ATJunctionSplitsTheCrossbarAndGetsADot) {
  Wire(0, 100, 128, 100, "BAR");
  const int32_t stem = Wire(64, 100, 64, 200);
  page_.SplitAllWires();

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u) << "the crossbar became two wires";
  std::vector<std::pair<Point, Point>> expected = {
      {{64, 100}, {64, 200}}, {{0, 100}, {64, 100}}, {{64, 100}, {128, 100}}};
  EXPECT_EQ(lines, expected);
  const auto wires = Wires();
  EXPECT_EQ(Net(wires[1]), "BAR") << "the pieces keep the crossbar's net name";
  EXPECT_EQ(Net(wires[2]), "BAR");
  EXPECT_TRUE(SameNet(wires[0], wires[1])) << "after the split the stem joins";
  EXPECT_TRUE(SameNet(wires[0], wires[2]));
  EXPECT_TRUE(DotAt(wires[0], 0)) << "the junction shows a dot";
  (void)stem;
}

TEST_F(WireConnectivityTest, CrossingWiresAreNotSplit) {
  Wire(0, 100, 128, 100);
  Wire(64, 36, 64, 164);
  page_.SplitAllWires();
  EXPECT_EQ(Wires().size(), 2u);
  EXPECT_FALSE(SameNet(0, 1));
}

TEST_F(WireConnectivityTest, TwoWiresEndingOnOneWireCutItOnceAtBothPoints) {
  Wire(0, 100, 192, 100);
  Wire(64, 100, 64, 200);
  Wire(128, 100, 128, 200);
  page_.SplitWiresAt(0);
  std::vector<std::pair<Point, Point>> pieces;
  for (const auto& line : Lines()) {
    if (line.first.y == line.second.y) pieces.push_back(line);
  }
  std::vector<std::pair<Point, Point>> expected = {
      {{0, 100}, {64, 100}}, {{64, 100}, {128, 100}}, {{128, 100}, {192, 100}}};
  EXPECT_EQ(pieces, expected) << "three pieces, none overlapping";
}

TEST_F(WireConnectivityTest, CollinearSegmentsJoinIntoOneWire) {
  Wire(0, 100, 64, 100, "IN");
  Wire(64, 100, 160, 100);
  TCSchematicObject* joined = page_.JoinWiresAt(0);
  ASSERT_NE(joined, nullptr);
  ASSERT_EQ(Wires().size(), 1u);
  EXPECT_EQ(joined->lineStart, Point(0, 100));
  EXPECT_EQ(joined->lineEnd, Point(160, 100));
  EXPECT_EQ(joined->GetLabelText(3), "IN");
}

TEST_F(WireConnectivityTest, OverlappingSegmentsJoinOverTheirWholeExtent) {
  Wire(0, 100, 96, 100);
  Wire(64, 100, 160, 100);
  page_.JoinAllWires();
  ASSERT_EQ(Wires().size(), 1u);
  EXPECT_EQ(Lines()[0], std::make_pair(Point(0, 100), Point(160, 100)));
}

TEST_F(WireConnectivityTest, CollinearSegmentsStayApartWhereAThirdWireMeetsTheirJoint) {
  Wire(0, 100, 64, 100);
  Wire(64, 100, 128, 100);
  Wire(64, 100, 64, 200);
  page_.JoinAllWires();
  EXPECT_EQ(Wires().size(), 3u) << "joining would hide the T junction";
}

TEST_F(WireConnectivityTest, JoiningAndSplittingAreOffOnSymbolEditorPages) {
  page_.SetSymbolEditorPage(true);
  Wire(0, 100, 64, 100);
  Wire(64, 100, 128, 100);
  Wire(32, 100, 32, 200);
  page_.JoinAllWires();
  page_.SplitAllWires();
  EXPECT_EQ(Wires().size(), 3u);
  EXPECT_FALSE(DotAt(0, 0)) << "no dots on symbol-editor pages";
}

TEST_F(WireConnectivityTest, ConnectionDots) {
  struct Case {
    std::vector<std::pair<Point, Point>> wires;
    std::vector<Point> pins;
    size_t wire, end;
    bool dot;
    const char* why;
  };
  const Case cases[] = {
      {{{{0, 100}, {64, 100}}}, {}, 0, 1, true, "a free end"},
      {{{{0, 100}, {64, 100}}, {{64, 100}, {64, 164}}}, {}, 0, 1, false, "two ends meeting"},
      {{{{0, 100}, {64, 100}}, {{64, 100}, {128, 100}}, {{64, 100}, {64, 164}}},
       {},
       0,
       1,
       true,
       "three ends meeting"},
      {{{{0, 100}, {64, 100}}, {{64, 100}, {64, 164}}},
       {{64, 100}},
       0,
       1,
       true,
       "a corner on a component pin"},
      {{{{0, 100}, {128, 100}}, {{64, 100}, {64, 164}}}, {}, 1, 0, true,
       "an end on the middle of another wire"},
  };
  for (const bool eachObjectAPiece : {false, true}) {
    // Cut among threads, every wire is read by a piece of its own: the
    // wires an end meets lie in other pieces.
    std::optional<vel::ScopedSplitShare> cut;
    if (eachObjectAPiece) cut.emplace(1, 4);
    for (const Case& c : cases) {
      page_.DeleteAllObjects();
      for (const auto& w : c.wires) Wire(w.first.x, w.first.y, w.second.x, w.second.y);
      if (!c.pins.empty()) Part(30, c.pins);
      page_.MarkWireEnds();
      EXPECT_EQ(DotAt(int32_t(c.wire), c.end), c.dot)
          << c.why << (eachObjectAPiece ? ", among threads" : "");
    }
  }
  page_.SetDisplayConnectionDots(false);
  page_.MarkWireEnds();
  EXPECT_FALSE(DotAt(0, 0)) << "dots switched off";
}

// A wire whose record holds no labels (as a damaged file can leave it)
// while its label objects were built for four has them built again by the
// dot pass, as every wire's markers once were: no label object is left
// that the record does not hold.
TEST_F(WireConnectivityTest, TheDotPassBuildsAgainLabelObjectsTheRecordNoLongerHolds) {
  const int32_t wire = Wire(0, 100, 64, 100);
  ASSERT_FALSE(Object(wire).labelObjects.empty());
  ASSERT_TRUE(Object(wire).record.SetLabelCount(0));
  page_.MarkWireEnds();
  EXPECT_EQ(Object(wire).labelObjects.size(), 0u);
}

// The dots a page pass shows together on one shared surface are the dots
// each would get alone, its picture made by asking a surface for its font,
// and lie where the same page saved and loaded again puts them; where the
// screen makes no fonts the dots are still shown but get no picture and
// are not hit.
TEST_F(WireConnectivityTest, APassShowsTheDotsEachEndWouldGetAlone) {
  for (const bool fontsFail : {false, true}) {
    SCOPED_TRACE(fontsFail ? "fonts fail" : "fonts made");
    page_.DeleteAllObjects();
    // A bus with stubs on its middle and a free-standing wire: T junctions
    // and free ends.
    Wire(0, 100, 256, 100);
    for (int32_t x : {64, 128, 192}) Wire(x, 100, x, 164);
    Wire(300, 40, 300, 140);
    screen_.Screen().SetFontsFail(fontsFail);
    page_.SplitAllWires();
    const vel::ColorTriple& colours = vel::GetGraphicSettings().colors.label;
    size_t shown = 0;
    for (int32_t w : Wires()) {
      for (size_t end = 0; end < 2; ++end) {
        if (!DotAt(w, end)) continue;
        ++shown;
        const TCGraphicBitMapVectorObject& dot = Object(w).labelObjects[end];
        TCGraphicBitMapVectorObject alone = dot;
        vel::RecordingDrawContext surface;
        surface.SetFontsFail(fontsFail);
        EXPECT_EQ(alone.CreateText(&surface, ".", dot.zoom, colours.normal, colours.selected,
                                   colours.highlight),
                  dot.imageReady != 0)
            << "wire " << w << " end " << end;
        EXPECT_EQ(alone, dot) << "wire " << w << " end " << end;
        EXPECT_EQ(dot.hitTestable, fontsFail ? 0 : 1) << "a dot without a picture is not hit";
      }
    }
    EXPECT_GE(shown, 7u) << "free ends and T junctions";

    // The page's first drawing after a load places every label of a wire
    // where it lies: the dots the pass placed lie there too.
    TCSchematicManager fresh;
    vel::testing::Load(fresh, vel::testing::Store(page_));
    ASSERT_EQ(fresh.GetObjectCount(), page_.GetObjectCount());
    for (int32_t w : Wires()) {
      TCSchematicObject& loaded = fresh.GetObjectAt(size_t(w));
      ASSERT_TRUE(loaded.Rescale());
      loaded.PlaceLabelObjects();
      for (size_t end = 0; end < 2; ++end) {
        if (!DotAt(w, end)) continue;
        const TCGraphicBitMapVectorObject& dot = Object(w).labelObjects[end];
        const TCGraphicBitMapVectorObject& again = loaded.labelObjects.at(end);
        EXPECT_EQ(again.screenPosition, dot.screenPosition) << "wire " << w << " end " << end;
        EXPECT_EQ(again.screenRect, dot.screenRect) << "wire " << w << " end " << end;
        EXPECT_EQ(again.hitTestable, dot.hitTestable) << "wire " << w << " end " << end;
      }
    }
  }
  screen_.Screen().SetFontsFail(false);
}

// Dots of two zooms built while one surface is shared get the answer for
// their own font: where only the larger font fails, only the larger dots
// lack a picture and are not hit. The surface is asked again only when
// the font changes from one dot to the next.
TEST_F(WireConnectivityTest, ASharedSurfaceAnswersForEachDotsOwnFont) {
  const auto dotFontAt = [](float zoom) {
    TCGraphicBitMapVectorObject probe;
    probe.drawingType = TCGraphicBitMapVectorObject::kComponentLabel;
    probe.objectKind = TCGraphicBitMapVectorObject::kConnectionDotLabel;
    probe.zoom = zoom;
    return probe.TextFont();
  };
  const int32_t smallHeight = std::abs(dotFontAt(1.0f).height);
  ASSERT_LT(smallHeight, std::abs(dotFontAt(2.0f).height)) << "zoom 2 makes a larger dot font";
  struct Case {
    std::vector<float> zooms;  // of the wires, in building order
    size_t asks;               // font changes along that order
    const char* why;
  };
  const Case cases[] = {
      {{1.0f, 2.0f}, 2, "a working font, then a failing one"},
      {{2.0f, 1.0f}, 2, "a failing font, then a working one"},
      {{1.0f, 1.0f, 2.0f, 2.0f, 1.0f}, 3, "back to the first font after the second"},
  };
  screen_.Screen().SetFontsFailWhen(
      [smallHeight](const vel::LogFont& font) { return std::abs(font.height) > smallHeight; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    page_.DeleteAllObjects();
    std::vector<int32_t> wires;
    for (size_t i = 0; i < c.zooms.size(); ++i) {
      const int32_t y = 40 + 64 * int32_t(i);
      wires.push_back(Wire(0, y, 128, y));
    }
    screen_.Screen().ClearCalls();
    {
      const vel::SharedMemorySurface shared;
      for (size_t i = 0; i < wires.size(); ++i) {
        Object(wires[i]).zoom = c.zooms[i];
        Object(wires[i]).SetEndMarkers(true, true, true);
      }
    }
    for (size_t i = 0; i < wires.size(); ++i) {
      const bool fontSelects = c.zooms[i] == 1.0f;
      for (size_t end = 0; end < 2; ++end) {
        const TCGraphicBitMapVectorObject& dot = Object(wires[i]).labelObjects.at(end);
        EXPECT_EQ(dot.imageReady != 0, fontSelects) << "wire " << i << " end " << end;
        EXPECT_EQ(dot.hitTestable, fontSelects ? 1 : 0) << "wire " << i << " end " << end;
      }
    }
    const std::vector<vel::DrawCall> asked =
        screen_.Screen().CallsOf(vel::DrawCallKind::SelectFont);
    EXPECT_EQ(asked.size(), c.asks);
    for (const vel::DrawCall& call : asked) {
      EXPECT_EQ(call.surface, asked.front().surface) << "every dot asks the shared surface";
    }
  }
}

// Whichever way the wire was drawn, it is cut between the part's pins:
// the piece keeping the wire's start ends at the pin on that side, the new
// piece leaves the other pin for the wire's end, and neither runs across
// the part (which would short it).
TEST_F(WireConnectivityTest, ATwoPinPartDroppedOnAWireCutsItBetweenItsPins) {
  struct Case {
    Point from, to;
    std::vector<Point> pins;
    std::vector<std::pair<Point, Point>> pieces;
  };
  const Case cases[] = {
      {{0, 100}, {256, 100}, {{160, 100}, {96, 100}}, {{{0, 100}, {96, 100}}, {{160, 100}, {256, 100}}}},
      // A straight wire is laid from its left or top end.
      {{256, 100}, {0, 100}, {{160, 100}, {96, 100}}, {{{0, 100}, {96, 100}}, {{160, 100}, {256, 100}}}},
      {{100, 0}, {100, 256}, {{100, 160}, {100, 96}}, {{{100, 0}, {100, 96}}, {{100, 160}, {100, 256}}}},
      {{100, 256}, {100, 0}, {{100, 160}, {100, 96}}, {{{100, 0}, {100, 96}}, {{100, 160}, {100, 256}}}},
      {{64, 64}, {448, 448}, {{192, 192}, {128, 128}}, {{{64, 64}, {128, 128}}, {{192, 192}, {448, 448}}}},
      {{448, 448}, {64, 64}, {{192, 192}, {128, 128}}, {{{448, 448}, {192, 192}}, {{128, 128}, {64, 64}}}},
      {{64, 448}, {448, 64}, {{192, 320}, {128, 384}}, {{{64, 448}, {128, 384}}, {{192, 320}, {448, 64}}}},
      {{448, 64}, {64, 448}, {{192, 320}, {128, 384}}, {{{448, 64}, {192, 320}}, {{128, 384}, {64, 448}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wire drawn from (" << c.from.x << "," << c.from.y << ") to ("
                                     << c.to.x << "," << c.to.y << ")");
    page_.DeleteAllObjects();
    Wire(c.from.x, c.from.y, c.to.x, c.to.y);
    const int32_t part = Part(30, c.pins);
    EXPECT_TRUE(page_.SplitWireAtPart(&Object(part)));
    EXPECT_EQ(Lines(), c.pieces);
  }

  page_.DeleteAllObjects();
  const int32_t three = Part(30, {{300, 100}, {320, 100}, {340, 100}});
  Wire(280, 100, 400, 100);
  page_.SplitWireAtPart(&Object(three));
  EXPECT_EQ(Wires().size(), 1u) << "only two-pin parts cut wires";
}

TEST_F(WireConnectivityTest, ASlantedWireIsCutOnlyByAPartWhosePinsLieOnItsLine) {
  struct Case {
    std::vector<Point> pins;
    bool cut;
    const char* why;
  };
  const Case cases[] = {
      {{{256, 128}, {320, 128}}, false, "inside the wire's rectangle, far off its line"},
      {{{128, 120}, {192, 120}}, false, "one pin on the line, the other off it"},
      {{{128, 128}, {192, 192}}, true, "both pins on the line"},
      {{{130, 126}, {190, 194}}, true, "both pins' rectangles touching the line"},
  };
  for (const Case& c : cases) {
    page_.DeleteAllObjects();
    Wire(64, 64, 448, 448);
    const int32_t part = Part(30, c.pins);
    page_.SplitWireAtPart(&Object(part));
    EXPECT_EQ(Wires().size(), c.cut ? 2u : 1u) << c.why;
  }

  // The resistor of the table the program starts with, dropped at y = 128.
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  page_.DeleteAllObjects();
  Wire(64, 64, 448, 448);
  auto object = std::make_unique<TCSchematicObject>();
  ASSERT_TRUE(object->CreateFromRecord(
      nullptr, vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1"), 1.0f));
  object->DrawWithParts(nullptr, 256, 128, false);
  TCSchematicObject& resistor = page_.AppendObject(std::move(object));
  ASSERT_EQ(resistor.GetPinCount(), 2u);
  ASSERT_TRUE(vel::RectsMeet(Object(0).GetWireInfo().rect, resistor.GetPinRect(0)));
  ASSERT_TRUE(vel::RectsMeet(Object(0).GetWireInfo().rect, resistor.GetPinRect(1)));
  page_.SplitWireAtPart(&resistor);
  const std::vector<std::pair<Point, Point>> untouched = {{{64, 64}, {448, 448}}};
  EXPECT_EQ(Lines(), untouched) << "the wire is left as it was";
}

TEST_F(WireConnectivityTest, RubberBandsKeepWireEndsOnMovingPins) {
  const int32_t wire = Wire(0, 100, 64, 100);
  const int32_t part = Part(30, {{64, 100}, {128, 100}});
  Object(part).selected = 1;
  page_.BindRubberBands();
  ASSERT_EQ(Object(part).pinObjects[0].rubberBands.size(), 1u);
  EXPECT_TRUE(Object(part).pinObjects[1].rubberBands.empty());

  Object(part).pinObjects[0].screenRect.OffsetRect(0, 64);  // the part moved down
  page_.DragRubberBands();
  EXPECT_EQ(Object(wire).lineStart, Point(0, 100)) << "the far end stays";
  EXPECT_EQ(Object(wire).lineEnd, Point(64, 164));
  page_.EndRubberBands();
  EXPECT_EQ(Object(part).pinObjects[0].rubberBands[0].wire, nullptr);
  EXPECT_TRUE(vel::RectsMeet(vel::WireEndRect(Object(wire), 1), Object(part).GetPinRect(0)));
}

// The passes free the wires they absorb or cut; one a rubber band still
// names leaves with its band, and the list closes up. The single-wire
// passes (a wire end's) take the same wires out as the page-wide ones.
TEST_F(WireConnectivityTest, AWireAPassReplacesLeavesTheRubberBandsThatNamedIt) {
  struct Case {
    const char* why;
    bool join;
    bool pageWide;
  };
  for (const Case& c : {Case{"joined", true, true}, Case{"cut", false, true},
                        Case{"joined at one wire", true, false},
                        Case{"cut at one wire", false, false}}) {
    SCOPED_TRACE(c.why);
    page_.DeleteAllObjects();
    Wire(0, 100, 64, 100);
    Wire(64, 100, 128, 100);
    Wire(96, 100, 96, 200);  // ends on the second wire: cuts it
    // Kept by reference: the passes move it up the list.
    TCSchematicObject& part = Object(Part(30, {{128, 100}, {192, 100}}));
    part.selected = 1;
    page_.BindRubberBands();
    ASSERT_EQ(part.pinObjects[0].rubberBands.size(), 1u);
    if (c.pageWide) {
      if (c.join) page_.JoinAllWires();
      else page_.SplitAllWires();
    } else {
      // The banded wire continues the first; the upright one ends on it.
      if (c.join) page_.JoinWiresAt(1);
      else page_.SplitWiresAt(2);
    }
    EXPECT_TRUE(part.pinObjects[0].rubberBands.empty());
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      EXPECT_GE(page_.IndexOfObject(&page_.GetObjectAt(i)), 0);
    }
    std::vector<std::pair<Point, Point>> lines = Lines();
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
      return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) <
             std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
    });
    const std::vector<std::pair<Point, Point>> expected =
        c.join ? std::vector<std::pair<Point, Point>>{{{0, 100}, {128, 100}}, {{96, 100}, {96, 200}}}
               : std::vector<std::pair<Point, Point>>{{{0, 100}, {64, 100}},
                                                      {{64, 100}, {96, 100}},
                                                      {{96, 100}, {96, 200}},
                                                      {{96, 100}, {128, 100}}};
    EXPECT_EQ(lines, expected);
  }
}

// A pass that frees the wires it joins or cuts leaves alone the bands
// naming wires it keeps: the band on a wire the pass does not touch still
// names that wire, and still moves its end. So too when the same pass
// drops a banded wire, which takes its own band with it and no other.
TEST_F(WireConnectivityTest, APageWidePassKeepsTheRubberBandsOfWiresItLeaves) {
  struct Case {
    const char* why;
    bool join;
    bool bandOnReplacedWire;  // the part's second pin ends the wire the pass replaces
  };
  for (const Case& c : {Case{"join", true, false}, Case{"split", false, false},
                        Case{"join dropping a banded wire", true, true},
                        Case{"split dropping a banded wire", false, true}}) {
    SCOPED_TRACE(c.why);
    page_.DeleteAllObjects();
    Wire(0, 100, 64, 100);
    Wire(64, 100, 128, 100);  // continues the first: joined to it
    Wire(96, 100, 96, 200);   // ends on the second: cuts it
    const int32_t banded = Wire(300, 0, 300, 64);
    const Point secondPin = c.bandOnReplacedWire ? Point(128, 100) : Point(364, 64);
    TCSchematicObject& part = Object(Part(30, {{300, 64}, secondPin}));
    TCSchematicObject* bandedWire = &Object(banded);
    part.selected = 1;
    page_.BindRubberBands();
    ASSERT_EQ(part.pinObjects[0].rubberBands.size(), 1u);
    ASSERT_EQ(part.pinObjects[0].rubberBands[0].wire, bandedWire);
    ASSERT_EQ(part.pinObjects[1].rubberBands.size(), c.bandOnReplacedWire ? 1u : 0u);
    const size_t before = page_.GetObjectCount();
    if (c.join) page_.JoinAllWires();
    else page_.SplitAllWires();
    ASSERT_NE(page_.GetObjectCount(), before) << "the pass replaced wires";
    EXPECT_TRUE(part.pinObjects[1].rubberBands.empty()) << "a replaced wire leaves no band";
    ASSERT_EQ(part.pinObjects[0].rubberBands.size(), 1u);
    EXPECT_EQ(part.pinObjects[0].rubberBands[0].wire, bandedWire);
    ASSERT_GE(page_.IndexOfObject(bandedWire), 0) << "the banded wire is still on the page";

    part.pinObjects[0].screenRect.OffsetRect(0, 32);  // the part moved down
    part.pinObjects[1].screenRect.OffsetRect(0, 32);
    page_.DragRubberBands();
    EXPECT_EQ(bandedWire->lineStart, Point(300, 0)) << "the far end stays";
    EXPECT_EQ(bandedWire->lineEnd, Point(300, 96));
    page_.EndRubberBands();
  }
}

// The page-wide passes replace the wires they join or cut by new ones:
// each new wire carries the net name of the wire it replaces (a join's,
// that of the wire it joins the others to), read as the wire holds it when
// the pass reaches it.
struct Named {
  Point from, to;
  std::string net;
  friend bool operator==(const Named&, const Named&) = default;
  friend void PrintTo(const Named& n, std::ostream* os) {
    *os << n.from.x << "," << n.from.y << " to " << n.to.x << "," << n.to.y << " \"" << n.net
        << "\"";
  }
};

// The stored objects of a page, as a file holds them.
std::vector<uint8_t> StoredObjects(TCSchematicManager& page) {
  vel::MemoryStream stored;
  {
    vel::Archive ar(stored, vel::Archive::Mode::Store);
    page.SerializeObjects(ar);
  }
  return stored.Bytes();
}

// The outcome as a user would draw it: each wire in its order, with its
// net name, its ends then marked.
std::vector<uint8_t> StoredDrawing(const std::vector<Named>& wires) {
  TCSchematicManager drawn;
  drawn.SetZoom(1.0f);
  for (const Named& wire : wires) {
    TCSchematicObject* made =
        drawn.AddWire(nullptr, wire.from.x, wire.from.y, wire.to.x, wire.to.y);
    if (made == nullptr) {
      ADD_FAILURE() << "no wire drawn";
      return {};
    }
    if (!wire.net.empty()) TCSchematicManager::SetLabelText(*made, 3, wire.net);
  }
  drawn.MarkWireEnds();
  return StoredObjects(drawn);
}

// Two oracles for each drawing: the wires left, sorted by their ends, with
// their names; and, for a split, the page's stored bytes, which must be
// those of the outcome drawn piece by piece (the wires the pass leaves in
// their order, then the pieces of each cut wire along it) and its ends
// marked.
TEST_F(WireConnectivityTest, PageWidePassesKeepTheNetNamesOfTheWiresTheyJoinOrCut) {
  struct Case {
    const char* why;
    bool join;
    std::vector<Named> drawn;    // in list order
    std::vector<Named> outcome;  // a split's in list order
  };
  const Case cases[] = {
      {"a named wire continued", true,
       {{{0, 100}, {64, 100}, "IN"}, {{64, 100}, {160, 100}, ""}},
       {{{0, 100}, {160, 100}, "IN"}}},
      {"three upright pieces, one overlapping, and a wire of another net", true,
       {{{0, 0}, {0, 64}, "V"}, {{0, 64}, {0, 128}, ""}, {{0, 32}, {0, 96}, ""},
        {{200, 0}, {264, 0}, "OTHER"}},
       {{{0, 0}, {0, 128}, "V"}, {{200, 0}, {264, 0}, "OTHER"}}},
      // The wire the pass reaches first names the wire that replaces them.
      {"two named wires continued", true,
       {{{0, 100}, {64, 100}, "A"}, {{64, 100}, {160, 100}, "B"}},
       {{{0, 100}, {160, 100}, "A"}}},
      {"a named crossbar cut twice by the stems after it", false,
       {{{0, 100}, {192, 100}, "BAR"}, {{64, 100}, {64, 200}, ""}, {{128, 100}, {128, 200}, ""}},
       {{{64, 100}, {64, 200}, ""},
        {{128, 100}, {128, 200}, ""},
        {{0, 100}, {64, 100}, "BAR"},
        {{64, 100}, {128, 100}, "BAR"},
        {{128, 100}, {192, 100}, "BAR"}}},
      {"two crossbars of two nets, each cut by a stem after both", false,
       {{{0, 100}, {128, 100}, "A"}, {{0, 300}, {128, 300}, "B"}, {{64, 100}, {64, 200}, ""},
        {{64, 300}, {64, 400}, ""}},
       {{{64, 100}, {64, 200}, ""},
        {{64, 300}, {64, 400}, ""},
        {{0, 100}, {64, 100}, "A"},
        {{64, 100}, {128, 100}, "A"},
        {{0, 300}, {64, 300}, "B"},
        {{64, 300}, {128, 300}, "B"}}},
      {"two crossbars, each cut, the second by a stem before it", false,
       {{{0, 100}, {128, 100}, "A"}, {{64, 100}, {64, 200}, ""}, {{64, 300}, {64, 400}, ""},
        {{0, 300}, {128, 300}, "B"}},
       {{{64, 100}, {64, 200}, ""},
        {{64, 300}, {64, 400}, "B"},
        {{0, 100}, {64, 100}, "A"},
        {{64, 100}, {128, 100}, "A"},
        {{0, 300}, {64, 300}, "B"},
        {{64, 300}, {128, 300}, "B"}}},
      // Reached first, the stem cuts the crossbar and takes its net name.
      {"a stem listed before the crossbar it cuts", false,
       {{{64, 100}, {64, 200}, ""}, {{0, 100}, {128, 100}, "BAR"}},
       {{{64, 100}, {64, 200}, "BAR"},
        {{0, 100}, {64, 100}, "BAR"},
        {{64, 100}, {128, 100}, "BAR"}}},
      {"a stem before its crossbar, behind a wire apart: the stem takes the name", false,
       {{{300, 300}, {364, 300}, "X"}, {{64, 100}, {64, 200}, ""}, {{0, 100}, {128, 100}, "BAR"}},
       {{{300, 300}, {364, 300}, "X"},
        {{64, 100}, {64, 200}, "BAR"},
        {{0, 100}, {64, 100}, "BAR"},
        {{64, 100}, {128, 100}, "BAR"}}},
  };
  const auto byEnds = [](const Named& a, const Named& b) {
    return std::tie(a.from.x, a.from.y, a.to.x, a.to.y) <
           std::tie(b.from.x, b.from.y, b.to.x, b.to.y);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    page_.DeleteAllObjects();
    for (const Named& w : c.drawn) Wire(w.from.x, w.from.y, w.to.x, w.to.y, w.net);
    if (c.join) page_.JoinAllWires();
    else page_.SplitAllWires();
    std::vector<Named> lines;
    for (int32_t w : Wires()) lines.push_back({Object(w).lineStart, Object(w).lineEnd, Net(w)});
    std::sort(lines.begin(), lines.end(), byEnds);
    std::vector<Named> expected = c.outcome;
    std::sort(expected.begin(), expected.end(), byEnds);
    EXPECT_EQ(lines, expected);
    if (!c.join) {
      EXPECT_EQ(StoredObjects(page_), StoredDrawing(c.outcome));
    }
  }
}

}  // namespace

namespace {

// Wires on a coarse grid, straight only, so that many continue, overlap
// or end on one another; some named. With islands, the wires lie on that
// many patches `spacing` apart that no wire joins, the list holding each
// patch's wires in turn, a quarter of them left to the patch before (so
// that a patch's first wire lies in its own stretch of the list, and
// others in the next); with `offGrid`, a wire's start lies a few pixels
// off the coarse grid.
struct Islands {
  int count = 1;
  int32_t spacing = 0;
  bool offGrid = false;
};

void GenerateStraightWires(TCSchematicManager& page, unsigned seed, int count,
                           Islands islands = {}) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  for (int k = 0; k < count; ++k) {
    const int turn = k * islands.count / count;
    const int32_t patch = islands.spacing * (turn > 0 && pick(4) == 0 ? turn - 1 : turn);
    const int32_t off = islands.offGrid ? pick(7) : 0;
    const Point a(patch + 32 * pick(10) + off, 32 * pick(10) + off);
    const Point b = pick(2) == 0 ? Point(a.x + 32 * (1 + pick(3)), a.y)
                                 : Point(a.x, a.y + 32 * (1 + pick(3)));
    TCSchematicObject* wire = page.AddWire(nullptr, a.x, a.y, b.x, b.y);
    ASSERT_NE(wire, nullptr);
    // Some names shown: a pass that renames them draws them again.
    if (pick(4) == 0) wire->record.LabelAt(3).visible = 1;
    if (pick(3) == 0) TCSchematicManager::SetLabelText(*wire, 3, "N" + std::to_string(k));
    wire->namedWire = pick(2) == 0 ? 1 : 0;
  }
}

struct Line {
  Point from, to;
  std::string net;
  uint8_t named;
  friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> LinesOf(TCSchematicManager& page) {
  std::vector<Line> out;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    TCSchematicObject& w = page.GetObjectAt(i);
    if (w.IsWire()) out.push_back({w.lineStart, w.lineEnd, w.GetLabelText(3), w.namedWire});
  }
  return out;
}

// The single-wire pass run on every straight wire that is still there, in
// list order, as the page-wide passes were first written. Wires are known
// by their serial numbers: a pass deletes wires, and a wire made later may
// take a deleted one's address.
void EachStraightWire(TCSchematicManager& page, void (*step)(TCSchematicManager&, int32_t)) {
  std::vector<uint64_t> straight;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& w = page.GetObjectAt(i);
    if (w.IsWire() && (w.lineDirection == 5 || w.lineDirection == 6)) straight.push_back(w.Serial());
  }
  for (const uint64_t wire : straight) {
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      if (page.GetObjectAt(i).Serial() != wire) continue;
      step(page, int32_t(i));
      break;
    }
  }
}

// Grid snapping on while it lives (the pages' wires were drawn where
// asked; the passes' cuts are snapped).
class ScopedSnapping {
 public:
  ScopedSnapping() {
    vel::GraphicSettings snapped = saved_;
    snapped.draw.placeOnGrid = 1;
    vel::SetGraphicSettings(snapped);
  }
  ~ScopedSnapping() { vel::SetGraphicSettings(saved_); }
  ScopedSnapping(const ScopedSnapping&) = delete;
  ScopedSnapping& operator=(const ScopedSnapping&) = delete;

 private:
  const vel::GraphicSettings saved_ = vel::GetGraphicSettings();
};

// Of every wire, its net name label as drawn: shown or not, its text and
// where its picture lies.
struct DrawnNetLabel {
  uint8_t visible;
  std::string text;
  vel::Rect screenRect;
  friend bool operator==(const DrawnNetLabel&, const DrawnNetLabel&) = default;
};

std::vector<DrawnNetLabel> DrawnNetLabelsOf(TCSchematicManager& page) {
  std::vector<DrawnNetLabel> out;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    TCSchematicObject& w = page.GetObjectAt(i);
    if (!w.IsWire()) continue;
    const TCGraphicBitMapVectorObject& drawn = w.labelObjects.at(vel::kWireNetLabel);
    out.push_back({w.record.LabelAt(vel::kWireNetLabel).visible, drawn.text, drawn.screenRect});
  }
  return out;
}

// Where the wire in progress stands in the list, -1 without one.
int32_t WireInProgressPlace(TCSchematicManager& page) {
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (&page.GetObjectAt(i) == page.GetWireInProgress()) return int32_t(i);
  }
  return -1;
}

// The single-wire passes, then the page-wide ones (on `fast`, while
// `amongThreads` cut into pieces among up to four threads, a piece for
// every `share` objects),
// leave the same wires, names, shown labels, dots and wire in progress.
void ExpectPassesAgree(TCSchematicManager& plain, TCSchematicManager& fast, bool amongThreads,
                       size_t share) {
  std::optional<vel::ScopedSplitShare> cut;
  auto pageWide = [&](auto&& pass) {
    if (amongThreads) cut.emplace(share, 4);
    pass();
    cut.reset();
  };
  EachStraightWire(plain, [](TCSchematicManager& page, int32_t i) { page.JoinWiresAt(i); });
  pageWide([&] { fast.JoinAllWires(); });
  EXPECT_EQ(LinesOf(fast), LinesOf(plain)) << "after joining";

  EachStraightWire(plain, [](TCSchematicManager& page, int32_t i) { page.SplitWiresAt(i); });
  plain.MarkWireEnds();
  // Format versions other than those a new record sets, as opening a file
  // can leave them: every record the split makes sets them back (a race
  // among threads that a thread checker sees).
  SetLoadFormatVersion("2");
  SetStoreFormatVersion("1");
  pageWide([&] { fast.SplitAllWires(); });
  EXPECT_EQ(LinesOf(fast), LinesOf(plain)) << "after splitting";
  EXPECT_EQ(DrawnNetLabelsOf(fast), DrawnNetLabelsOf(plain)) << "after splitting";
  EXPECT_EQ(WireInProgressPlace(fast), WireInProgressPlace(plain)) << "after splitting";
  for (size_t i = 0; i < fast.GetObjectCount(); ++i) {
    for (size_t end = 0; end < 2; ++end) {
      EXPECT_EQ(fast.GetObjectAt(i).record.LabelAt(end).visible,
                plain.GetObjectAt(i).record.LabelAt(end).visible)
          << "dot of wire " << i << " end " << end;
    }
  }
}

TEST_F(WireConnectivityTest, PageWidePassesGiveWhatTheSingleWirePassesGiveWireByWire) {
  // The page-wide passes work on a large page in pieces among a few
  // threads: they also run here with the page cut into four pieces (a
  // share of seven objects allows four), so that wires that meet lie in
  // different pieces, on one patch of wires and on several (whose wires the
  // split pass makes on several threads), the last with the cut ends
  // snapped to the grid of wires off it, which moves them.
  struct Variant {
    const char* name;
    bool amongThreads;
    Islands islands;
    bool snapping;
  };
  const Variant variants[] = {
      {"one patch", false, {}, false},
      {"one patch among threads", true, {}, false},
      {"patches among threads", true, {5, 480, false}, false},
      {"patches off the grid, snapped", false, {5, 480, true}, true},
      {"patches off the grid, snapped, among threads", true, {5, 480, true}, true},
  };
  for (const Variant& variant : variants) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(variant.name) + ", seed " + std::to_string(seed));
      const int wireCount = (30 + int(seed) * 8) * variant.islands.count;
      TCSchematicManager plain;
      plain.SetZoom(1.0f);
      TCSchematicManager fast;
      fast.SetZoom(1.0f);
      GenerateStraightWires(plain, seed, wireCount, variant.islands);
      GenerateStraightWires(fast, seed, wireCount, variant.islands);
      std::optional<ScopedSnapping> snapping;
      if (variant.snapping) snapping.emplace();
      ExpectPassesAgree(plain, fast, variant.amongThreads, 7);
    }
  }
}

// A wire off the grid is cut where a wire ends on it, and its pieces,
// snapped, move onto the grid line, where a third wire ends that met
// neither wire before: the pass run among threads still cuts the moved
// piece there, as the single-wire passes run in turn do.
TEST_F(WireConnectivityTest, AWireEndingOnlyOnASnappedPieceCutsItAmongThreadsToo) {
  TCSchematicManager plain;
  TCSchematicManager fast;
  for (TCSchematicManager* page : {&plain, &fast}) {
    page->SetZoom(1.0f);
    ASSERT_NE(page->AddWire(nullptr, 0, 14, 128, 14), nullptr);
    ASSERT_NE(page->AddWire(nullptr, 64, 14, 64, 100), nullptr);
    ASSERT_NE(page->AddWire(nullptr, 96, -64, 96, 0), nullptr);
  }
  const ScopedSnapping snapping;
  // Every object a piece of its own.
  ExpectPassesAgree(plain, fast, true, 1);
  size_t endingOnThird = 0;
  for (const Line& line : LinesOf(fast)) endingOnThird += line.from == Point(96, 0) ? 1 : 0;
  EXPECT_EQ(endingOnThird, 1u) << "the moved piece is cut where the third wire ends";
}

// Where two byte forms first part ("same" when they do not), for
// readable failures.
std::string FirstDifference(const vel::testing::Bytes& a, const vel::testing::Bytes& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) {
      return "byte " + std::to_string(i) + ": " + std::to_string(int(a[i])) + " vs " +
             std::to_string(int(b[i]));
    }
  }
  if (a.size() != b.size()) {
    return "sizes " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  }
  return "same";
}

// A wire as AddWire makes it is the wire its own saved bytes make again:
// stored with its page and loaded into a fresh page it keeps its record
// and its labels, the fresh page saves the same bytes, and its labels and
// end pins built again from the loaded record lie where the made ones do.
TEST_F(WireConnectivityTest, AWireAsMadeIsTheWireItsSavedBytesMakeAgain) {
  struct Case {
    Point from;
    Point to;
    const char* shape;
  };
  const std::vector<Case> cases = {
      {{16, 40}, {176, 40}, "horizontal"},
      {{176, 40}, {16, 40}, "horizontal, drawn right to left"},
      {{48, 16}, {48, 144}, "vertical"},
      {{16, 16}, {112, 80}, "slanted"},
      {{112, 16}, {16, 80}, "slanted the other way"},
      // The mouse drops a segment of no length; AddWire keeps it.
      {{64, 64}, {64, 64}, "of no length"},
  };
  // The wire entry as the program defines it.
  const vel::testing::ScopedBuiltinFixture builtins;
  vel::RecordingDrawContext screen;
  for (const float zoom : {1.0f, 2.0f}) {
    for (vel::DrawContext* context : {static_cast<vel::DrawContext*>(nullptr),
                                      static_cast<vel::DrawContext*>(&screen)}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + ", zoom " + std::to_string(zoom) +
                     (context != nullptr ? ", on a screen" : ", without a screen"));
        page_.DeleteAllObjects();
        page_.SetZoom(zoom);
        TCSchematicObject* made = page_.AddWire(context, c.from.x, c.from.y, c.to.x, c.to.y);
        ASSERT_NE(made, nullptr);
        const vel::testing::Bytes saved = vel::testing::Store(page_);
        TCSchematicManager fresh;
        vel::testing::Load(fresh, saved);
        ASSERT_EQ(fresh.GetObjectCount(), 1u);
        TCSchematicObject& loaded = fresh.GetObjectAt(0);
        EXPECT_EQ(FirstDifference(vel::testing::Store(loaded.record),
                                  vel::testing::Store(made->record)),
                  "same");
        EXPECT_EQ(made->record.LabelCount(), TCSchematicObjectData::kInitialLabelCount);
        EXPECT_EQ(made->GetLabelText(vel::kWireValueLabel), "V?");
        ASSERT_EQ(loaded.labelObjects.size(), made->labelObjects.size());
        for (size_t i = 0; i < made->labelObjects.size(); ++i) {
          EXPECT_EQ(loaded.labelObjects[i], made->labelObjects[i]) << "label " << i;
        }
        EXPECT_EQ(FirstDifference(vel::testing::Store(fresh), saved), "same")
            << "the fresh page saves the same bytes";

        // Built again from the loaded record, where a page's first drawing
        // puts its labels.
        ASSERT_TRUE(loaded.Rescale());
        loaded.PlaceLabelObjects();
        ASSERT_EQ(loaded.labelObjects.size(), made->labelObjects.size());
        for (size_t i = 0; i < made->labelObjects.size(); ++i) {
          const TCGraphicBitMapVectorObject& again = loaded.labelObjects[i];
          const TCGraphicBitMapVectorObject& label = made->labelObjects[i];
          EXPECT_EQ(again.text, label.text) << "label " << i;
          EXPECT_EQ(again.hitTestable, label.hitTestable) << "label " << i;
          EXPECT_EQ(again.screenRect, label.screenRect) << "label " << i;
        }
        ASSERT_EQ(loaded.pinObjects.size(), 2u);
        ASSERT_EQ(made->pinObjects.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
          EXPECT_EQ(loaded.pinObjects[i].screenRect, made->pinObjects[i].screenRect) << "pin " << i;
          EXPECT_EQ(vel::WireEndRect(loaded, i), vel::WireEndRect(*made, i)) << "end " << i;
        }
      }
    }
  }
}

}  // namespace
