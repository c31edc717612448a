#include "platform/qt/dialog_screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace vel {

namespace {

// A scroll area that asks for its page's whole size: the stock one asks
// for no more than a small fixed box, which would squeeze every page.
class PageScrollArea final : public QScrollArea {
 public:
  QSize sizeHint() const override {
    const QWidget* page = widget();
    if (page == nullptr) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    QSize hint = page->sizeHint().expandedTo(page->minimumSizeHint()) + QSize(frame, frame);
    // A page that will scroll keeps room beside it for the bar, so that it
    // need not scroll sideways as well.
    if (hint.height() > DialogSizeLimit(this).height()) hint.rwidth() += verticalScrollBar()->sizeHint().width();
    return hint;
  }
};

}  // namespace

QSize DialogSizeLimit(const QWidget* widget) {
  const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  QSize room = kSmallestScreen;
  if (screen != nullptr) room = room.boundedTo(screen->availableGeometry().size());
  return (room - kWindowFrameAllowance).expandedTo(QSize(1, 1));
}

QSize PageSizeLimit() {
  // The tab bar, the OK and Cancel row and the margins around them.
  constexpr QSize kSheetChrome{48, 120};
  return (DialogSizeLimit(nullptr) - kSheetChrome).expandedTo(QSize(1, 1));
}

std::unique_ptr<QWidget> ScrollingPage(std::unique_ptr<QWidget> page) {
  if (dynamic_cast<QScrollArea*>(page.get()) != nullptr) return page;
  auto scroll = std::make_unique<PageScrollArea>();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area owns the page from here on.
  scroll->setWidget(page.release());
  return scroll;
}

void FitDialogToScreen(QWidget& window) {
  window.ensurePolished();
  if (QLayout* layout = window.layout()) layout->activate();
  const QSize wanted = window.sizeHint().expandedTo(window.minimumSizeHint());
  window.resize(wanted.boundedTo(DialogSizeLimit(&window)));
}

}  // namespace vel
