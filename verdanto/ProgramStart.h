#pragma once
// The main program's start, the one that main runs: the application object,
// the program's names, the registration of its services and the start-up
// inside the event loop. The walks through the program start it here too, so
// that they drive the program exactly as a user's start leaves it.

#include <functional>

class VDTWindow;

struct ProgramStartOptions {
  // Runs once, inside the event loop, after the start-up has shown the main
  // window; the program goes on running until something quits it.
  std::function<void(VDTWindow& window)> whenShown;
};

// Runs the program with the application's arguments; returns the exit code.
int runVerdanto(int argc, char** argv, const ProgramStartOptions& options = ProgramStartOptions());
