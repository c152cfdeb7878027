#pragma once
// Small charts for the tolerance-set tests: patches whose differences are
// set directly, so every statistic is known exactly.

#include "QC.h"
#include "QCGroup.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

namespace verifytest {

// Patches named as given, in that order, each with zero differences.
QVector<kvMeasuredPatchPtr> patchesNamed(const QStringList& names);
// The 3 × 24 chart A1 .. C24 in chart order.
QVector<kvMeasuredPatchPtr> chart72();
// The patch's Deltas (the object the sets share).
DeltasPtr deltasOf(const QVector<kvMeasuredPatchPtr>& patches, const QString& name);
// Sets every ΔE method's value to dE.
void setDeltaE(const DeltasPtr& d, double dE);

// A "QCDescription" element with the attributes, in a document of its own.
QDomElement element(QDomDocument& document, const QList<QPair<QString, QString>>& attributes,
                    const QString& tag = QStringLiteral("QCDescription"));

// Writes text into a new file of a fresh temporary folder.
QString writeTemp(const QString& fileName, const QByteArray& bytes);

} // namespace verifytest
