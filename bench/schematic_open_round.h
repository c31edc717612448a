#pragma once
// One open of a schematic file as the program opens it, timed: the file
// read into a new document by the program's own reader, then its first
// page drawn as the program's view draws it (a QPainter on a view-sized
// image). The open benchmark runs it round after round in one process; the
// start-up benchmark runs it once per process, whose memory is all new as
// the program's is when it opens a file as it starts.

#include <memory>
#include <string>

#include "document/headless_view.h"
#include "platform/qt/qt_draw_context.h"
#include "tests/schematic/builtin_fixture.h"

class TCVelmoranthDoc;

namespace vel::bench {

// What an open needs around it: a Qt application for text, the screen
// measured by Qt, the page classes and the start-up table's drawings.
struct FileEnvironment {
  FileEnvironment();
  ~FileEnvironment();
  FileEnvironment(const FileEnvironment&) = delete;
  FileEnvironment& operator=(const FileEnvironment&) = delete;

  std::unique_ptr<QtDrawContext> screen;
  DrawContext* previous;
  testing::ScopedBuiltinFixture builtins{testing::BuiltinDrawings::Started};
  HeadlessSchematicTemplate schematicTemplate;
};

struct OpenTimes {
  double readSeconds = 0;       // the file read and its pages rebuilt
  double firstPageSeconds = 0;  // the first page drawn
  size_t objects = 0;           // on all pages
};

// The document opened from `path`, for the caller to release through the
// environment's template; throws what the reader throws.
TCVelmoranthDoc* OpenSchematicTimed(FileEnvironment& env, const std::string& path, OpenTimes& times);

}  // namespace vel::bench
