#pragma once
// The program's pictures, decoded once for the process. Pages are built many
// times (each main frame builds them all), and decoding the same PNG for
// every button took a seventh of building the main frame. A picture of the
// program's resources is decoded the first time it is asked for and shared
// from then on (copies of QIcon and QPixmap share their data). A picture of
// a file on disk is read as Qt reads it, so that a changed file shows, and
// every picture is made for the screen's pixel ratio of the moment.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace pictures {

// What QPixmap(file) makes.
QPixmap pixmap(const QString& file);
// What QIcon(file) makes.
QIcon icon(const QString& file);

}  // namespace pictures
