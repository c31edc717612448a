#pragma once
// Find, Find Next and Replace over an edited text (a text window's, the
// "Model" preview's box): the text looked for last, and the questions
// asked for it. The box does the searching itself; this keeps the
// dialogue, so the box holds no logic of its own.

#include <functional>
#include <string>

class TCTextSearch {
 public:
  // What the box does: select the next place of a text after the cursor,
  // from the start again when there is none below it (false when the text
  // is nowhere), and replace every place of a text (how many it replaced).
  struct Box {
    std::function<bool(const std::string& text)> findNext;
    std::function<int(const std::string& text, const std::string& with)> replaceAll;
  };

  // Asks what to find (preset with the last text) and finds it.
  void Find(const Box& box);
  // Goes on with the last text; without one it asks as Find does.
  void FindNext(const Box& box);
  // Asks what to find and what to put in its place, and replaces every
  // place of it.
  void Replace(const Box& box);

  const std::string& LastText() const { return findText_; }

 private:
  bool AskFindText();

  std::string findText_;
};
