// The precompiled header of the test executables is built with this target's
// compile options; the file itself holds nothing.
