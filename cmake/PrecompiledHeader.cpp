// A precompiled header is built with the compile options of the target that
// owns it; this file is that target's only source and holds nothing.
