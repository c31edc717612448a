// Filed rectangles that follow edits of a list answer as filing every
// rectangle anew after each edit does. Oracle: a plain model that keeps,
// per place, the rectangles filed for it since the last edit followed (a
// new filing keeps only the last one) and asks every place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "schematic/filed_rects.h"

namespace {

using vel::Rect;

struct PlainPlace {
  Rect rect;                // the last rectangle filed
  std::vector<Rect> filed;  // every rectangle filed since the last edit followed
  bool always = false;
};

class PlainFiledRects {
 public:
  void FileAll(const std::vector<Rect>& rects, const std::vector<uint8_t>& always) {
    places_.clear();
    for (size_t i = 0; i < rects.size(); ++i) places_.push_back(Filed(rects[i], always[i] != 0));
  }
  // `fresh[i]` for a place the edit added or changed.
  void Follow(const std::vector<int32_t>& placeBefore, const std::vector<PlainPlace>& fresh) {
    std::vector<PlainPlace> next;
    for (size_t i = 0; i < placeBefore.size(); ++i) {
      const PlainPlace& from = placeBefore[i] >= 0 ? places_[size_t(placeBefore[i])] : fresh[i];
      next.push_back(Filed(from.rect, from.always));
    }
    places_ = std::move(next);
  }
  void Refile(size_t place, const Rect& rect) {
    places_[place].rect = rect;
    if (!rect.IsRectEmpty()) places_[place].filed.push_back(rect);
  }
  void MakeAlways(size_t place) { places_[place].always = true; }
  std::vector<int32_t> Meeting(const Rect& area) const {
    std::vector<int32_t> met;
    for (size_t i = 0; i < places_.size(); ++i) {
      const bool filedMeets = std::any_of(places_[i].filed.begin(), places_[i].filed.end(),
                                          [&](const Rect& r) { return vel::RectsShareAPixel(r, area); });
      if (places_[i].always || (!area.IsRectEmpty() && filedMeets)) met.push_back(int32_t(i));
    }
    return met;
  }
  const std::vector<PlainPlace>& Places() const { return places_; }

 private:
  static PlainPlace Filed(const Rect& rect, bool always) {
    PlainPlace place{rect, {}, always};
    if (!rect.IsRectEmpty()) place.filed.push_back(rect);
    return place;
  }
  std::vector<PlainPlace> places_;
};

TEST(FiledRectsTest, FollowingEditsAnswersAsFilingEverythingAnew) {
  // Small lists whose edits soon pass the point where the grid is made
  // again, and a larger one that follows many edits before it is.
  struct Case {
    size_t count;
    int edits;
    int32_t span;
  };
  const Case cases[] = {{40, 400, 600}, {300, 300, 3000}, {2000, 120, 20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::mt19937 random(unsigned(c.count));
    auto pick = [&](int32_t n) { return int32_t(random() % uint32_t(n)); };
    auto someRect = [&] {
      if (pick(12) == 0) return Rect();  // nothing to file
      const int32_t left = pick(c.span) - c.span / 4;
      const int32_t top = pick(c.span) - c.span / 4;
      return Rect(left, top, left + 1 + pick(120), top + 1 + pick(60));
    };
    std::vector<Rect> rects;
    std::vector<uint8_t> always;
    for (size_t i = 0; i < c.count; ++i) {
      rects.push_back(someRect());
      always.push_back(pick(30) == 0 ? 1 : 0);
    }
    vel::FiledRects filed;
    PlainFiledRects plain;
    filed.FileAll(rects, always);
    plain.FileAll(rects, always);
    std::vector<int32_t> met;
    for (int edit = 0; edit < c.edits; ++edit) {
      SCOPED_TRACE(edit);
      const int kind = pick(4);
      const size_t count = plain.Places().size();
      if (kind == 0 && count > 0) {
        // An object rebuilt in place, or always asked from now on.
        const size_t place = size_t(pick(int32_t(count)));
        if (pick(8) == 0) {
          filed.MakeAlways(place);
          plain.MakeAlways(place);
        } else {
          const Rect rect = someRect();
          filed.Refile(place, rect);
          plain.Refile(place, rect);
        }
      } else {
        // Objects taken out, changed and added: the survivors keep their
        // order, the changed and added are put anywhere.
        std::vector<int32_t> placeBefore;
        for (size_t j = 0; j < count; ++j) {
          const int fate = pick(40);
          if (fate == 0) continue;  // taken out
          placeBefore.push_back(fate == 1 ? -1 : int32_t(j));
        }
        for (int added = pick(4); added > 0; --added) {
          placeBefore.insert(placeBefore.begin() + pick(int32_t(placeBefore.size()) + 1), -1);
        }
        std::vector<PlainPlace> fresh(placeBefore.size());
        for (size_t i = 0; i < placeBefore.size(); ++i) {
          if (placeBefore[i] < 0) fresh[i] = {someRect(), {}, pick(20) == 0};
        }
        filed.Follow(placeBefore, [&](size_t i, Rect& rect, bool& isAlways) {
          rect = fresh[i].rect;
          isAlways = fresh[i].always;
        });
        plain.Follow(placeBefore, fresh);
      }
      ASSERT_EQ(filed.Count(), plain.Places().size());
      for (size_t i = 0; i < filed.Count(); ++i) {
        ASSERT_TRUE(filed.RectOf(i) == plain.Places()[i].rect) << "place " << i;
        ASSERT_EQ(filed.IsAlways(i), plain.Places()[i].always) << "place " << i;
      }
      for (int q = 0; q < 20; ++q) {
        const Rect area = q == 0 ? Rect(-c.span, -c.span, 2 * c.span, 2 * c.span) : someRect();
        filed.Meeting(area, met);
        ASSERT_EQ(met, plain.Meeting(area))
            << "area " << area.left << "," << area.top << " " << area.right << "," << area.bottom;
      }
    }
  }
}

}  // namespace
