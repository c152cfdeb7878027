// Ondrana, the profiling program, bundled as "Verdanto Display".
#include "app/ProgramStart.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
