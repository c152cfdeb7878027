/*
 * Checks the shared text holder behind StringsFactory::instance(): its texts are empty until
 * loadStrings() fills them, and a second load yields the same ones. The object outlives a test, so
 * each test ends with deleteInstance(); a loaded one left behind would break the empty-text
 * checks. A marking translator shows which texts are looked up at load time and in which context.
 */
#include "workflow/StringsFactory.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Knows the context "StringsFactory" and marks every text it translates.
class MarkingTranslator : public QTranslator {
 public:
  // A QTranslator that has loaded no file reports itself empty; this override makes Qt treat it as
  // one that holds translations.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    // A null QString tells Qt there is no entry here, so the lookup goes on and can end at the
    // source text.
    if (qstrcmp(context, "StringsFactory") != 0) return QString();
    // Only the pattern's own %1 is replaced; a %1 inside the source text survives for later use.
    return QStringLiteral("«%1»").arg(QString::fromUtf8(source));
  }
};

} // namespace

TEST(StringsFactory, OneObjectWhoseTextsAreEmptyUntilLoaded) {
  StringsFactory::deleteInstance();
  StringsFactory* strings = StringsFactory::instance();
  EXPECT_EQ(StringsFactory::instance(), strings);
  EXPECT_TRUE(strings->noneText.isEmpty());
  EXPECT_TRUE(strings->measurementGeometry.isEmpty());
  strings->loadStrings();
  EXPECT_EQ(strings->noneText, QStringLiteral("None"));
  EXPECT_EQ(strings->printerProfileSettingsGroup, QStringLiteral("Profile Settings"));
  EXPECT_EQ(strings->fiveColorPrinterProfilesGroup, QStringLiteral("5 Color Printer Profiles"));
  EXPECT_EQ(strings->dragDataFileTip,
            QStringLiteral("Drag the file %1 to the desired workflow button below or double click on it to load the data "));
  EXPECT_EQ(strings->dragWorkflowFileTip.arg(QStringLiteral("a.cwxf")),
            QStringLiteral("Drag the file a.cwxf to any workflow button below or double click on it to load the workflow "));
  EXPECT_EQ(strings->clickWorkflowFileTip, QStringLiteral("Click on the file %1 to load the workflow data"));
  StringsFactory::deleteInstance();
}

TEST(StringsFactory, LoadingTwiceGivesTheSameTexts) {
  StringsFactory* strings = StringsFactory::instance();
  strings->loadStrings();
  // Copies, because the second load works on the same object.
  const QString groups[] = {strings->patchSetsGroup, strings->controlWedgeName, strings->spotMeasurementsGroup,
                            strings->projectorMeasurementsGroup, strings->savedWorkflowsGroup};
  strings->loadStrings();
  const QString again[] = {strings->patchSetsGroup, strings->controlWedgeName, strings->spotMeasurementsGroup,
                           strings->projectorMeasurementsGroup, strings->savedWorkflowsGroup};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(groups[i], again[i]);
  EXPECT_EQ(strings->wedgeLayoutName, QStringLiteral("Wedge Layout"));
  StringsFactory::deleteInstance();
}

TEST(StringsFactory, TextsAreTranslatedInTheirContextButTheGeometryLabelIsFixed) {
  MarkingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  StringsFactory* strings = StringsFactory::instance();
  strings->loadStrings();
  // The texts were built during the load, so they stay marked after the translator is gone.
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(strings->iccProfilesGroup, QStringLiteral("«ICC Profiles»"));
  EXPECT_EQ(strings->clickWorkflowFileTip, QStringLiteral("«Click on the file %1 to load the workflow data»"));
  EXPECT_EQ(strings->measurementGeometry, QStringLiteral("45 : 0"));
  StringsFactory::deleteInstance();
}
