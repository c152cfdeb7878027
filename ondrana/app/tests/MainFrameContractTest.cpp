// The contract between the main frame and the program's own pages and
// models: every wiring row and every by-name call of the frame's tables (the
// kind preparations, the routing receivers) that names one of them resolves
// through its meta-object, so an operation off by one type fails here,
// naming the row, instead of logging at run time that a page "has no
// operation". The frame's single calls into its pages are typed calls, which
// the compiler checks. Where the other end of a row is a recording double
// (its role has no creator in the program's registration: its owner is not
// built yet) only the program's end is checked.

#include "app/tests/MainFrameTestPages.h"

#include "app/MainFrameWiring.h"
#include "charts/PrinterListUtil.h"

#include <QMetaObject>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using mainframetest::MainFrameTestWorld;

namespace {

// The object of a role when it is one of the program's own, else null.
using ProgramObject = std::function<QObject*(const QString& role)>;

QString contractRowText(const MainFrameWiring::Connection& row) {
  return QStringLiteral("%1.%2 -> %3.%4")
      .arg(QLatin1String(row.sender), QLatin1String(row.signal), QLatin1String(row.receiver), QLatin1String(row.slot));
}

// The rows and calls that do not resolve, one line each.
QStringList contractSlips(const std::vector<MainFrameWiring::Connection>& rows,
                          const QList<MainFrame::ByNameCall>& calls, const ProgramObject& programObject,
                          int* checked = nullptr) {
  QStringList slips;
  int count = 0;
  for (const MainFrameWiring::Connection& row : rows) {
    if (QObject* sender = programObject(QString::fromLatin1(row.sender))) {
      ++count;
      if (sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(row.signal).constData()) < 0)
        slips << contractRowText(row) + QStringLiteral(": no signal");
    }
    if (QObject* receiver = programObject(QString::fromLatin1(row.receiver))) {
      ++count;
      if (receiver->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(row.slot).constData()) < 0)
        slips << contractRowText(row) + QStringLiteral(": no slot");
    }
  }
  for (const MainFrame::ByNameCall& call : calls) {
    QObject* target = programObject(call.role);
    if (!target) continue;
    ++count;
    const QMetaObject* meta = target->metaObject();
    const QString text = call.role + QLatin1Char('.') + QString::fromLatin1(call.signature);
    if (call.property) {
      if (meta->indexOfProperty(call.signature.constData()) < 0) slips << text + QStringLiteral(": no property");
      continue;
    }
    const QByteArray signature = QMetaObject::normalizedSignature(call.signature.constData());
    if (meta->indexOfMethod(signature.constData()) < 0) slips << text + QStringLiteral(": no operation");
  }
  if (checked) *checked = count;
  return slips;
}

// Rows and calls whose program end is the seed of a class whose owner is not
// built yet: the seed has only what earlier callers needed, and the frame's
// call is skipped with one log line until the owner lands. The issue that
// builds each owner adds the members and removes its group.
struct PendingOwner {
  const char* reason;
  QStringList slips;
};
const std::vector<PendingOwner> kPendingOwners = {};

QStringList pendingSlips() {
  QStringList slips;
  for (const PendingOwner& owner : kPendingOwners) slips += owner.slips;
  return slips;
}

class MainFrameContract : public ::testing::Test {
 protected:
  void SetUp() override {
    PrinterListUtil::setPrinters({});
    frame = world.makeFrame();
  }
  QObject* programObject(const QString& role) const { return frame->wiringObject(role); }
  std::vector<MainFrameWiring::Connection> allRows() const {
    std::vector<MainFrameWiring::Connection> rows = MainFrameWiring::frameConnections();
    const auto& patchSet = MainFrameWiring::patchSetViewConnections();
    rows.insert(rows.end(), patchSet.begin(), patchSet.end());
    return rows;
  }

  MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
};

} // namespace

TEST_F(MainFrameContract, EveryRowAndCallNamingAProgramObjectResolves) {
  int checked = 0;
  const QStringList slips = contractSlips(allRows(), MainFrame::byNameCalls(),
                                          [this](const QString& role) { return programObject(role); }, &checked);
  // The frame's own ends alone are several hundred.
  EXPECT_GT(checked, 300);
  QStringList expected = pendingSlips();
  QStringList found = slips;
  expected.sort();
  found.sort();
  EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// A row whose role the frame does not know would never be checked: every
// role names an object of the frame built over every page.
TEST_F(MainFrameContract, EveryRoleNamesAnObjectOfTheFrame) {
  // The trees are found inside their browsers, which recording doubles lack.
  const std::map<QString, QString> inside = {{MainFrameWiring::kAssetTree, "_assetView"},
                                             {MainFrameWiring::kSavedWorkflowTree, "_savedWorkflowView"}};
  auto known = [this, &inside](const QString& role) {
    const auto container = inside.find(role);
    if (container != inside.end() && !programObject(container->second)) return true;
    return frame->wiringObject(role) != nullptr;
  };
  QStringList unknown;
  for (const MainFrameWiring::Connection& row : allRows())
    for (const char* role : {row.sender, row.receiver})
      if (!known(QString::fromLatin1(role))) unknown << QString::fromLatin1(role);
  for (const MainFrame::ByNameCall& call : MainFrame::byNameCalls())
    if (!known(call.role)) unknown << call.role;
  unknown.removeDuplicates();
  EXPECT_EQ(unknown.join(QLatin1Char(' ')).toStdString(), "");
}

// A signature off by one type, or an operation or a property by a wrong
// name, is named.
TEST_F(MainFrameContract, ASlipIsNamedByItsRow) {
  const std::vector<MainFrameWiring::Connection> rows = {
      {"this", "sgRebuildAssetView(int)", "this", "onWorkflowButtonPressed(int)"},
      {"this", "sgRebuildAssetView(QString)", "this", "onWorkflowButtonPressed(int)"},
      {"this", "sgRebuildAssetView(int)", "this", "onWorkflowButtonPressed(bool)"},
  };
  const QList<MainFrame::ByNameCall> calls = {
      {"gDisplayUniformityMeasurementModel", "reset()"},
      {"gDisplayUniformityMeasurementModel", "resetUniformityInfo()"},
      {"gDisplayUniformityMeasurementModel", "reset(bool)"},
      {"gQAReportView", "_gridMode", true},
      {"gQAReportView", "gridMode", true},
  };
  const QStringList slips =
      contractSlips(rows, calls, [this](const QString& role) { return programObject(role); });
  EXPECT_EQ(slips, (QStringList{"this.sgRebuildAssetView(QString) -> this.onWorkflowButtonPressed(int): no signal",
                                "this.sgRebuildAssetView(int) -> this.onWorkflowButtonPressed(bool): no slot",
                                "gDisplayUniformityMeasurementModel.resetUniformityInfo(): no operation",
                                "gDisplayUniformityMeasurementModel.reset(bool): no operation",
                                "gQAReportView.gridMode: no property"}));
}
