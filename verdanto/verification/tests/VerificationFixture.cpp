/*
 * Builds the charts, tolerance elements and files the tests start from; a name given to
 * patchesNamed is also the key by which deltasOf finds that patch's differences, ready for
 * setDeltaE.
 */
#include "VerificationFixture.h"

#include "TestSupport.h"

namespace verifytest {

QVector<kvMeasuredPatchPtr> patchesNamed(const QStringList& names) {
  QVector<kvMeasuredPatchPtr> out;
  for (int i = 0; i < names.size(); ++i) {
    // Indices count from 1, in the order of the names.
    auto p = std::make_shared<kvMeasuredPatch>(i + 1);
    p->setPatchName(names[i]);
    // deltasOf compares this name, not the patch's own.
    p->getDelta()->Name = names[i];
    out << p;
  }
  return out;
}

QVector<kvMeasuredPatchPtr> chart72() {
  QStringList names;
  // Rows form the outer loop, so B1 gets index 25 and C24 index 72.
  for (const char row : {'A', 'B', 'C'})
    for (int i = 1; i <= 24; ++i)
      names << QString(QLatin1Char(row)) + QString::number(i);
  return patchesNamed(names);
}

// Returns the first match, or null when no patch has the name; setDeltaE needs a non-null result.
DeltasPtr deltasOf(const QVector<kvMeasuredPatchPtr>& patches, const QString& name) {
  for (const auto& p : patches)
    if (p->getDelta()->Name == name)
      return p->getDelta();
  return nullptr;
}

void setDeltaE(const DeltasPtr& d, double dE) {
  d->DeltaE76 = d->DeltaECMC = d->DeltaE94 = d->DeltaE2000 = dE;
}

QDomElement element(QDomDocument& document, const QList<QPair<QString, QString>>& attributes, const QString& tag) {
  QDomElement e = document.createElement(tag);
  document.appendChild(e);
  for (const auto& a : attributes)
    e.setAttribute(a.first, a.second);
  return e;
}

QString writeTemp(const QString& fileName, const QByteArray& bytes) {
  const QString file = vdt::test::makeTempFolder(QStringLiteral("qet")) + QLatin1Char('/') + fileName;
  vdt::test::writeFile(file, bytes);
  return file;
}

} // namespace verifytest
