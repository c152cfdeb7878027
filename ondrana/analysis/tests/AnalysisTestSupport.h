#pragma once
// Shared by the data-analysis tests: a detail-like table whose rows carry a
// patch in column 0 and a colour difference in column 2, and the main log.

#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/PatchLocation.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"
#include "TestSupport.h"

#include <QFile>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <cmath>
#include <deque>
#include <vector>

namespace analysistest {

inline QStringList logLines() {
  const QString path = QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto DisplayLogger.txt";
  if (!QFile::exists(path))
    return {};
  return QString::fromUtf8(vdt::test::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

inline int logCount(const QString& text) {
  int n = 0;
  for (const QString& line : logLines())
    if (line.contains(text))
      ++n;
  return n;
}

// Four CMYK patches with L*a*b*, measured under M1 ("D50").
inline QByteArray cmykCgats(bool withCondition = true, double lightnessShift = 0) {
  QByteArray text = "CGATS.17\n"
                    "ORIGINATOR\t\"Ondrana\"\n";
  if (withCondition)
    text += "FILTER\t\"D50\"\n";
  text += "NUMBER_OF_FIELDS\t9\n"
          "BEGIN_DATA_FORMAT\n"
          "SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B\n"
          "END_DATA_FORMAT\n"
          "NUMBER_OF_SETS\t4\n"
          "BEGIN_DATA\n";
  // Each patch's lightness moves by its number times the shift.
  const char* rows[] = {"1\tA1\t0\t0\t0\t0\t%1\t0.5\t-2\n", "2\tA2\t100\t0\t0\t0\t%1\t-37\t-50\n",
                        "3\tB1\t0\t100\t0\t0\t%1\t74\t-3\n", "4\tB2\t0\t0\t100\t0\t%1\t-5\t93\n"};
  const double lightness[] = {95.5, 55, 48, 89};
  for (int i = 0; i < 4; ++i)
    text += QString::fromLatin1(rows[i]).arg(lightness[i] - lightnessShift * (i + 1)).toLatin1();
  text += "END_DATA\n";
  return text;
}

inline QByteArray rgbCgats() {
  return "CGATS.17\n"
         "ORIGINATOR\t\"Ondrana\"\n"
         "FILTER\t\"D50\"\n"
         "NUMBER_OF_FIELDS\t8\n"
         "BEGIN_DATA_FORMAT\n"
         "SAMPLE_ID\tSAMPLE_NAME\tRGB_R\tRGB_G\tRGB_B\tLAB_L\tLAB_A\tLAB_B\n"
         "END_DATA_FORMAT\n"
         "NUMBER_OF_SETS\t1\n"
         "BEGIN_DATA\n"
         "1\tA1\t255\t255\t255\t95.5\t0.5\t-2\n"
         "END_DATA\n";
}

// Rows of patches with targets and differences; the patches live as long as
// the table.
class PatchTable {
 public:
  // A row whose patch has the given target (none when empty) and the given
  // difference.
  void addRow(const std::vector<double>& target, const QVariant& deltaE) {
    KvCT::Patch& patch = patches_.emplace_back();
    patch.setPatchIndex(int(patches_.size()) - 1);
    if (target.size() == 3)
      patch.addTargetColor(new KvCT::RgbColorValue(target[0], target[1], target[2]));
    else if (!target.empty())
      patch.addTargetColor(new KvCT::CmykColorValue(target));
    auto* patchItem = new QStandardItem;
    patchItem->setData(QVariant::fromValue<QObject*>(&patch), MeasurementDetailModel::kPatchRole);
    auto* deltaItem = new QStandardItem;
    deltaItem->setData(deltaE, Qt::DisplayRole);
    model.appendRow({patchItem, new QStandardItem, deltaItem});
  }
  void addRow(double deltaE) { addRow({0, 0, 0, 0}, QVariant(deltaE)); }

  QStandardItemModel model;

 private:
  std::deque<KvCT::Patch> patches_;
};

// Detail rows of two patches each, data set A in column 0 and B in column 1,
// with measured L*a*b* under M2 (the converters' default condition) and,
// when given, a colour difference in column 2.
class DetailTable {
 public:
  // NaN in `labA` or `labB` leaves that patch without a measurement.
  KvCT::Patch& addRow(const std::vector<double>& labA, const std::vector<double>& labB,
                      const std::vector<double>& cmyk = {}, int sampleId = -1, const QVariant& deltaE = QVariant()) {
    KvCT::Patch& a = patches_.emplace_back();
    KvCT::Patch& b = patches_.emplace_back();
    for (auto [patch, lab] : {std::pair{&a, &labA}, std::pair{&b, &labB}}) {
      if (!cmyk.empty())
        patch->addTargetColor(new KvCT::CmykColorValue(cmyk));
      patch->location().setSampleId(sampleId);
      if (!lab->empty() && !std::isnan((*lab)[0]))
        patch->addMeasuredColor(eIlluminationM2,
                                new KvCT::LabColorValue((*lab)[0], (*lab)[1], (*lab)[2], 1, 0));
    }
    QList<QStandardItem*> items;
    for (KvCT::Patch* patch : {&a, &b}) {
      auto* item = new QStandardItem;
      item->setData(QVariant::fromValue<QObject*>(patch), MeasurementDetailModel::kPatchRole);
      items << item;
    }
    auto* difference = new QStandardItem;
    if (deltaE.isValid())
      difference->setData(deltaE, Qt::DisplayRole);
    items << difference;
    model.appendRow(items);
    return a;
  }

  QStandardItemModel model;

 private:
  std::deque<KvCT::Patch> patches_;
};

}  // namespace analysistest
