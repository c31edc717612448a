#pragma once
// Every sheet form and dialog of the program, registered in one place at
// start-up: the program shows what is registered here, and the checks that
// must reach every dialog (each fits the smallest screen) walk the same
// registries, so a dialog added later is checked without naming it twice.

void RegisterProgramDialogs();
