// The main program's profiling-flavour saves (Save with Shift) read by this
// program: a chart measured whole, charts whose pages were measured under two
// and three conditions (one group per condition, each holding its pages'
// readings), and a chart saved in part (its unmeasured patches objects without
// a reading). The main program's own writer makes the files; the measurement
// page's loader and the workflow reader each put every reading on its own
// patch and condition, with the value written.
#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"
#include "measurement/MeasurementModel.h"
#include "measurement/tests/MeasurementModelTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace mainprogramsaves {

// The readings the main program wrote, by file, then by patch (SampleID) and
// condition.
using Readings = QMap<QString, QMap<QPair<int, int>, QVector<double>>>;

Readings writtenReadings(const QString& list) {
  Readings out;
  QFile file(list);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return out;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QStringList fields = in.readLine().split(QLatin1Char('\t'));
    if (fields.size() < 4)
      continue;
    QVector<double> values;
    for (int i = 3; i < fields.size(); ++i)
      values.append(fields.at(i).toDouble());
    out[fields.at(0)].insert({fields.at(1).toInt(), fields.at(2).mid(1).toInt()}, values);
  }
  return out;
}

// Every spectral reading of the chart, by patch (SampleID) and condition.
QMap<QPair<int, int>, QVector<double>> readReadings(TestChartInfo& chart) {
  QMap<QPair<int, int>, QVector<double>> out;
  for (const KvCT::Patch& patch : chart.getCorePatches())
    for (int condition = eIlluminationM0; condition <= eIlluminationM3; ++condition) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* spectrum = nullptr;
      if (!patch.measuredColor(eIlluminationMode(condition), measured) ||
          !measured->colorValue(KvCT::KvCS_Spectral, spectrum))
        continue;
      QVector<double> values;
      for (double v : spectrum->coordinates())
        values.append(v);
      out.insert({patch.location().sampleId(), condition}, values);
    }
  return out;
}

class MainProgramSaves : public measurementtest::PrinterWorkflowTest {};

TEST_F(MainProgramSaves, EveryReadingIsReadOnItsOwnPatchAndCondition) {
  QProcess saves;
  saves.start(QStringLiteral(CXF3_PROFILING_SAVES), {folder_});
  ASSERT_TRUE(saves.waitForFinished(120000));
  ASSERT_EQ(saves.exitCode(), 0) << saves.readAllStandardError().toStdString();
  const Readings written = writtenReadings(QDir(folder_).filePath(QStringLiteral("readings.txt")));
  const struct {
    const char* file;
    int patches, readings;
  } files[] = {
      {"whole.cxf", 24, 24},
      {"two conditions.cxf", 24, 24},
      {"three conditions.cxf", 24, 24},
      {"part saved.cxf", 24, 10},
  };
  for (const auto& f : files) {
    const QString name = QString::fromLatin1(f.file);
    ASSERT_EQ(written.value(name).size(), f.readings) << f.file;
    for (const bool workflowReader : {false, true}) {
      SCOPED_TRACE(std::string(f.file) + (workflowReader ? ", workflow reader" : ", measurement page"));
      cxfimporttest::RecordedMessages messages;
      TestChartInfo chart;
      MeasurementModel model(nullptr, &chart);
      int version = 0;
      std::unique_ptr<Cxf3MeasurementFile> document(
          Cxf3MeasurementFile::open(QDir(folder_).filePath(name), version));
      ASSERT_TRUE(document);
      bool loaded = false;
      if (workflowReader) {
        QMap<QString, QString> attributes;
        loaded = document->loadWorkflow(model, attributes);
      } else {
        QString error;
        loaded = model.deSerializeAndUpdate(*document, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
      }
      EXPECT_TRUE(loaded) << document->damage().toStdString();
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(chart.getCorePatches().size(), f.patches);
      const auto read = readReadings(chart);
      EXPECT_EQ(read.keys(), written.value(name).keys());
      for (auto r = read.constBegin(); r != read.constEnd(); ++r) {
        const QVector<double> expected = written.value(name).value(r.key());
        ASSERT_EQ(r.value().size(), expected.size()) << "patch " << r.key().first << ", M" << r.key().second;
        for (int i = 0; i < expected.size(); ++i)
          EXPECT_NEAR(r.value().at(i), expected.at(i), 1e-12) << "patch " << r.key().first << ", M" << r.key().second;
      }
    }
  }
}

}  // namespace mainprogramsaves
