// Printing a page: the border and every object at the print scale, with
// the page's own zoom restored afterwards.

#include "platform/draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

bool TCSchematicManager::PrintPage(vel::DrawContext* context) {
  return PrintPageFitted(context, PrintFit());
}

bool TCSchematicManager::PrintPageFitted(vel::DrawContext* context, const PrintFit& fit) {
  if (context == nullptr) return false;
  // A page printed unseen prints in the program's colours of now.
  RefreshStaleColours();
  const float saved = GetZoom();
  const vel::PageDrawSettings& settings = vel::GetPageDrawSettings();
  ApplyZoom(settings.printScaleFactor, 0);
  // Without a view the zoom stays and no repaint has worked the frame out.
  ComputePageBorder();
  if (fit) fit(settings_.outerBorder);
  DrawPageBorder(context, false);
  const bool printStyle = settings.printStyle != 0;
  for (const auto& object : settings_.objects) {
    const vel::Point at = object->GetScreenPosition();
    // The print drawing paints vector points and texts, which every
    // printer takes; the other style paints the pictures as the screen does.
    if (printStyle) {
      object->DrawText(context, at.x, at.y);
    } else {
      object->DrawAt(context, at.x, at.y);
    }
  }
  ApplyZoom(saved, 0);
  return true;
}
