// A main window and nothing else, quitting once it has been painted: the
// floor under the program's own start.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace {

class QuitAfterPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      // As the program does: the line once the window is on screen.
      QTimer::singleShot(0, [] {
        std::fputs("first page drawn\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(800, 600);
  QuitAfterPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
