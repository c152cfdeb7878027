#pragma once
// Makes the printer patch set model known to the model factory. The program
// start calls it once.

void registerPatchSetServices();
