#pragma once
// Shared by the data-analysis tests: a detail-like table whose rows carry a
// patch in column 0 and a colour difference in column 2, and the main log.

#include "DeviceColorValues.h"
#include "LabColorValue.h"
#include "PatchLocation.h"
#include "MeasurementDetailModel.h"
#include "Patch.h"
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
