/*
 * Checks which profiles the wrapper accepts for a workflow, which warning it shows, and whether
 * that warning makes further ones rest for a while. Profiles are written to disk with a chosen
 * class, colour space, maker and CxF tag, then passed to checkProfileForWorkflow, while
 * CheckWarnings collects the messages instead of showing them. The wrapper is a shared instance
 * whose warning state outlives a test, so the tests bring it back to the enabled state before they
 * end.
 */
#include "app/Customization.h"
#include "engine/tests/EngineTestSupport.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/MessagePresenter.h"
#include "settings/SettingsRegistration.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// The checks compare whole texts, line breaks included, so a change of wording in the wrapper must
// be repeated here.
const QString kNotOurs = QStringLiteral("This profile was not created by Korvel\nand cannot be modified or optimized further.");
const QString kNotREZ = QStringLiteral("This profile is not an REZ profile. Hence, cannot be used in this workflow.");
const QString kNoCxf = QStringLiteral("This profile lacks CxF data\nand cannot be modified or optimized further.");
const QString kRgbNotCmyk = QStringLiteral("Profile's color space is RGB, but CMYK was expected.");
const QString kCmykNotRgb = QStringLiteral("Profile's color space is CMYK, but RGB was expected.");

// Every warning the check shows, answered at once.
struct CheckWarnings {
  CheckWarnings() {
    // The wrapper warns through the box the program's settings give it.
    registerSettingsServices();
    // Set after the registration, so that this presenter is the one in place during the checks.
    // The lambda captures this, so the object must stay where it is while installed.
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind kind, QWidget*, const QString& title, const QString& text) {
          kinds << kind;
          titles << title;
          texts << text;
        });
  }
  // Takes the lambda out before the lists it writes to are destroyed.
  ~CheckWarnings() { MessagePresenter::setPresenter({}); }
  // The three lists grow together, so one index refers to the same warning in each.
  QList<MessagePresenter::Kind> kinds;
  QStringList titles;
  QStringList texts;
};

// The maker is judged by CreatorApp: "Ondrana" counts as ours, while another value or no entry is
// refused as foreign. The REZ workflow also looks for the REZ marking, which the second map adds
// through CreatorType.
const QMap<QString, QString> kByUs = {{QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")}};
const QMap<QString, QString> kREZByUs = {{QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")},
                                         {QStringLiteral("CreatorType"), QStringLiteral("REZPrinter")}};
const QMap<QString, QString> kByOthers = {{QStringLiteral("CreatorApp"), QStringLiteral("Elsewhere")}};

QString profileWith(cmsProfileClassSignature deviceClass, cmsColorSpaceSignature space,
                    const QMap<QString, QString>& metaData, bool withCxf) {
  const QString path = enginetest::writeProfile(deviceClass, space, metaData);
  // The tag content is a stub, which is enough for the check to count the profile as having CxF
  // data.
  return withCxf ? enginetest::withCxfTag(path, QByteArray("<cc:CxF>data</cc:CxF>")) : path;
}

// Waits in the event loop until the wrapper takes warnings again; false
// when it has not after `limit` ms.
bool dialogsComeBackWithin(int limit) {
  // The events have to run while waiting, because the timer that enables the warnings again fires
  // only from the event loop.
  return vdt::test::runEventsUntil([] { return VantorSDKWrapper::instance()->profileErrorDialogsEnabled(); }, limit);
}

}  // namespace

// Profiles by kind and maker, each checked with a fresh dialog state.
TEST(ProfileWorkflowCheck, DecisionTable) {
  enginetest::useBuiltEngine();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  const QString cmykOurs = profileWith(cmsSigOutputClass, cmsSigCmykData, kByUs, true);
  const QString rgbOurs = profileWith(cmsSigOutputClass, cmsSigRgbData, kByUs, true);
  const QString sixInkOurs = profileWith(cmsSigOutputClass, cmsSigMCH6Data, kByUs, true);
  const QString cmykNoCxf = profileWith(cmsSigOutputClass, cmsSigCmykData, kByUs, false);
  const QString rezOurs = profileWith(cmsSigOutputClass, cmsSigCmykData, kREZByUs, true);
  const QString displayOurs = profileWith(cmsSigDisplayClass, cmsSigRgbData, kByUs, false);
  const QString linkOurs = profileWith(cmsSigLinkClass, cmsSigCmykData, kByUs, false);
  const QString cmykTheirs = profileWith(cmsSigOutputClass, cmsSigCmykData, kByOthers, true);
  const QString unmarked = profileWith(cmsSigOutputClass, cmsSigCmykData, {}, true);
  // Our own profile cut in half, as a copy that stopped part way leaves it.
  const QString cut = vdt::test::homeFolder() + QStringLiteral("/cut.icc");
  {
    const QByteArray whole = vdt::test::readFile(cmykOurs);
    vdt::test::writeFile(cut, whole.left(whole.size() / 2));
  }
  // The reason is taken from the wrapper, and the assertion below makes sure it really speaks of a
  // cut file. Passing both values to one arg call fills them in a single pass, so a percent sign
  // in the first cannot be taken for a marker.
  const QString cutShort = QStringLiteral("The profile cannot be read: %1.\n\n%2")
                               .arg(wrapper->unreadableProfileReason(cut), cut);
  ASSERT_TRUE(cutShort.contains(QStringLiteral("cut short"))) << cutShort.toStdString();
  struct Case {
    const char* what;
    QString path;
    int chartColorSpace;
    int workflowType;
    bool accepted;
    QString warning;  // empty: none
    bool dialogsRest;
  };
  // The rows also fix the order of the tests: a cut file is reported as such even in the REZ
  // workflow, and a missing one counts as foreign. CxF data is demanded of printer profiles, even
  // in a display workflow, but not of display profiles or device links. With no chart (-1), CMYK
  // is expected. Only the unreadable, maker and REZ warnings make later ones rest; the CxF and
  // colour space warnings do not.
  const Case cases[] = {
      {"CMYK printer profile, CMYK chart", cmykOurs, 1, 6, true, {}, false},
      {"CMYK printer profile, CMYK+2 chart", cmykOurs, 3, 5, true, {}, false},
      {"CMYK printer profile, RGB chart", cmykOurs, 0, 6, false, kCmykNotRgb, false},
      {"six-ink printer profile, RGB chart", sixInkOurs, 0, 9, false, kCmykNotRgb, false},
      {"RGB printer profile, RGB chart", rgbOurs, 0, 7, true, {}, false},
      {"RGB printer profile, CMYK chart", rgbOurs, 1, 13, false, kRgbNotCmyk, false},
      {"RGB printer profile, no chart", rgbOurs, -1, 6, false, kRgbNotCmyk, false},
      {"colour spaces are not tested outside printer workflows", cmykOurs, 0, 3, true, {}, false},
      {"printer profile without CxF3 data", cmykNoCxf, 1, 6, false, kNoCxf, false},
      {"printer profile without CxF3 data in a display workflow", cmykNoCxf, 1, 1, false, kNoCxf,
       false},
      {"display profile in a display workflow", displayOurs, 0, 1, true, {}, false},
      {"device link in a printer workflow, RGB chart", linkOurs, 0, 13, false, kCmykNotRgb, false},
      {"device link in a printer workflow, CMYK chart", linkOurs, 1, 13, true, {}, false},
      {"REZ profile in the REZ workflow", rezOurs, 1, 8, true, {}, false},
      {"plain printer profile in the REZ workflow", cmykOurs, 1, 8, false, kNotREZ, true},
      {"profile by another program", cmykTheirs, 1, 6, false, kNotOurs, true},
      {"profile without maker", unmarked, 1, 1, false, kNotOurs, true},
      {"missing profile", vdt::test::homeFolder() + QStringLiteral("/absent.icc"), 1, 6, false, kNotOurs, true},
      {"profile cut short", cut, 1, 6, false, cutShort, true},
      {"profile cut short in the REZ workflow", cut, 1, 8, false, cutShort, true},
  };
  for (const Case& c : cases) {
    // A row may have left the warnings resting. Without this the next row would skip its maker or
    // REZ test: the foreign CMYK profile, for one, would be accepted with no warning.
    wrapper->onEnableProfileErrorDialogs();
    CheckWarnings warnings;
    EXPECT_EQ(wrapper->checkProfileForWorkflow(c.path, c.chartColorSpace, toWorkflowKind(c.workflowType)), c.accepted)
        << c.what;
    if (c.warning.isEmpty()) {
      EXPECT_TRUE(warnings.texts.isEmpty()) << c.what << ": " << warnings.texts.join('|').toStdString();
    } else {
      // An assertion, because the lines below read element 0; a failure here ends the whole table,
      // not just this row.
      ASSERT_EQ(warnings.texts.size(), 1) << c.what << ": " << warnings.texts.join('|').toStdString();
      EXPECT_EQ(warnings.texts[0], c.warning) << c.what;
      EXPECT_EQ(warnings.kinds[0], MessagePresenter::Kind::Warning) << c.what;
      EXPECT_EQ(warnings.titles[0], Customization::instance()->applicationName()) << c.what;
    }
    EXPECT_EQ(wrapper->profileErrorDialogsEnabled(), !c.dialogsRest) << c.what;
  }
  // The last rows leave the warnings resting, and the next test starts on the same wrapper without
  // enabling them itself.
  wrapper->onEnableProfileErrorDialogs();
}

// One foreign profile dropped on two views: one creator warning; the second
// check goes on to the CxF3 and colour-space tests.
TEST(ProfileWorkflowCheck, TwoChecksOfAForeignProfileWarnOnce) {
  enginetest::useBuiltEngine();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  const QString theirs = profileWith(cmsSigOutputClass, cmsSigCmykData, kByOthers, true);
  CheckWarnings warnings;
  // Maker test fails, warns and starts the rest. The same call then succeeds, since the profile
  // has CxF data and its CMYK matches chart 1; chart 0 brings the colour space warning, making two
  // texts in all.
  EXPECT_FALSE(wrapper->checkProfileForWorkflow(theirs, 1, WorkflowKind::PrinterProfilePro));
  EXPECT_FALSE(wrapper->profileErrorDialogsEnabled());
  EXPECT_TRUE(wrapper->checkProfileForWorkflow(theirs, 1, WorkflowKind::PrinterProfilePro));
  EXPECT_FALSE(wrapper->checkProfileForWorkflow(theirs, 0, WorkflowKind::PrinterProfilePro));
  EXPECT_EQ(warnings.texts, QStringList({kNotOurs, kCmykNotRgb}));

  // The REZ test rests as well.
  EXPECT_TRUE(wrapper->checkProfileForWorkflow(theirs, 1, WorkflowKind::PrinterProfileREZ));
  // A foreign printer profile without CxF3 data is still refused by that test.
  const QString theirsBare = profileWith(cmsSigOutputClass, cmsSigCmykData, kByOthers, false);
  // The rest covers the maker and REZ tests only. The count of three below also shows that the
  // accepted REZ check added no text.
  EXPECT_FALSE(wrapper->checkProfileForWorkflow(theirsBare, 1, WorkflowKind::PrinterProfilePro));
  EXPECT_EQ(warnings.texts.size(), 3);
  EXPECT_EQ(warnings.texts.last(), kNoCxf);

  // The single-shot timer brings the warnings back.
  ASSERT_TRUE(dialogsComeBackWithin(10000));
  // With the rest over, the call accepted earlier is refused again: the acceptance was never
  // remembered for the profile.
  EXPECT_FALSE(wrapper->checkProfileForWorkflow(theirs, 1, WorkflowKind::PrinterProfilePro));
  EXPECT_EQ(warnings.texts.size(), 4);
  EXPECT_EQ(warnings.texts.last(), kNotOurs);
  EXPECT_FALSE(wrapper->profileErrorDialogsEnabled());
  // The last warning started a new rest; waiting it out leaves the shared wrapper enabled and no
  // timer of this test pending.
  ASSERT_TRUE(dialogsComeBackWithin(10000));
}
