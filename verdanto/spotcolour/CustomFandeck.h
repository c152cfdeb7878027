#pragma once
// A collection written as one of the user's own colour books: a colour-book
// database of libMarluneColor, one swatch per colour (its name and Lab), in
// collection order. The conversion pages list these books.

#include "ColourCollection.h"

#include <QString>

namespace CustomFandeck {

// Writes a new colour book with the title to the file, which must not exist,
// once the written book, opened as the conversion pages open it, reads back
// with the title and every colour in its place with its number and L*a*b*
// (to the book's six decimals). False when the library could not write it;
// ReadBackFailedException naming the first difference when it would not read
// back. No file is left either way.
// Colours without a Lab value have nothing to give a swatch and are left out.
bool Save(const ColourCollection& collection, const QString& title, const QString& file);

}  // namespace CustomFandeck
