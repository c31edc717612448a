#pragma once
// The "Model" preview's logic: the SPICE text of one library model, which
// the user may edit and store back into its library. Qt-free: the widget
// shows Text() and hands back what the user typed.

#include <string>
#include <vector>

#include "foundation/spice_parameters.h"

class TCModelPreview {
 public:
  // The model `name` of the library at `path` becomes the shown one, and
  // its text is read afresh. Always true.
  bool SetModel(const std::string& path, const std::string& name);
  // The shown model's text from its library, each line ended by CR LF;
  // empty when the library no longer holds it.
  void Refresh();
  const std::string& Text() const { return text_; }
  // What the user typed replaces the text (the widget calls it before
  // Save Changes).
  void SetEditedText(std::string text) { text_ = std::move(text); }
  // The edited text into the shown model: a model is read again from its
  // lines; a subcircuit or library block takes one line per text line.
  // False for no model, an empty text, or lines that do not read.
  bool ParseEditedText();
  // The edited text stored into the library and shown afresh. When it
  // cannot be stored an "Error" log line says so and the text stays.
  bool SaveChanges();

  const TCSpiceParameters& ShownModel() const { return model_; }

  // CR and CR LF end a line; a lone LF is an ordinary character unless
  // `lineFeedEndsLine` (the sheets' edit hands lines back ended by LF); a
  // last line without an end counts when it is not empty.
  static std::vector<std::string> SplitPreviewLines(const std::string& text, bool lineFeedEndsLine = false);
  // Text lines into `model`: a model is read again from them; a subcircuit
  // or library block takes one line per text line. False for an entry
  // without text or lines that do not read.
  static bool ApplyTextLines(TCSpiceParameters& model, const std::vector<std::string>& lines);

 private:
  TCSpiceParameters model_;
  std::string text_;
};
