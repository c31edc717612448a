#include "document/program_options_link.h"

#include <utility>

namespace vel {
namespace {

ProgramOptionsOpener& Opener() {
  static ProgramOptionsOpener opener;
  return opener;
}

}  // namespace

ProgramOptionsOpener InstallProgramOptionsOpener(ProgramOptionsOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

bool OpenProgramOptions(int startPage) {
  // Copied: the options shown may install another opener.
  ProgramOptionsOpener open = Opener();
  if (!open) return false;
  open(startPage);
  return true;
}

}  // namespace vel
