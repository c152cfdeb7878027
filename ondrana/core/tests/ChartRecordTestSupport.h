#pragma once
// Helpers of the chart record tests, in core and above: numbered patch
// lists and the program's main log.

#include "core/Logger.h"
#include "core/Patch.h"
#include "core/Product.h"

#include <QFile>
#include <QList>
#include <QStringList>

// Empty patches numbered from first.
inline QList<KvCT::Patch> chartPatches(int count, int first = 1) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(first + i);
    patches << patch;
  }
  return patches;
}

inline QList<int> chartIndices(const QList<KvCT::Patch>& patches) {
  QList<int> out;
  for (const KvCT::Patch& patch : patches)
    out << patch.patchIndex();
  return out;
}

// The lines of the program's main log, without their time stamps.
inline QStringList mainLogLines() {
  QFile file(Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"))->filePath());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString& line : lines)
    line = line.mid(27);
  return lines;
}
