#include "G7PatchNames.h"

#include <vector>

namespace {

struct G7Patch {
  double c, m, y, k;
  const char* type;
};

// The table of the shared patches and the chart's own.
QMap<QString, QString> g7Table(const std::vector<G7Patch>& shared, const std::vector<G7Patch>& own) {
  const auto fixed = [](double v) { return QString::number(v, 'f', 2); };
  const auto shortest = [](double v) { return QString::number(v, 'g', 6); };
  QMap<QString, QString> table;
  for (const std::vector<G7Patch>* patches : {&shared, &own})
    for (const G7Patch& p : *patches)
      table.insert(QStringList{fixed(p.c), fixed(p.m), fixed(p.y), fixed(p.k)}.join(QLatin1Char(',')),
                   QStringLiteral("C%1 M%2 Y%3 K%4,%5")
                       .arg(shortest(p.c), shortest(p.m), shortest(p.y), shortest(p.k), QLatin1String(p.type)));
  return table;
}

constexpr const char* kGray = "G7_GRAY";
constexpr const char* kHC = "G7_HC";
constexpr const char* kHR = "G7_HR";
constexpr const char* kSC = "G7_SC";

// The grey balance steps both the 300 and the 1650 sample charts carry.
const std::vector<G7Patch> kSharedGrays = {
    {1.96, 1.18, 1.18, 0, kGray},   {3.92, 2.75, 2.75, 0, kGray},   {5.88, 4.31, 4.31, 0, kGray},
    {14.9, 10.98, 10.98, 0, kGray}, {20, 14.9, 14.9, 0, kGray},     {30.2, 23.14, 23.14, 0, kGray},
    {34.9, 27.06, 27.06, 0, kGray}, {40, 31.37, 31.37, 0, kGray},   {45.1, 35.69, 35.69, 0, kGray},
    {54.9, 45.1, 45.1, 0, kGray},   {60, 50.2, 50.2, 0, kGray},     {65.1, 55.29, 55.29, 0, kGray},
    {69.8, 60.39, 60.39, 0, kGray}, {80, 71.76, 71.76, 0, kGray},   {94.9, 92.16, 92.16, 0, kGray},
    {98.04, 96.86, 96.86, 0, kGray}, {100, 100, 100, 0, kGray}};

}  // namespace

const QMap<QString, QString>& g7PatchNames54() {
  static const QMap<QString, QString> table = g7Table({}, {{3.1, 2.2, 2.2, 0, kGray},
                                                       {10.2, 7.4, 7.4, 0, kGray},
                                                       {25, 19, 19, 0, kHC},
                                                       {50, 40, 40, 0, kHR},
                                                       {75, 66, 66, 0, kSC},
                                                       {100, 100, 100, 0, kGray}});
  return table;
}

const QMap<QString, QString>& g7PatchNames300() {
  static const QMap<QString, QString> table = g7Table(kSharedGrays, {{7.84, 5.49, 5.49, 0, kGray},
                                                                     {10.2, 7.45, 7.45, 0, kGray},
                                                                     {12.55, 9.02, 9.02, 0, kGray},
                                                                     {37.65, 29.41, 29.41, 0, kGray},
                                                                     {85.1, 78.04, 78.04, 0, kGray},
                                                                     {89.8, 84.31, 84.31, 0, kGray},
                                                                     {25.1, 18.82, 18.82, 0, kHC},
                                                                     {49.8, 40, 40, 0, kHR},
                                                                     {74.9, 65.88, 65.88, 0, kSC}});
  return table;
}

const QMap<QString, QString>& g7PatchNames1617() {
  static const QMap<QString, QString> table = g7Table({}, {{100, 100, 100, 0, kGray}, {50, 40, 40, 0, kHR}});
  return table;
}

const QMap<QString, QString>& g7PatchNames1650() {
  static const QMap<QString, QString> table = g7Table(kSharedGrays, {{25.1, 18.82, 18.82, 0, kGray},
                                                                     {100, 100, 100, 80, kGray},
                                                                     {50, 40, 40, 0, kHR},
                                                                     {49.8, 40, 40, 0, kHR},
                                                                     {74.9, 65.88, 65.88, 0, kSC}});
  return table;
}
