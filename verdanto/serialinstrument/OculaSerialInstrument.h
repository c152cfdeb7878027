#pragma once
// Plugs the serial handheld instrument into the shell's start-up: the
// instrument object into OculaModule::ocl and its entry into the
// measurements menu, both only when the application object asks for them.

namespace OculaSerialInstrument {
void installHooks();
} // namespace OculaSerialInstrument
