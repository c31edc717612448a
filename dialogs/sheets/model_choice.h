#pragma once
// "Select Model" of the model pages: the library's model sheet chooses a
// model of the component's model kind, which replaces the component's
// model. Another kind is refused with a message and changes nothing.

class TCSchematicObjectData;

namespace vel {

// True when `record` took the chosen model.
bool ChooseLibraryModel(TCSchematicObjectData& record);

}  // namespace vel
