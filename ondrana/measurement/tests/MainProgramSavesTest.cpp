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
#include "DocumentDamages.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <utility>

namespace mainprogramsaves {

// The readings the main program wrote, by file, then by patch (SampleID) and
// condition.
using Readings = QMap<QString, QMap<QPair<int, int>, QVector<double>>>;

// The lines of a list the main program's saves write, each split at its tabs.
QList<QStringList> tabbedLines(const QString& list) {
  QList<QStringList> out;
  QFile file(list);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return out;
  QTextStream in(&file);
  while (!in.atEnd())
    out.append(in.readLine().split(QLatin1Char('\t')));
  return out;
}

Readings writtenReadings(const QString& list) {
  Readings out;
  for (const QStringList& fields : tabbedLines(list)) {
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

// The files of each chart: its name and count of patches.
QList<QPair<QString, int>> writtenCharts(const QString& list) {
  QList<QPair<QString, int>> out;
  for (const QStringList& fields : tabbedLines(list)) {
    if (fields.size() == 2)
      out.append({fields.at(0), fields.at(1).toInt()});
  }
  return out;
}

class MainProgramSaves : public measurementtest::PrinterWorkflowTest {
 protected:
  // The main program's saves, run once for the tests of this program start
  // into a folder of their own, which the tests read.
  void saved() {
    static QTemporaryDir saves;
    static bool written = false;
    if (!written) {
      ASSERT_TRUE(saves.isValid());
      QProcess tool;
      tool.start(QStringLiteral(CXF3_PROFILING_SAVES), {saves.path()});
      ASSERT_TRUE(tool.waitForFinished(300000));
      ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
      written = true;
    }
    savesFolder_ = saves.path();
  }
  QString savesFolder_;

  // The file read by the measurement page's loader and by the workflow
  // reader: `patches` patches, each reading as written.
  void expectReadAsWritten(const QString& path, int patches, const QMap<QPair<int, int>, QVector<double>>& written) {
    for (const bool workflowReader : {false, true}) {
      SCOPED_TRACE(workflowReader ? "workflow reader" : "measurement page");
      cxfimporttest::RecordedMessages messages;
      TestChartInfo chart;
      MeasurementModel model(nullptr, &chart);
      int version = 0;
      std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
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
      EXPECT_EQ(chart.getCorePatches().size(), patches);
      const auto read = readReadings(chart);
      EXPECT_EQ(read.keys(), written.keys());
      for (auto r = read.constBegin(); r != read.constEnd(); ++r) {
        const QVector<double> expected = written.value(r.key());
        ASSERT_EQ(r.value().size(), expected.size()) << "patch " << r.key().first << ", M" << r.key().second;
        for (int i = 0; i < expected.size(); ++i)
          EXPECT_NEAR(r.value().at(i), expected.at(i), 1e-12) << "patch " << r.key().first << ", M" << r.key().second;
      }
    }
  }
};

TEST_F(MainProgramSaves, EveryReadingIsReadOnItsOwnPatchAndCondition) {
  ASSERT_NO_FATAL_FAILURE(saved());
  const Readings written = writtenReadings(QDir(savesFolder_).filePath(QStringLiteral("readings.txt")));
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
    SCOPED_TRACE(f.file);
    const QString name = QString::fromLatin1(f.file);
    ASSERT_EQ(written.value(name).size(), f.readings);
    expectReadAsWritten(QDir(savesFolder_).filePath(name), f.patches, written.value(name));
  }
}

// Every chart the main program lays out (every paper format and instrument
// layout of its chart generator, its chart constructor, short last pages),
// measured under one condition or several by page, whole, after its first
// page only (the later pages never measured, their objects of no condition)
// and with a page cleared: each saved file reads with every reading on its
// own patch and condition.
TEST_F(MainProgramSaves, EveryChartItLaysOutReadsOnItsOwnPatchesAndConditions) {
  ASSERT_NO_FATAL_FAILURE(saved());
  const Readings written = writtenReadings(QDir(savesFolder_).filePath(QStringLiteral("readings.txt")));
  const QList<QPair<QString, int>> charts = writtenCharts(QDir(savesFolder_).filePath(QStringLiteral("charts.txt")));
  ASSERT_GE(charts.size(), 50);
  for (const auto& [name, patches] : charts) {
    SCOPED_TRACE(name.toStdString());
    expectReadAsWritten(QDir(savesFolder_).filePath(name), patches, written.value(name));
  }
}

// Saves of an earlier commit of the main program, kept as it saved them:
// a chart saved after its first page, and one whose last page, measured
// under a condition of its own, was cleared.
TEST_F(MainProgramSaves, ItsEarlierCommitsSavesOfPartMeasuredChartsRead) {
  ASSERT_NO_FATAL_FAILURE(saved());
  const Readings written = writtenReadings(QDir(savesFolder_).filePath(QStringLiteral("readings.txt")));
  const QDir data(QStringLiteral(MAIN_PROGRAM_EARLIER_SAVES));
  for (const char* file :
       {"constructed 30 on 3 x 4, first page only.cxf", "constructed 30 on 3 x 4, M1, last page M2 cleared.cxf"}) {
    SCOPED_TRACE(file);
    const QString name = QString::fromLatin1(file);
    ASSERT_EQ(written.value(name).size(), QByteArray(file).contains("first page") ? 12 : 24);
    expectReadAsWritten(data.filePath(name), 30, written.value(name));
  }
}

// The main program's earlier versions wrote as the first wavelength, of the
// range and of each spectrum, the page's range text without its end
// ("380-730", or none), and as the step -10 or 0 for it: their saves are read
// as the spectra were measured, every reading on its own patch.
TEST_F(MainProgramSaves, ItsEarlierVersionsSavesAreReadOnTheirOwnPatches) {
  ASSERT_NO_FATAL_FAILURE(saved());
  const Readings written = writtenReadings(QDir(savesFolder_).filePath(QStringLiteral("readings.txt")));
  const QByteArray whole = vdt::test::readFile(QDir(savesFolder_).filePath(QStringLiteral("whole.cxf")));
  ASSERT_TRUE(whole.contains("StartWL=\"380\" Increment=\"10\"")) << whole.left(4000).toStdString();
  for (const auto& [start, increment] : {std::pair<QByteArray, QByteArray>{"380-730", "-10"}, {"", "0"}}) {
    SCOPED_TRACE(("StartWL \"" + start + "\", Increment \"" + increment + "\"").toStdString());
    const QString path = QDir(folder_).filePath(QStringLiteral("earlier.cxf"));
    vdt::test::writeFile(path, QByteArray(whole)
                                   .replace("Increment=\"10\"", "Increment=\"" + increment + "\"")
                                   .replace("StartWL=\"380\"", "StartWL=\"" + start + "\""));
    expectReadAsWritten(path, 24, written.value(QStringLiteral("whole.cxf")));
  }
}

// The same files damaged: an object dropped (a reading, or the empty object
// of an unmeasured patch), or a reading's place changed to another patch's.
// A group that holds fewer readings than patches is read by its readings'
// places only where every patch has its object: damaged, the file is refused
// whole, saying so, and the chart stays as it was.
TEST_F(MainProgramSaves, AnObjectDroppedOrMovedIsRefused) {
  ASSERT_NO_FATAL_FAILURE(saved());
  const auto objectDropped = [](QByteArray text, const QByteArray& name) {
    const int at = text.indexOf("Name=\"" + name + "\"");
    const int start = text.lastIndexOf("<cc:Object ", at);
    const QByteArray end = "</cc:Object>";
    const int stop = text.indexOf(end, at);
    if (at < 0 || start < 0 || stop < 0)
      return QByteArray();
    return text.remove(start, stop + end.size() - start);
  };
  const auto sampleMoved = [](QByteArray text, const QByteArray& name, const QByteArray& to) {
    const int at = text.indexOf("Name=\"" + name + "\"");
    const QByteArray tag = "<cc:Tag Name=\"SampleID\" Value=\"";
    const int sample = text.indexOf(tag, at);
    if (at < 0 || sample < 0)
      return QByteArray();
    const int value = sample + tag.size();
    return text.replace(value, text.indexOf('"', value) - value, to);
  };
  const QByteArray two = vdt::test::readFile(QDir(savesFolder_).filePath(QStringLiteral("two conditions.cxf")));
  const QByteArray part = vdt::test::readFile(QDir(savesFolder_).filePath(QStringLiteral("part saved.cxf")));
  const struct {
    const char* name;
    QByteArray text;
    const char* named;
  } cases[] = {
      {"an M0 reading dropped", objectDropped(two, "M0_Measurement1"), "M0_Measurement holds 11 readings"},
      {"an unmeasured patch's object dropped", objectDropped(part, "M1_Measurement11"),
       "M1_Measurement holds 10 readings"},
      // Named as the reading whose place its tags contradict.
      {"an M2 reading on another patch", sampleMoved(two, "M2_Measurement5", "6"),
       "\"M2_Measurement5\" (Id \"c13\") of \"M2_Measurement\" lies at page 2, row 0"},
      {"an M2 reading on a patch of M0", sampleMoved(two, "M2_Measurement5", "1"),
       "\"M2_Measurement5\" (Id \"c13\") of \"M2_Measurement\" lies at page 2, row 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.text.isEmpty());
    const QString path = QDir(folder_).filePath(QStringLiteral("damaged.cxf"));
    vdt::test::writeFile(path, c.text);
    cxfimporttest::RecordedMessages messages;
    TestChartInfo chart;
    MeasurementModel model(nullptr, &chart);
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
    ASSERT_TRUE(document);
    QString error;
    EXPECT_FALSE(model.deSerializeAndUpdate(*document, error));
    EXPECT_TRUE(document->damage().contains(QString::fromLatin1(c.named))) << document->damage().toStdString();
    EXPECT_EQ(messages.texts.size(), 1);
    for (const QString& text : messages.texts)
      EXPECT_TRUE(text.contains(QStringLiteral("is damaged and was not read"))) << text.toStdString();
    EXPECT_TRUE(chart.getCorePatches().isEmpty());
    EXPECT_EQ(vdt::test::readFile(path), c.text);
  }
}

// Each save opened by the measurement page and saved again as this program's
// measurement file, then opened again: every reading comes back on its own
// patch and condition with its value. A chart not read whole in each of its
// conditions (pages measured under conditions of their own, a chart saved in
// part) is one this program's file does not hold: the page says so before it
// asks for a file, and nothing is written. So with the earlier commit's saves.
TEST_F(MainProgramSaves, EachSaveOpenedSavedAgainAndOpenedReadsAlike) {
  ASSERT_NO_FATAL_FAILURE(saved());
  const auto open = [](const QString& path, TestChartInfo& chart) {
    cxfimporttest::RecordedMessages messages;
    MeasurementModel model(nullptr, &chart);
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
    ASSERT_TRUE(document);
    QString error;
    EXPECT_TRUE(model.deSerializeAndUpdate(*document, error)) << document->damage().toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
  };
  const QDir earlier(QStringLiteral(MAIN_PROGRAM_EARLIER_SAVES));
  const struct {
    QString path;
    bool whole;  // every patch read in each condition of the chart
  } files[] = {
      {QDir(savesFolder_).filePath(QStringLiteral("whole.cxf")), true},
      {QDir(savesFolder_).filePath(QStringLiteral("two conditions.cxf")), false},
      {QDir(savesFolder_).filePath(QStringLiteral("three conditions.cxf")), false},
      {QDir(savesFolder_).filePath(QStringLiteral("part saved.cxf")), false},
      {earlier.filePath(QStringLiteral("constructed 30 on 3 x 4, first page only.cxf")), false},
      {earlier.filePath(QStringLiteral("constructed 30 on 3 x 4, M1, last page M2 cleared.cxf")), false},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.path.toStdString());
    // The printer workflow's chart record, of CMYK targets.
    TestChartInfo first;
    first.colorSpace = 1;
    ASSERT_NO_FATAL_FAILURE(open(f.path, first));
    const auto read = readReadings(first);
    ASSERT_FALSE(read.isEmpty());
    MeasurementModel writer(nullptr, &first);
    EXPECT_EQ(writer.hasIncompleteMeasurements(), !f.whole);
    if (!f.whole)
      continue;
    const QString again = QDir(folder_).filePath(QStringLiteral("again.mxf"));
    ASSERT_TRUE(writer.saveMeasurementFile(again)) << writer.saveFailure().toStdString();
    TestChartInfo second;
    second.colorSpace = 1;
    ASSERT_NO_FATAL_FAILURE(open(again, second));
    EXPECT_EQ(second.getCorePatches().size(), first.getCorePatches().size());
    const auto readAgain = readReadings(second);
    EXPECT_EQ(readAgain.keys(), read.keys());
    for (auto r = read.constBegin(); r != read.constEnd(); ++r) {
      const QVector<double> value = readAgain.value(r.key());
      ASSERT_EQ(value.size(), r.value().size()) << "patch " << r.key().first << ", M" << r.key().second;
      for (int i = 0; i < value.size(); ++i)
        EXPECT_NEAR(value.at(i), r.value().at(i), 1e-12) << "patch " << r.key().first << ", M" << r.key().second;
    }
  }
}

// The same files damaged in the links between their objects (the damages
// both programs' reader tests make): a reading moved, name and place, onto a
// patch that holds its own object (an unmeasured patch's empty one), a
// target's device values moved into the next target, objects numbered past
// the last, from 0 or as another, exchanged or moved in the document. Each
// copy is refused whole, with one box that names the file, or read by both
// readers to the very targets and readings of the sound file.
TEST_F(MainProgramSaves, EveryCopyWithItsLinksDamagedIsRefusedOrReadAsWritten) {
  ASSERT_NO_FATAL_FAILURE(saved());
  // Each patch by its SampleID: its target's values, then its spectra by
  // condition.
  const auto chartRead = [](TestChartInfo& chart) {
    QMap<int, QVector<double>> out;
    for (const KvCT::Patch& patch : chart.getCorePatches()) {
      QVector<double>& values = out[patch.location().sampleId()];
      KvCT::ColorValue* target = nullptr;
      if (patch.targetColorByIndex(0, target) && target)
        for (double v : target->coordinates())
          values.append(v);
    }
    const auto readings = readReadings(chart);
    for (auto r = readings.constBegin(); r != readings.constEnd(); ++r)
      out[r.key().first] << -1.0 - r.key().second << r.value();
    return out;
  };
  const QString path = QDir(folder_).filePath(QStringLiteral("damaged.cxf"));
  int copies = 0, refused = 0;
  for (const char* file : {"part saved.cxf", "two conditions.cxf", "constructed 30 with a blank patch, M0 then M2.cxf"}) {
    SCOPED_TRACE(file);
    const QByteArray sound = vdt::test::readFile(QDir(savesFolder_).filePath(QString::fromLatin1(file)));
    for (const bool workflowReader : {false, true}) {
      SCOPED_TRACE(workflowReader ? "workflow reader" : "measurement page");
      const auto read = [&](const QByteArray& text, QMap<int, QVector<double>>& got, QStringList& shown) {
        vdt::test::writeFile(path, text);
        cxfimporttest::RecordedMessages messages;
        TestChartInfo chart;
        MeasurementModel model(nullptr, &chart);
        int version = 0;
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
        if (!document)
          return false;
        QString error;
        QMap<QString, QString> attributes;
        const bool loaded = workflowReader ? document->loadWorkflow(model, attributes)
                                           : model.deSerializeAndUpdate(*document, error);
        got = chartRead(chart);
        shown = messages.texts;
        return loaded;
      };
      QMap<int, QVector<double>> written;
      QStringList shown;
      ASSERT_TRUE(read(sound, written, shown)) << shown.join(QLatin1Char('\n')).toStdString();
      ASSERT_FALSE(written.isEmpty());
      for (const structuredamage::DamagedCopy& damaged : structuredamage::linkDamagedCopies(sound)) {
        SCOPED_TRACE(damaged.what.toStdString());
        ++copies;
        QMap<int, QVector<double>> got;
        if (read(damaged.text, got, shown)) {
          EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
          EXPECT_TRUE(got == written) << "read to other targets or readings";
          continue;
        }
        ++refused;
        EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(shown.join(QLatin1Char('\n')).contains(QStringLiteral("\"damaged.cxf\" is damaged and was not read")))
            << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(got.isEmpty());
        EXPECT_EQ(vdt::test::readFile(path), damaged.text);
      }
    }
  }
  EXPECT_GT(refused, 0);
  std::cout << copies << " damaged copies, " << refused << " refused" << std::endl;
}

}  // namespace mainprogramsaves
