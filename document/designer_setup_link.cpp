#include "document/designer_setup_link.h"

#include <utility>

#include "platform/dialog_results.h"

namespace vel {
namespace {

DesignerSetupOpener& Opener() {
  static DesignerSetupOpener opener;
  return opener;
}

}  // namespace

DesignerSetupOpener InstallDesignerSetupOpener(DesignerSetupOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

int OpenDesignerSetup(int32_t& mode) {
  // Copied: the dialog shown may install another opener.
  DesignerSetupOpener open = Opener();
  return open ? open(mode) : kIdCancel;
}

}  // namespace vel
