#pragma once
// The window that shows a page, as the page manager sees it. The document
// layer implements it for its views; the page only stores it and asks
// whether the window still exists before it draws.

class SchematicPageView {
 public:
  virtual ~SchematicPageView() = default;
  // False once the window is gone: the page then draws nothing.
  virtual bool HasWindow() const = 0;
};
