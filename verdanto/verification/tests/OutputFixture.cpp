/*
 * Builds predictable charts, tolerance sets and groups for the output tests, and gives each test a
 * panel with fake dialogs and its own folder.
 */
#include "OutputFixture.h"

#include "TestSupport.h"

using namespace verifytest;

namespace outputtest {

QVector<kvMeasuredPatchPtr> chartOf(int patches) {
  QStringList names;
  // Index 23 gives A24 and index 24 starts the next row as B1.
  for (int i = 0; i < patches; ++i)
    names << QString(QLatin1Char(char('A' + i / 24))) + QString::number(i % 24 + 1);
  auto out = patchesNamed(names);
  for (int i = 0; i < out.size(); ++i) {
    const auto d = out[i]->getDelta();
    // The two cycles have different lengths, so the deltas vary independently: patch 10 gets 1.5
    // (10 % 7 = 3) and a DeltaH of 0.
    setDeltaE(d, (i % 7) * 0.5);
    d->DeltaH = (i % 5) * 0.4;
    d->referenceLabValues = {50.0 + i % 10, 1.25, -2.5};
    d->MeasuredLabValues = {50.5 + i % 10, 1.5, -2.0};
  }
  return out;
}

QCPtr setOf(const Attributes& attributes, const QVector<kvMeasuredPatchPtr>& patches,
            Vantor::KvInstrumentLayoutTypes layout) {
  QDomDocument doc;
  return std::make_shared<QC>(element(doc, attributes), patches, layout, "", "");
}

QCGroupPtr groupOf(std::initializer_list<QCPtr> sets) {
  auto g = std::make_shared<QCGroup>();
  g->Name = "Std";
  for (const auto& s : sets)
    g->QCs << s;
  return g;
}

QStringList linesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  // Only one empty tail is dropped, so a blank last line survives and empty input gives no lines.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

void OutputTest::SetUp() {
  skin = std::make_unique<skintest::TestSkin>();
  panel = std::make_unique<VerificationPrinter>();
  dialogs = std::make_shared<FakeDialogs>();
  panel->setDialogs(dialogs);
  folder = vdt::test::makeTempFolder(QStringLiteral("out"));
}

void OutputTest::TearDown() {
  panel.reset();
  skin.reset();
}

void OutputTest::hostGroup(QCGroupPtr g) {
  group = std::move(g);
  // The member is read at each call, so a group replaced later is seen too.
  panel->getQCGroup = [this] { return group; };
}

} // namespace outputtest
