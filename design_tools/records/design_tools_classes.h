#pragma once
// The design tools' records, registered by class name for the archive.

void RegisterDesignToolsClasses();
