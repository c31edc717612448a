/*
 * Keeps one slot per service for the whole program, each empty at first. Installing swaps the
 * slot's content and hands back the old one, so a caller can restore it later.
 */
#include "document/document_links.h"

#include <utility>

#include "document/schematic_template.h"

namespace {

// Plain pointers: replacing one deletes nothing, so the installer keeps the object alive while it
// is in the slot.
TCSchematicFileSteps* g_fileSteps = nullptr;
TCRunReloader* g_runReloader = nullptr;
// Calling an empty std::function throws, so test a maker before use.
TCNetlisterMaker g_netlisterMaker;
TCRunnerMaker g_runnerMaker;
TCPageChooser* g_pageChooser = nullptr;
TCSchematicTemplate* g_template = nullptr;

}  // namespace

TCSchematicFileSteps* InstallSchematicFileSteps(TCSchematicFileSteps* steps) {
  return std::exchange(g_fileSteps, steps);
}

TCSchematicFileSteps* GetSchematicFileSteps() { return g_fileSteps; }

TCNetlisterMaker InstallNetlisterMaker(TCNetlisterMaker maker) {
  return std::exchange(g_netlisterMaker, std::move(maker));
}

// A reference to the slot itself: one held across an install sees the new maker.
const TCNetlisterMaker& GetNetlisterMaker() { return g_netlisterMaker; }

TCRunnerMaker InstallRunnerMaker(TCRunnerMaker maker) { return std::exchange(g_runnerMaker, std::move(maker)); }

const TCRunnerMaker& GetRunnerMaker() { return g_runnerMaker; }

TCPageChooser* InstallPageChooser(TCPageChooser* chooser) {
  return std::exchange(g_pageChooser, chooser);
}

TCPageChooser* GetPageChooser() { return g_pageChooser; }

TCSchematicTemplate* RegisterSchematicTemplate(TCSchematicTemplate* schematicTemplate) {
  return std::exchange(g_template, schematicTemplate);
}

TCSchematicTemplate* GetSchematicTemplate() { return g_template; }

TCRunReloader* InstallRunReloader(TCRunReloader* reloader) {
  return std::exchange(g_runReloader, reloader);
}

TCRunReloader* GetRunReloader() { return g_runReloader; }
