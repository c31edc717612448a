#include "tests/design_tools/filter_templates/filter_template_drawing.h"

#include "design_tools/records/glorvanic_filter.h"
#include "foundation/database_id_info.h"
#include "schematic/schematic_clipboard.h"
#include "tests/design_tools/filter_templates/template_page.h"

namespace vel::testing {

namespace {

// The signal runs along y = 0 from left to right; supplies sit on rails
// above and below it. Every junction is a wire end, so no wire end lies on
// the middle of another wire.
constexpr int32_t kSignal = 0;
constexpr int32_t kPositiveRail = -256;
constexpr int32_t kNegativeRail = 480;
constexpr int32_t kPartLength = 128;
constexpr int32_t kStartX = 512;

std::string Name(char letter, int number) { return std::string(1, letter) + std::to_string(number); }

std::string PlaceholderOf(char letter) {
  switch (letter) {
    case 'R': return "1k";
    case 'C': return "1n";
    default: return "1u";
  }
}

int EntryOf(char letter) {
  switch (letter) {
    case 'R': return kTemplateResistorEntry;
    case 'C': return kTemplateCapacitorEntry;
    default: return kTemplateInductorEntry;
  }
}

class OpAmpTemplate {
 public:
  OpAmpTemplate(TemplatePage& page, bool highPass, bool equalRC) : page_(page), highPass_(highPass), equalRC_(equalRC) {}

  // A section from input x; answers where the next one starts.
  int32_t Pair(int32_t x0, int k) {
    const char series = highPass_ ? 'C' : 'R';
    const char other = highPass_ ? 'R' : 'C';
    // The series parts and the feedback and ground parts of the pair.
    const std::string a = Name(series, equalRC_ ? (highPass_ ? 2 * k + 1 : 4 * k + 1) : 2 * k + 1);
    const std::string b = Name(series, equalRC_ ? (highPass_ ? 2 * k + 2 : 4 * k + 2) : 2 * k + 2);
    const std::string feedback = Name(other, equalRC_ ? (highPass_ ? 4 * k + 1 : 2 * k + 1) : 2 * k + 1);
    const std::string ground = Name(other, equalRC_ ? (highPass_ ? 4 * k + 2 : 2 * k + 2) : 2 * k + 2);
    Part(a, 0, {x0, kSignal}, 0);
    const Point junction{x0 + 160, kSignal};
    page_.Wire({page_.End(a, 1), junction});
    Part(b, 0, {x0 + 192, kSignal}, 0);
    page_.Wire({junction, page_.End(b, 0)});
    const Point plus{x0 + 352, kSignal};
    page_.Wire({page_.End(b, 1), plus});
    Part(ground, 0, {plus.x, kSignal + 32}, 1);
    page_.Wire({plus, page_.End(ground, 0)});
    page_.Ground(page_.End(ground, 1));
    page_.Wire({plus, {x0 + 384, kSignal}});
    return Amplifier(x0 + 384, k, junction, feedback);
  }

  // The odd order's last section: a series part, a part to ground, a
  // follower.
  int32_t Single(int32_t x0, int n) {
    const int half = n / 2;
    const std::string a = highPass_ ? Name('C', equalRC_ ? 2 * half + 1 : n) : Name('R', equalRC_ ? 4 * half + 1 : n);
    const std::string ground =
        highPass_ ? Name('R', equalRC_ ? 4 * half + 1 : n) : Name('C', equalRC_ ? 2 * half + 1 : n);
    Part(a, 0, {x0, kSignal}, 0);
    const Point plus{x0 + 160, kSignal};
    page_.Wire({page_.End(a, 1), plus});
    Part(ground, 0, {plus.x, kSignal + 32}, 1);
    page_.Wire({plus, page_.End(ground, 0)});
    page_.Ground(page_.End(ground, 1));
    page_.Wire({plus, {x0 + 192, kSignal}});
    return Follower(x0 + 192, half);
  }

  void Supplies(int32_t x) {
    page_.Place(kTemplateDcSourceEntry, "V1", 0, {x, kPositiveRail}, "DC 15");
    page_.Ground(page_.End("V1", 1));
    page_.Place(kTemplateDcSourceEntry, "V2", 0, {x + 64, kNegativeRail}, "DC -15");
    page_.Ground(page_.End("V2", 1));
    positiveRail_ = {x, kPositiveRail};
    negativeRail_ = {x + 64, kNegativeRail};
  }

 private:
  void Part(const std::string& name, size_t pin, Point at, int turns) {
    page_.Place(EntryOf(name[0]), name, pin, at, PlaceholderOf(name[0]), turns);
  }

  // The op-amp with + at (x, signal), its supplies, and its output wire.
  TCSchematicObject& OpAmp(int32_t x, int k) {
    const std::string name = TemplateOpAmpName(k);
    TCSchematicObject& amp = page_.Place(kTemplateOpAmpEntry, name, 0, {x, kSignal}, "");
    // The general-purpose model of the Default library, whatever model the
    // entry itself names; no folder, so that the library is found by its
    // file name wherever the user's data folder lies.
    amp.record.model.identity.name = "OPAMP_GP_XN";
    amp.record.model.identity.fileName = "Velmoranth.lib";
    amp.record.model.identity.folder.clear();
    amp.record.model.identity.kind = TCDataBaseIdInfo::kSubcircuit;
    amp.record.model.identity.modelType = "X";
    amp.record.model.identity.keyword = "SUBCKT";
    amp.record.LabelAt(1).text = "OPAMP_GP_XN";
    amp.record.LabelAt(2).text = "OPAMP_GP_XN";
    const Point vcc = page_.End(name, 2);
    const Point vee = page_.End(name, 3);
    page_.Wire({vcc, {vcc.x, kPositiveRail}});
    page_.Wire({positiveRail_, {vcc.x, kPositiveRail}});
    positiveRail_ = {vcc.x, kPositiveRail};
    page_.Wire({vee, {vee.x, kNegativeRail}});
    page_.Wire({negativeRail_, {vee.x, kNegativeRail}});
    negativeRail_ = {vee.x, kNegativeRail};
    return amp;
  }

  // The op-amp of section k with its output wired through two nodes: the
  // first takes the wire from -, the second the feedback part.
  struct AmplifierEnds {
    Point minus, node1, node2;
  };
  AmplifierEnds PlaceAmplifier(int32_t x, int k) {
    OpAmp(x, k);
    const std::string name = TemplateOpAmpName(k);
    const Point out = page_.End(name, 4);
    const Point node1{out.x + 32, out.y};
    const Point node2{node1.x + 32, node1.y};
    page_.Wire({out, node1, node2});
    return {page_.End(name, 1), node1, node2};
  }
  void MinusToOutput(const AmplifierEnds& ends) {
    const Point minus = ends.minus;
    page_.Wire({minus, {minus.x, minus.y + 96}, {ends.node1.x, minus.y + 96}, ends.node1});
  }

  int32_t Amplifier(int32_t x, int k, Point junction, const std::string& feedback) {
    const AmplifierEnds ends = PlaceAmplifier(x, k);
    // The feedback part from the junction up, over to the output.
    Part(feedback, 1, {junction.x, junction.y - 32}, 1);
    page_.Wire({junction, page_.End(feedback, 1)});
    page_.Wire({page_.End(feedback, 0), {junction.x, -192}, {ends.node2.x, -192}, ends.node2});
    if (!equalRC_) {
      MinusToOutput(ends);
      return Next(ends.node2);
    }
    // Gain resistors: R(4k+3) from - to ground, R(4k+4) from the output to -.
    const std::string toGround = Name('R', 4 * k + 3);
    const std::string toOutput = Name('R', 4 * k + 4);
    const Point m{ends.minus.x, ends.minus.y + 96};
    page_.Wire({ends.minus, m});
    Part(toGround, 0, {m.x, m.y + 32}, 1);
    page_.Wire({m, page_.End(toGround, 0)});
    page_.Ground(page_.End(toGround, 1));
    Part(toOutput, 0, {m.x + 128, m.y}, 0);
    page_.Wire({m, page_.End(toOutput, 0)});
    page_.Wire({page_.End(toOutput, 1), {ends.node1.x, m.y}, ends.node1});
    return Next(ends.node2);
  }

  int32_t Follower(int32_t x, int k) {
    const AmplifierEnds ends = PlaceAmplifier(x, k);
    MinusToOutput(ends);
    return Next(ends.node2);
  }

  // From an output node back to the signal line for the next section.
  int32_t Next(Point node) {
    const Point up{node.x + 32, node.y};
    page_.Wire({node, up, {up.x, kSignal}, {up.x + 32, kSignal}});
    lastOutput_ = node;
    return up.x + 32;
  }

 public:
  Point lastOutput_;

 private:
  TemplatePage& page_;
  bool highPass_;
  bool equalRC_;
  Point positiveRail_;
  Point negativeRail_;
};

void DrawOpAmpTemplate(TemplatePage& page, bool highPass, bool equalRC, int order) {
  OpAmpTemplate drawing(page, highPass, equalRC);
  drawing.Supplies(kStartX - 320);
  const Point in{kStartX, kSignal};
  page.Wire({{in.x - 64, kSignal}, in});
  page.Text("In", {in.x - 96, kSignal - 48});
  int32_t x = in.x;
  for (int k = 0; k < order / 2; ++k) x = drawing.Pair(x, k);
  if (order % 2 == 1) x = drawing.Single(x, order);
  page.Text("Out", {drawing.lastOutput_.x, drawing.lastOutput_.y - 48});
}

// RSOURCE in series from "In", then the ladder's parts alternately shunt
// and series, RLOAD to ground at "Out". The letters follow the method; the
// first part stands to ground in the low-pass "C" ladder, and high-pass
// keeps the letters and inverts g, so its ladder is the dual.
void DrawLadderTemplate(TemplatePage& page, bool capacitorFirst, bool firstToGround, int order) {
  const Point in{kStartX, kSignal};
  page.Wire({{in.x - 64, kSignal}, in});
  page.Text("In", {in.x - 96, kSignal - 48});
  page.Place(kTemplateResistorEntry, "RSOURCE", 0, in, "50");
  Point node{in.x + 160, kSignal};
  page.Wire({page.End("RSOURCE", 1), node});
  const auto shunt = [&](const std::string& name, const std::string& value) {
    page.Place(EntryOf(name[0]), name, 0, {node.x, kSignal + 32}, value, 1);
    page.Wire({node, page.End(name, 0)});
    page.Ground(page.End(name, 1));
  };
  for (int i = 1; i <= order; ++i) {
    const bool capacitor = (i % 2 == 1) == capacitorFirst;
    const std::string name = Name(capacitor ? 'C' : 'L', (i + 1) / 2);
    const bool isShunt = (i % 2 == 1) == firstToGround;
    if (isShunt) {
      shunt(name, PlaceholderOf(name[0]));
      const Point next{node.x + 64, kSignal};
      page.Wire({node, next});
      node = next;
    } else {
      page.Place(EntryOf(name[0]), name, 0, {node.x + 32, kSignal}, PlaceholderOf(name[0]));
      page.Wire({node, page.End(name, 0)});
      const Point next{node.x + 192, kSignal};
      page.Wire({page.End(name, 1), next});
      node = next;
    }
  }
  shunt("RLOAD", "50");
  page.Text("Out", {node.x + 16, kSignal - 48});
}

}  // namespace

std::string TemplateOpAmpName(int k) { return "X" + std::to_string(k + 1); }

int TemplateOpAmpCount(int order) { return order / 2 + order % 2; }

void DrawFilterTemplate(TCSchematicManager& manager, int method, int type, int order) {
  TemplatePage page(manager);
  const bool highPass = type == TCGlorvanicFilter::kHighPass;
  switch (method) {
    case TCGlorvanicFilter::kTwoPoleOpAmp:
    case TCGlorvanicFilter::kEqualRCOpAmp:
      DrawOpAmpTemplate(page, highPass, method == TCGlorvanicFilter::kEqualRCOpAmp, order);
      break;
    default: {
      const bool capacitorFirst = method == TCGlorvanicFilter::kLadderCLC;
      DrawLadderTemplate(page, capacitorFirst, capacitorFirst != highPass, order);
      break;
    }
  }
  page.Finish();
}

std::vector<std::string> WriteFilterTemplates(const std::string& folder) {
  std::vector<std::string> names;
  for (int method = 0; method <= 3; ++method) {
    for (const int type : {TCGlorvanicFilter::kLowPass, TCGlorvanicFilter::kHighPass}) {
      for (int order = 1; order <= kTemplateMaxOrder; ++order) {
        TCGlorvanicFilter filter;
        filter.Method = method;
        filter.Type = type;
        filter.Order = order;
        const std::string name = filter.MakeTemplateFileName();
        TCVelmoranthClipboard clipboard;
        clipboard.GetPage()->SetZoom(1.0f);
        DrawFilterTemplate(*clipboard.GetPage(), method, type, order);
        if (!clipboard.SaveToFile(folder + "/" + name)) return names;
        names.push_back(name);
      }
    }
  }
  return names;
}

}  // namespace vel::testing
