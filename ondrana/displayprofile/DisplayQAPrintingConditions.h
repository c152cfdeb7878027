#pragma once
// The printing conditions a display QA standard target is measured against,
// by the target's index in the reference page's standard list. Each name is
// also the base name of its reference measurement file (name + ".mxf").

#include <QMap>
#include <QString>

// Key → name; the keys give the listing order. A new map each call; empty
// for targets without printing conditions (negative or above 3).
QMap<int, QString> printingConditionNames(int standardIndex);
