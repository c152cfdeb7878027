#pragma once

#include "CxF3.h"

#include <QDomDocument>
#include <QStringList>

#include <string>
#include <gtest/gtest.h>

namespace cxf3test {

// The dialogs of the reader, answered from a script; every dialog and message
// shown is recorded.
class ScriptedDialogs : public Utilities::CxF3ImportDialogs {
 public:
  Button showDialog(const MessageDialog& dialog) override;
  void showMessage(const QString& message) override { messages.append(message); }
  int releaseStage() const override { return stage; }
  void changeMeasurementCondition(int code) override { conditionChanges.append(code); }

  QList<Button> answers;
  QList<MessageDialog> dialogs;
  QStringList messages;
  QList<int> conditionChanges;
  int stage = 3;
};

// A chart of pages x (rows by columns) patches, every patch measured with a
// spectrum of 36 values and a Lab value, its pages under the given conditions.
kvChartMeasurementGridPtr measuredChart(int pages, int rows, int columns, const QStringList& conditions = {"M1"});

class CxF3Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString folder;
  QString resources;
};

Utilities::CxF3WriteContext fixedContext();
QVector<double> coords(const KvColorRefPtr& colour);

// A written file read back as a namespace-aware document.
QDomDocument parse(const QByteArray& text);

// Empty when the text validates against the project's CxF3 core schema,
// else xmllint's complaint.
std::string schemaErrors(const QByteArray& text);

} // namespace cxf3test
