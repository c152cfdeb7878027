// Verdanto, the main program.
#include "ProgramStart.h"

int main(int argc, char** argv) { return runVerdanto(argc, argv); }
