// `vel_open_once <file>`: the open benchmark's open of a schematic, once, in
// a process of its own, as the program opens a file it is started on: its
// document's memory is all new to the process, where the open benchmark's
// later rounds reuse what the earlier ones had. Prints "open <ms> ms" and
// then "first page drawn", as the program does once its page is on screen.

#include <charconv>
#include <cstdio>
#include <exception>

#include "bench/schematic_open_round.h"
#include "document/velmoranth_doc.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
    return 2;
  }
  try {
    vel::bench::FileEnvironment env;
    vel::bench::OpenTimes times;
    TCVelmoranthDoc* doc = vel::bench::OpenSchematicTimed(env, argv[1], times);
    // The figure in the C locale's form whatever the user's: the Qt
    // application took the user's locale for numbers.
    char figure[32];
    const auto written = std::to_chars(figure, figure + sizeof figure,
                                       (times.readSeconds + times.firstPageSeconds) * 1000.0,
                                       std::chars_format::fixed, 3);
    std::printf("open %.*s ms\nfirst page drawn\n", int(written.ptr - figure), figure);
    std::fflush(stdout);
    env.schematicTemplate.ReleaseDocument(*doc);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "the schematic could not be opened: %s\n", fault.what());
    return 1;
  }
  return 0;
}
