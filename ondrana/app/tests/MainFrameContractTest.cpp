// The contract between the main frame and the program's own pages and
// models: every by-name call of the frame's tables (the kind preparations,
// the routing receivers) that names one of them resolves through its
// meta-object, so an operation off by one type fails here, naming the call,
// instead of logging at run time that a page "has no operation". The frame's
// connections and its single calls into its pages are typed, and the
// compiler checks them.

#include "app/tests/MainFrameTestPages.h"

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

// The calls that do not resolve, one line each.
QStringList contractSlips(const QList<MainFrame::ByNameCall>& calls, const ProgramObject& programObject,
                          int* checked = nullptr) {
  QStringList slips;
  int count = 0;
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

// Calls whose program end is the seed of a class whose owner is not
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

  MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
};

} // namespace

TEST_F(MainFrameContract, EveryCallNamingAProgramObjectResolves) {
  int checked = 0;
  const QStringList slips =
      contractSlips(MainFrame::byNameCalls(), [this](const QString& role) { return programObject(role); }, &checked);
  EXPECT_GT(checked, 0);
  QStringList expected = pendingSlips();
  QStringList found = slips;
  expected.sort();
  found.sort();
  EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// A call whose role the frame does not know would never be checked: every
// role names an object of the frame built over every page.
TEST_F(MainFrameContract, EveryRoleNamesAnObjectOfTheFrame) {
  QStringList unknown;
  for (const MainFrame::ByNameCall& call : MainFrame::byNameCalls())
    if (!frame->wiringObject(call.role)) unknown << call.role;
  unknown.removeDuplicates();
  EXPECT_EQ(unknown.join(QLatin1Char(' ')).toStdString(), "");
}

// An operation off by one type, or an operation or a property by a wrong
// name, is named.
TEST_F(MainFrameContract, ASlipIsNamedByItsCall) {
  const QList<MainFrame::ByNameCall> calls = {
      {"gDisplayUniformityMeasurementModel", "reset()"},
      {"gDisplayUniformityMeasurementModel", "resetUniformityInfo()"},
      {"gDisplayUniformityMeasurementModel", "reset(bool)"},
      {"gQAReportView", "_gridMode", true},
      {"gQAReportView", "gridMode", true},
  };
  const QStringList slips =
      contractSlips(calls, [this](const QString& role) { return programObject(role); });
  EXPECT_EQ(slips, (QStringList{"gDisplayUniformityMeasurementModel.resetUniformityInfo(): no operation",
                                "gDisplayUniformityMeasurementModel.reset(bool): no operation",
                                "gQAReportView.gridMode: no property"}));
}
