#pragma once
// The module GraphicsLibrary: skin pictures by name and group from the
// resources' "graphics" folder, each read from disk once per run.

#include <QImage>
#include <QString>

namespace GraphicsLibrary {

// The picture name + ".png" (".tif" in the group "separation") in the group's
// folder; a null image when there is none. Cached under "group.name", letter
// case ignored; a failed load is not cached.
QImage NamedImage(const QString& name, const QString& group = QString());
// Reads a picture file; PNG, JPEG and the other Qt formats, TIFF through libtiff.
QImage OpenImage(const QString& file, const QString& extension);
// Makes the empty cache and finds the graphics folder; raises
// MissingObjectException when the resources folder cannot be found.
void Setup();
// The tray reminder's copy decodes by the extension: "png" and "jpeg"/"jpg"
// only, so a picture of the group "separation" is never found there.
void setDecodeByExtension(bool on);
// Tests: forget the cache and the folder.
void Reset();
// Tests: how many pictures were read from disk so far.
int diskReads();

} // namespace GraphicsLibrary
