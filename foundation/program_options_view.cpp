/*
 * Holds one options record for the whole program, created with its defaults on first use and
 * replaced whole.
 */
#include "foundation/program_options_view.h"

namespace {

ProgramOptionsView& Options() {
  static ProgramOptionsView options;
  return options;
}

}  // namespace

const ProgramOptionsView& GetProgramOptionsView() { return Options(); }

void SetProgramOptionsView(const ProgramOptionsView& options) { Options() = options; }
