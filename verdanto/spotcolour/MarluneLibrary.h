#pragma once
// Where the user's colour libraries live: the folder "Libraries" in the
// program's support folder, with "spot" (named-colour collections), "Decks"
// (the user's own colour books) and "ProfileViewer" (the gamut viewer's
// colours). Folders are made on demand.

#include "ColourCollection.h"

#include <QList>
#include <QString>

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

}  // namespace MarluneLibrary
