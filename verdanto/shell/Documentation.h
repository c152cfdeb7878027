#pragma once
// The module Documentation: the user manual in the user's language.

#include <QString>

#include <functional>

namespace Documentation {

// "Documentation/<language code>/<file>" in the resources when the folders
// and the file exist, else empty. No fallback to another language.
QString localisedDocument(const QString& fileName);

// Opens UserManual.pdf of the current language with the application the
// desktop assigns to it; silently nothing when it is missing.
void show();

// How a document is opened; tests replace it.
extern std::function<bool(const QString& path)> opener;

} // namespace Documentation
