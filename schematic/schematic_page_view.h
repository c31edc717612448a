#pragma once
// The window that shows a page, as the page manager sees it. The document
// layer implements it for its views; the page only stores it and asks
// whether the window still exists before it draws.

#include <cstdint>
#include <string_view>

#include "platform/geometry.h"

class SchematicPageView {
 public:
  virtual ~SchematicPageView() = default;
  // False once the window is gone: the page then draws nothing.
  virtual bool HasWindow() const = 0;
  // The window's editing mode (0 idle, 1 selecting ... 9 probing).
  virtual int32_t GetEditingMode() const { return 0; }
  // Stored by the editing router after every event.
  virtual void SetEditingMode(int32_t /*mode*/) {}
  // The mouse cursor over the page.
  enum class Cursor { kArrow, kWire };
  virtual void SetCursor(Cursor /*cursor*/) {}
  // True for the views of the symbol editor.
  virtual bool IsSymbolEditorView() const { return false; }
  // The tip window near `point` (view coordinates) with `text`, and its
  // hiding; windows without one ignore both.
  virtual void ShowTip(vel::Point /*point*/, std::string_view /*text*/) {}
  virtual void HideTip() {}
};
