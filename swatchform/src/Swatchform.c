/* Palette-file functions are added beside this file. */
