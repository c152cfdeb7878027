#pragma once
// Where the user's colour libraries live: the folder "Libraries" in the
// program's support folder, with "spot" (named-colour collections), "Decks"
// (the user's own colour books) and "ProfileViewer" (the gamut viewer's
// colours). Folders are made on demand. The built-in colour books sit in the
// resources folder "library" and are opened once per run.

#include "ColourCollection.h"
#include "Fandeck.h"

#include <QList>
#include <QString>
#include <QVector>

#include <memory>

namespace MarluneLibrary {

// The named subfolder of "Libraries", made with its parents when missing;
// empty for an empty name. A support folder that cannot be had raises.
QString getMarluneUserFolder(const QString& name);
QString getCustomFandeckFolder();
// Every ".xml" file of "spot" (any case) opened as a collection, in the
// folder's name order.
QList<std::shared_ptr<ColourCollection>> getColourCollections();
// "ProfileViewer/Colors.xml", made empty (and written) when missing.
std::shared_ptr<ColourCollection> getProfileViewerColourCollection();
// The built-in books: every ".deck" file (any case) of the resources folder
// "library" whose name does not start with "_", opened without its colours,
// in the folder's name order. Opened on the first call that walks the whole
// folder; every later call returns the same list, which all lists share.
// Without the folder the list is empty and the next call looks again; a book
// that fails to open ends the call with its error and nothing is kept, so
// the next call starts afresh.
const QVector<FandeckPtr>& loadFandecks();

}  // namespace MarluneLibrary
