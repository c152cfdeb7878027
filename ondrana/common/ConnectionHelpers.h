#pragma once
// The two helpers through which the views and models make and break their
// name-based connections, so that failed disconnections are reported in one
// place.

#include <QObject>

// Whether assertDisconnect reports a disconnection that found nothing to
// break. On from the start; the program never changes it.
extern bool connectionCheckingEnabled;

// Connects sender's signal to receiver's method by their coded signature
// strings ("2triggered()", "1onLoad()"), exactly as QObject::connect does. A
// name that cannot be resolved leaves only Qt's own warning.
void assertConnect(const QObject* sender, const char* signal, const QObject* receiver, const char* method,
                   Qt::ConnectionType type = Qt::AutoConnection);

// Breaks the named connection as QObject::disconnect does. A null argument,
// or (while connectionCheckingEnabled) a disconnection that finds nothing,
// is reported by a debug line through Qt's message output.
void assertDisconnect(const QObject* sender, const char* signal, const QObject* receiver, const char* method);
