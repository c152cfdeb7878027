// Colour-book functions are added beside this file.
