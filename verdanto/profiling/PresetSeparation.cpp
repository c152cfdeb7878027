/*
 * Turns a separation preset into a flat dictionary of text values and back. The file constructor
 * fills the members only after the XML has been read, so a preset from a file is either wholly
 * empty or complete, with defaults for missing keys. SaveToFile writes the same six keys that the
 * constructor looks up, the numbers as decimal text.
 */
#include "PresetSeparation.h"

#include "Dictionary.h"
#include "Extensions.h"
#include "GuardedXml.h"
#include "Localize.h"

#include <QDomDocument>
#include <QFile>

#include <optional>

PresetSeparation::PresetSeparation(const QString& file, bool saved) {
  if (file.isEmpty())
    return;
  // Only a file that cannot be read as XML leaves the preset empty; a
  // document without the dictionary reads as one without entries.
  QFile f(file);
  QDomDocument document;
  if (!f.open(QIODevice::ReadOnly) || !vdt::desktop::readXmlDocument(f, file, document))
    return;
  const auto dict = std::optional<Extensions::Dictionary>(
      Extensions::XMLtoDict(&document).value_or(Extensions::Dictionary()));
  const auto number = [&dict](const char* key, int64_t fallback) {
    const QString k = QString::fromLatin1(key);
    return dict->hasKey(k) ? Extensions::LeadingInteger(dict->value(k).toString()) : fallback;
  };
  // A file that holds only tac 320 gives gcr 50, kcurve 3, kmax 100, kstart 0, the untitled name
  // and tac 320.
  gcr = number("gcr", 50);
  kcurve = Vantor::KvBlackCurveType(number("kcurve", 3));
  kmax = number("kmax", 100);
  kstart = number("kstart", 0);
  name = dict->hasKey(QStringLiteral("name")) ? dict->value(QStringLiteral("name")).toString() : Localize::klUntitled();
  tac = number("tac", 400);
  // Set after the early returns, so an unreadable file leaves it false even when saved is true.
  userSaved = saved;
}

PresetSeparation::PresetSeparation(const QString& presetName, int64_t blackStart, int64_t blackLimit,
                                   int64_t totalCoverage, Vantor::KvBlackCurveType curve, int64_t gcrAmount,
                                   bool saved)
    : gcr(gcrAmount),
      kcurve(curve),
      kmax(blackLimit),
      kstart(blackStart),
      name(presetName),
      tac(totalCoverage),
      userSaved(saved) {}

void PresetSeparation::SaveToFile(const QString& file) const {
  if (file.isEmpty())
    return;
  Extensions::Dictionary dict;
  dict.setValue(QStringLiteral("name"), name);
  dict.setValue(QStringLiteral("gcr"), QString::number(gcr));
  dict.setValue(QStringLiteral("kcurve"), QString::number(kcurve));
  dict.setValue(QStringLiteral("kmax"), QString::number(kmax));
  dict.setValue(QStringLiteral("kstart"), QString::number(kstart));
  dict.setValue(QStringLiteral("tac"), QString::number(tac));
  Extensions::DictToFile(&dict, file);
}
