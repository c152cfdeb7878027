// The instrument framework's exported functions are added beside this file.
