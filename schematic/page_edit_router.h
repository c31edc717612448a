#pragma once
// The caller's side of page editing: every window showing one page has its
// own page manager holding a copy of the page. The router takes each mouse
// event and the place, wire and cancel commands from the window where they
// arose, converts the point for every manager, calls the handler of the
// current mode on each and gives every window the mode the last call
// answered. The schematic view, the waveform window and the symbol editor
// all edit through it; what lies beyond the page (designators, property
// editing, pasting from the clipboard, graphs fed by probes) comes in
// through the hooks, which the document fills.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"

class TCSchematicManager;
class TCSchematicObjectData;
class TCTestPointData;

namespace vel {

struct PageEditHooks {
  // After a place command inserted object `index` on `page`: its designator
  // (label 3). Without a hook the object keeps the label it was built with.
  std::function<void(TCSchematicManager& page, int32_t index)> writeDesignator;
  // After a placing drop left a fresh copy floating as object `index` of
  // `page`: the copy's designator. Without a hook the copy keeps the
  // dropped object's labels.
  std::function<void(TCSchematicManager& page, int32_t index)> designateDroppedCopy;
  // A double click outside wire drawing on object `index` (-1: the page).
  std::function<void(TCSchematicManager& page, int32_t index)> editProperties;
  // After a pasting drop: the clipboard pasted again at window point (x, y)
  // of `page` for the next drop; false when nothing could be pasted.
  std::function<bool(TCSchematicManager& page, int32_t x, int32_t y)> pasteAgain;
  // A probe taken on a page (a probing press, or a dropped probe marker),
  // for the waveform side; once per event however many windows show the
  // page, the last manager's probe.
  std::function<void(const TCTestPointData& probe)> handOverProbe;
};

class PageEditRouter {
 public:
  explicit PageEditRouter(PageEditHooks hooks = {}) : hooks_(std::move(hooks)) {}

  // A manager showing the page; its view (if any) receives the mode and
  // cursor. Managers are not owned.
  void AddManager(TCSchematicManager* page);
  // A window closing: its manager gets no more events or commands. Managers
  // other than `page` keep their order (source indexes above it shift down).
  void RemoveManager(TCSchematicManager* page);
  size_t GetManagerCount() const { return pages_.size(); }

  int32_t GetMode() const { return mode_; }
  // A mode restored with the document (mode 9 included).
  void SetMode(int32_t mode);

  // Events at window point (x, y) of manager `source`.
  void ButtonDown(size_t source, uint32_t flags, int32_t x, int32_t y);
  void ButtonUp(size_t source, uint32_t flags, int32_t x, int32_t y);
  void MouseMove(size_t source, uint32_t flags, int32_t x, int32_t y);
  void DoubleClick(size_t source, uint32_t flags, int32_t x, int32_t y);

  // The last mouse position, for a router made for one command.
  void SetLastPoint(size_t source, int32_t x, int32_t y) {
    lastSource_ = source;
    lastPoint_ = {x, y};
  }

  void Cancel();
  // The wire command; the mode is what manager `source` answered (the
  // window that gave the command), whatever the others answered.
  void WireCommand() { WireCommand(lastSource_); }
  void WireCommand(size_t source);
  // Built-in entry `builtinIndex` (0: `record`, a library entry) placed at
  // the last mouse position; true when an object was inserted. When a
  // later manager cannot insert it, the earlier ones drop theirs too, so
  // every copy of the page stays equal.
  bool Place(int builtinIndex, int32_t subKind, const TCSchematicObjectData* record);
  // The same served by the place handler of the router's own mode (0 to
  // 7), with no Esc first: 4 when placed, else the mode the handlers
  // answered (0 only from idle), with the object taken back from the
  // managers already done. Other modes place nothing.
  bool PlaceInCurrentMode(int builtinIndex, int32_t subKind, const TCSchematicObjectData* record);
  // The text object (built-in entry 15) with `text`; nothing for a text
  // that is empty after its leading blanks.
  bool PlaceText(const std::string& text);

  // The page fan-out, the one place where the page's copies are visited:
  // `visit(index, page, at)` on every manager in window order, `at` being
  // `point` of manager `source` converted into that manager's window (the
  // source's own copy included, converted like the others). Stops after
  // the first visit that answers false; true when every visit answered
  // true.
  template <class Visit>
  bool ForEachCopy(size_t source, Point point, Visit&& visit) {
    if (source >= pages_.size()) return false;
    for (size_t i = 0; i < pages_.size(); ++i) {
      if (!visit(i, *pages_[i], Convert(source, i, point))) return false;
    }
    return true;
  }

 private:
  enum class Event { kDown, kUp, kMove };
  // `point` of manager `source` in manager `target`'s window.
  Point Convert(size_t source, size_t target, Point point) const;
  int32_t Handle(TCSchematicManager& page, Event event, int32_t mode, uint32_t flags, Point p);
  void Dispatch(Event event, size_t source, uint32_t flags, int32_t x, int32_t y);
  void SetModeOnAll(int32_t mode);
  void SetCursorOnAll(bool wire);
  void HandOverProbes(bool clearAfter, bool allowed);
  // A mouse event's handler failed on copy `failed`: the copies are made
  // equal again (see the definition for which copy they take).
  void MendCopiesAfterFault(size_t failed);
  // The place handler of `mode` on every manager in turn; the mode pass
  // with what they answered.
  bool PlaceOnEveryPage(int32_t mode, int builtinIndex, int32_t subKind,
                        const TCSchematicObjectData* record);

  PageEditHooks hooks_;
  std::vector<TCSchematicManager*> pages_;
  int32_t mode_ = 0;
  size_t lastSource_ = 0;
  Point lastPoint_;
};

}  // namespace vel
