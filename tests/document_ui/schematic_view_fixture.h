#pragma once
// Schematic views in a real MDI area on the offscreen platform: a new
// schematic made by the Qt template, the built-in test entries, a scripted
// UI, and helpers that drive a view with QTest's mouse and key events.

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

#include "document/ui/qt_schematic_template.h"
#include "document/ui/qt_schematic_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {

class SchematicViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area.resize(1300, 700);
    area.show();
    doc = schematicTemplate.OpenNewDocument();
    ASSERT_NE(doc, nullptr);
    a = ViewOf(doc->GetFirstView());
    ASSERT_NE(a, nullptr);
    Arrange(a, {0, 0});
    Settle();
  }

  static QtSchematicView* ViewOf(TCVelmoranthViewPort* view) {
    return dynamic_cast<QtSchematicView*>(view);
  }
  // Frames side by side, 600 x 500 each.
  static void Arrange(QtSchematicView* view, QPoint at) {
    view->GetFrame()->setGeometry(at.x(), at.y(), 600, 500);
  }
  // Posted events run and closed frames are gone.
  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // A second view of the first view's page, beside it.
  QtSchematicView* SecondView() {
    QtSchematicView* view = ViewOf(doc->OpenPageInNewView(a));
    EXPECT_NE(view, nullptr);
    if (view != nullptr) Arrange(view, {650, 0});
    Settle();
    return view;
  }

  static void Move(QtSchematicView* view, QPoint at) { QTest::mouseMove(view->viewport(), at); }
  static void Click(QtSchematicView* view, QPoint at, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, at);
  }
  static void Key(QtSchematicView* view, Qt::Key key, Qt::KeyboardModifiers keys = {}) {
    QTest::keyClick(view, key, keys);
  }
  // The placement command at `at`: the part floats there, a click drops
  // it, Esc ends the placing.
  static void Place(QtSchematicView* view, int32_t command, QPoint at) {
    Move(view, at);
    view->OnCommand(command);
    Click(view, at);
    Key(view, Qt::Key_Escape);
  }
  // A double click as the window system delivers one: press, release,
  // double click, release. (QTest's widget double click is the double-click
  // event alone: without the press before it, which ends the segment, the
  // wire in progress is dropped as the cancel drops it.)
  static void DoubleClick(QtSchematicView* view, QPoint at) {
    QWidget* target = view->viewport();
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
      QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
  }
  // A wire from `from` to `to`: W, a click to start, a double click to end.
  static void Wire(QtSchematicView* view, QPoint from, QPoint to) {
    Key(view, Qt::Key_W);
    Click(view, from);
    Move(view, to);
    DoubleClick(view, to);
    Key(view, Qt::Key_Escape);
  }

  // A wire through client points: W, a click at each, Esc. It ends by itself
  // on the pin or wire its last point lands on.
  static void WireThrough(QtSchematicView* view, const std::vector<QPoint>& points) {
    Key(view, Qt::Key_W);
    for (const QPoint& point : points) Click(view, point);
    Key(view, Qt::Key_Escape);
  }
  // The client point at the middle of pin `pin` of object `index` in `view`.
  static QPoint PinPoint(QtSchematicView* view, size_t index, size_t pin) {
    const Point middle = RectCentre(view->GetManager()->GetObjectAt(index).GetPinRect(pin));
    const Point scroll = view->GetScrollPosition();
    return {middle.x - scroll.x, middle.y - scroll.y};
  }
  // The client point at the middle of object `index` in `view`.
  static QPoint CentreOf(QtSchematicView* view, size_t index) {
    const Rect r = view->GetManager()->GetObjectAt(index).GetRectWithParts();
    const Point scroll = view->GetScrollPosition();
    return {(r.left + r.right) / 2 - scroll.x, (r.top + r.bottom) / 2 - scroll.y};
  }
  static size_t Count(QtSchematicView* view) { return view->GetManager()->GetObjectCount(); }
  static bool TitleMarked(QtSchematicView* view) {
    return view->GetFrame()->windowTitle().contains('*');
  }

  ScopedProgramDefaultSetup programDefaults;
  ScopedBuiltinFixture builtins;
  ScriptedUiServices ui;
  ScriptedFileSteps fileSteps;
  QMdiArea area;
  QtSchematicTemplate schematicTemplate{&area};
  TCVelmoranthDoc* doc = nullptr;
  QtSchematicView* a = nullptr;
};

}  // namespace vel::testing
