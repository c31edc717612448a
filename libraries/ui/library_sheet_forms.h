#pragma once
// The forms of the library sheets and dialogs (the model library page,
// the symbol library page, "Circuit Properties"), registered with the Qt
// sheet host under their template ids.

void RegisterLibrarySheetForms();
