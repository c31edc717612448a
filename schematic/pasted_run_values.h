#pragma once
// What a run wrote onto a part belongs to the page that ran: the pin
// voltages and currents, a wire's operating-point value and the device
// power. A part copied elsewhere shows them as a part never run does.

class TCSchematicObject;

namespace vel {

void ClearRunValues(TCSchematicObject& object);

}  // namespace vel
