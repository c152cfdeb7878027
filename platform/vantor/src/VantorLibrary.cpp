// The colour engine's exported functions are added beside this file.
