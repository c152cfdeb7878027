#include "ImportDeclareAndConvertDialog.h"

#include "Customization.h"
#include "core/Logger.h"
#include "WidgetPixels.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
const QMap<int, QString> kStandards{{1, "KvGA"}, {2, "FmDI"}, {3, "KvDI"}, {4, "NIST"}};

QStringList importTexts(const ImportDeclareAndConvertDialog& dialog) {
  QStringList texts;
  for (int i = 0; i < dialog.importBox()->count(); ++i)
    texts << dialog.importBox()->itemText(i);
  return texts;
}

QString mainLog() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + "Logger.txt")->filePath());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}
} // namespace

TEST(ImportDeclareAndConvertDialog, DeclaringKvDIWithTargetKvGA) {
  ImportDeclareAndConvertDialog dialog;
  dialog.setTarget(1);
  dialog.setChoices(kStandards);
  dialog.selectDeclared(3);
  EXPECT_EQ(dialog.selectedCondition(), 3);
  EXPECT_EQ(importTexts(dialog), (QStringList{"KvGA (recommended)", "FmDI ", "KvDI (no conversion)"}));
  EXPECT_EQ(dialog.convertTarget(), 1);
}

TEST(ImportDeclareAndConvertDialog, NoConversionWinsOverRecommended) {
  ImportDeclareAndConvertDialog dialog;
  dialog.setTargetCondition(1);
  dialog.setChoices(kStandards);
  dialog.setDeclaredCondition(1);
  EXPECT_EQ(importTexts(dialog).first(), "KvGA (no conversion)");
  EXPECT_EQ(dialog.selectedConvertCondition(), 1);
  dialog.setDeclaredCondition(4);
  EXPECT_EQ(importTexts(dialog), (QStringList{"NIST (no conversion)"}));
  EXPECT_EQ(dialog.selectedConvertCondition(), 4);
}

TEST(ImportDeclareAndConvertDialog, DeclaringBeforeTheChoicesSelectsNothing) {
  ImportDeclareAndConvertDialog dialog;
  EXPECT_EQ(dialog.selectedCondition(), 0);
  EXPECT_EQ(dialog.convertTarget(), 0);
  dialog.setDeclaredCondition(3);
  EXPECT_EQ(dialog.selectedCondition(), 0);
  dialog.setTarget(3);
  dialog.setChoices(kStandards);
  EXPECT_EQ(dialog.selectedCondition(), 1);
  EXPECT_EQ(dialog.convertTarget(), 3);
}

TEST(ImportDeclareAndConvertDialog, MissingTargetIsLoggedAndNothingIsRecommended) {
  ImportDeclareAndConvertDialog dialog;
  dialog.setChoices(kStandards);
  EXPECT_TRUE(mainLog().contains("ImportDeclareAndConvertDialog::setConvertChoices(): Calibration conversion not "
                                 "defined: from=1, to=-1."));
  for (const QString& text : importTexts(dialog))
    EXPECT_FALSE(text.contains("(recommended)")) << text.toStdString();
}

TEST(ImportDeclareAndConvertDialog, ModesSetLabelAndTitle) {
  ImportDeclareAndConvertDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Declare Measurement Calibration");
  dialog.setMode(1, "Reference chart");
  EXPECT_EQ(dialog.windowTitle(), "Import and Convert Measurements");
  EXPECT_EQ(dialog.inputLabel()->text(), "Reference chart:");
  EXPECT_FALSE(dialog.importBox()->isHidden());
  dialog.setMode(0, "ignored");
  EXPECT_EQ(dialog.windowTitle(), "Declare and Convert Measurements");
  EXPECT_EQ(dialog.inputLabel()->text(), "Declare as calibration:");
  EXPECT_TRUE(dialog.importBox()->isHidden());
  dialog.setMessage("Which standard?");
  EXPECT_EQ(dialog.promptLabel()->text(), "Which standard?");
}

TEST(ImportDeclareAndConvertDialog, ChoosingAnotherDeclaredStandardRefreshesAndAcceptReturnsOne) {
  ImportDeclareAndConvertDialog dialog;
  dialog.setTarget(2);
  dialog.setChoices(kStandards);
  QTimer::singleShot(0, &dialog, [&dialog] {
    // The user picks NIST in the declare box.
    dialog.declareBox()->setCurrentIndex(3);
    emit dialog.declareBox()->activated(3);
    dialog.accept();
  });
  EXPECT_EQ(dialog.exec(), 1);
  EXPECT_EQ(dialog.selectedCondition(), 4);
  EXPECT_EQ(importTexts(dialog), (QStringList{"NIST (no conversion)"}));
}

TEST(ImportDeclareAndConvertDialog, ConversionListsByDeclaredAndTarget) {
  struct Case {
    int declared, target;
    QStringList offered;
    int current;
  };
  const Case cases[] = {
      {1, 1, {"KvGA (no conversion)", "FmDI ", "KvDI "}, 1},
      {1, 3, {"KvGA (no conversion)", "FmDI ", "KvDI (recommended)"}, 3},
      {2, 1, {"KvGA (recommended)", "FmDI (no conversion)", "KvDI "}, 1},
      {3, 2, {"KvGA ", "FmDI (recommended)", "KvDI (no conversion)"}, 2},
      {3, 4, {"KvGA ", "FmDI ", "KvDI (no conversion)"}, 1},  // target not offered: the first stays
      {4, 1, {"NIST (no conversion)"}, 4},
      {5, 1, {"Reference (no conversion)"}, 5},
      {0, 1, {"Unknown (no conversion)"}, 0},
  };
  const QMap<int, QString> all{{0, "Unknown"}, {1, "KvGA"}, {2, "FmDI"}, {3, "KvDI"}, {4, "NIST"}, {5, "Reference"}};
  for (const Case& c : cases) {
    ImportDeclareAndConvertDialog dialog;
    dialog.setMode(1, QStringLiteral("Sample"));
    dialog.setTargetCondition(c.target);
    dialog.setChoices(all);
    dialog.setDeclaredCondition(c.declared);
    EXPECT_EQ(dialog.selectedCondition(), c.declared);
    EXPECT_EQ(importTexts(dialog), c.offered) << c.declared << " " << c.target;
    EXPECT_EQ(dialog.selectedConvertCondition(), c.current) << c.declared << " " << c.target;
    EXPECT_EQ(dialog.convertTarget(), c.current);
  }
}

TEST(ImportDeclareAndConvertDialog, TheFormAtConstruction) {
  ImportDeclareAndConvertDialog dialog;
  EXPECT_EQ(dialog.objectName(), "ImportDeclareAndConvertDialog");
  EXPECT_EQ(dialog.minimumSize(), QSize(500, 230));
  EXPECT_EQ(dialog.property("styleSheet").toString(), "setuppage");
  EXPECT_TRUE(dialog.promptLabel()->text().isEmpty());
  EXPECT_EQ(dialog.inputLabel()->text(), "%1:");
  EXPECT_EQ(dialog.findChild<QLabel*>("_importAsLbl")->text(), "Import as calibration:");
  EXPECT_EQ(dialog.findChild<QLabel*>("label")->pixmap()->size(), QSize(60, 54));
  EXPECT_EQ(dialog.selectedCondition(), 0);
  EXPECT_EQ(dialog.selectedConvertCondition(), 0);
  // The neighbours' words reach the same state.
  dialog.setChoices(kStandards);
  dialog.setTarget(1);
  dialog.selectDeclared(3);
  EXPECT_EQ(dialog.selectedCondition(), 3);
  EXPECT_EQ(dialog.convertTarget(), 1);
  dialog.setPrompt("The measurements declare KvDI.");
  dialog.setObjectName("ImportDeclareAndConvertDialog");
  dialog.resize(647, 277);
  widgetpixels::picture(dialog);
}
