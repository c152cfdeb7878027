#pragma once
// Calls into the main frame's pages and models by operation name, for the
// rows of its tables that name a role and an operation (the preparations of
// the workflow kinds, the receivers of routed files); the frame's single
// calls are typed. An object that lacks the operation is skipped and
// reported once per run in the program log, so a kind change or a start
// does not repeat the line.

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace PageCalls {

// Writes "MainFrame: <who> has no operation <operation>" once per run.
void reportMissing(const QString& who, const QString& operation);
// Whether the object has a slot, signal or invokable of that name.
bool hasMethod(const QObject* target, const char* name);

// Calls the operation whose parameter types are those of the values given.
bool callWith(QObject* target, const QString& who, const char* name, const QVariantList& args = {});

// Writes a field that a page or model offers as a property.
void writeProperty(QObject* target, const QString& who, const char* name, const QVariant& value);

} // namespace PageCalls
