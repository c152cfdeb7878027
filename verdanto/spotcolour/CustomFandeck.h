#pragma once
// A collection written as one of the user's own colour books: a colour-book
// database of libMarluneColor, one swatch per colour (its name and Lab), in
// collection order. The conversion pages list these books.

#include "ColourCollection.h"

#include <QString>

namespace CustomFandeck {

// Writes a new colour book with the title to the file, which must not exist.
// False when the library could not write it; no partial file is left.
// Colours without a Lab value have nothing to give a swatch and are left out.
bool Save(const ColourCollection& collection, const QString& title, const QString& file);

}  // namespace CustomFandeck
