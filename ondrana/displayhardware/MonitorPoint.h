#pragma once
// Where the monitor libraries look for the monitor of a screen: 10 px into
// the screen of that index (the first screen for an index out of range).

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>

inline QPoint monitorPointOfScreen(int screenIndex) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty())
    return {10, 10};
  const QRect g =
      (screenIndex >= 0 && screenIndex < screens.size() ? screens.at(screenIndex) : screens.front())->geometry();
  return {g.left() + 10, g.top() + 10};
}
