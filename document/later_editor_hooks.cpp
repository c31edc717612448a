/*
 * Keeps one replaceable listener for the whole program and forwards editor calls to it.
 */
#include "document/later_editor_hooks.h"

#include <utility>

namespace vel {
namespace {
LaterEditorListener& Listener() {
  // Built on first use, so installing works even during static initialisation.
  static LaterEditorListener listener;
  return listener;
}
}  // namespace

LaterEditorListener InstallLaterEditorListener(LaterEditorListener listener) {
  return std::exchange(Listener(), std::move(listener));
}

void ReportLaterEditor(LaterEditor editor, const TCHitTestResult* hit) {
  if (Listener()) Listener()(editor, hit);
}

}  // namespace vel
