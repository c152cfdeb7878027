/*
 * Pushes onto Qt's override-cursor stack and pops once at destruction, so objects nest.
 */
#include "core/OverrideCursor.h"

#include <QCursor>
#include <QGuiApplication>

OverrideCursor::OverrideCursor(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(QCursor(shape)); }

OverrideCursor::~OverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
