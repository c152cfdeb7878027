#pragma once
// The module CustomStandardFiles: where a custom print standard's files go
// and how they are written. A custom standard is one tolerance file in the
// user's tolerance folder and one or more reference charts under
// "References/<instrument>" of the support folder, each naming the
// tolerance file. Both saves (the Standardize page and the specification
// editor) check everything first and then write all files or none.

#include "QC.h"
#include "Vantor.h"
#include "kvChartMeasurementGrid.h"

#include <QDomDocument>
#include <QPair>
#include <QString>
#include <QVector>

#include <exception>

namespace CustomStandardFiles {

// The instrument folder of a chart layout: "ZaDav" for every handheld
// generation (3 to 6, whatever model was used last, since the chart lists
// read handheld references from there only), "QeTarvo" for 8, "QeSorta"
// for 13 and 14; empty for any other layout.
QString instrumentFolderName(Vantor::KvInstrumentLayoutTypes layout);

// "References/<instrument>" of the support folder; empty when there is no
// support folder or the layout has no instrument folder. With create the
// folder is made when missing (empty when it cannot be); without, a save
// can check everything before it changes anything.
QString instrumentFolder(Vantor::KvInstrumentLayoutTypes layout, bool create = true);

// name + extension in folder, or empty when the name cannot be a single
// file name there (a separator, "..", a leading dot, control characters,
// or nothing at all).
QString fileIn(const QString& folder, const QString& name, const QString& extension);

// The message for a typed name that cannot name a file.
QString nameRefusal();
// The message for a save whose files would not read back as what was saved.
QString readBackRefusal(const std::exception& error);

// The group form: root "Tolerances" (Name, ChartFormat) with one
// "QCDescription" per set, GroupName first and then the set's own
// attributes. Each pair is (group name, set).
QDomDocument groupDocument(const QString& name, const QString& chartFormat,
                           const QVector<QPair<QString, QCPtr>>& sets);

// One reference chart and the file it goes to.
struct Reference {
  kvChartMeasurementGridPtr chart;
  QString file;
};

// Writes the new tolerance file first (it never replaces a file), then every
// reference (each replaced atomically). When any write fails, the files it
// made are removed, the references it replaced get their old content back,
// and the failure passes on: all files or none.
// The tolerance file is the group form of the sets (groupDocument).
void writeTogether(const QString& name, const QString& chartFormat, const QVector<QPair<QString, QCPtr>>& sets,
                   const QString& toleranceFile, const QVector<Reference>& references);
// The same for a single-set tolerance file written by QC::saveToFile.
void writeTogether(const QC& set, const QString& toleranceFile, const QVector<Reference>& references);

}  // namespace CustomStandardFiles
