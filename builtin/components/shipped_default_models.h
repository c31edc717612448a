#pragma once
// Entries whose drawing leaves them a placeholder model (the motors, the
// lamp, the transformers with one centre tap) while the shipped libraries
// hold a real one: at start-up, after the drawings, each such entry names
// the shipped model when the library its table names holds it, so that it
// runs as placed. Without that library the placeholder stays, and the
// netlister asks for a model to be chosen.

class TCVelmoranthDataBase;

namespace vel::builtin {

// Runs after the libraries are loaded and the drawings built. Answers how
// many entries took a shipped model.
int GiveShippedDefaultModels(TCVelmoranthDataBase& library);

}  // namespace vel::builtin
