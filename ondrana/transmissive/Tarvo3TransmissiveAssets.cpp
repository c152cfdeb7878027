#include "Tarvo3TransmissiveAssets.h"

#include <QCoreApplication>

Tarvo3TransmissiveAssets* Tarvo3TransmissiveAssets::instance() {
  static Tarvo3TransmissiveAssets* single = nullptr;
  if (!single) {
    single = new Tarvo3TransmissiveAssets;
    // Goes with the application when there is one.
    if (QCoreApplication::instance())
      single->setParent(QCoreApplication::instance());
  }
  return single;
}

void Tarvo3TransmissiveAssets::onTARVO3TransmissiveDragnDropped(const QString& fileName, int step) {
  if (step < 68 || step > 76 || fileName.isEmpty())
    return;
  emit sgLoadInStepPage(fileName, step);
}
