/*
 * Checks how a printer QA record turns into a map of text attributes and back, and how it is
 * reset. The map carries the wedge type as a name and the reference file name; patch lists stay in
 * memory only.
 */
#include "core/BaseSettings.h"
#include "core/PrinterQAInfo.h"

#include <gtest/gtest.h>

TEST(PrinterQAInfo, NewRecordWritesEmptyAttributes) {
  PrinterQAInfo record;
  const QMap<QString, QString> attributes = record.getAttributes();
  EXPECT_EQ(attributes.keys(), (QStringList{"ControlWedgeType", "ReferenceFileName"}));
  EXPECT_TRUE(attributes.value("ControlWedgeType").isEmpty());
  EXPECT_TRUE(attributes.value("ReferenceFileName").isEmpty());
}

TEST(PrinterQAInfo, AttributesRoundTripWithoutThePatches) {
  // Takes a number from the name table itself, because only a wedge with a name can return from
  // its text.
  const int wedge = BaseSettings::controlWedgeNames().firstKey();
  PrinterQAInfo record;
  record.controlWedgeType = wedge;
  record.referenceFileName = "reference.mxf";
  // Filled so that the empty list at the end proves patches are not carried over.
  record.setControlWedgePatches(QList<KvCT::Patch>{KvCT::Patch()});
  PrinterQAInfo back;
  back.setAttributes(record.getAttributes());
  EXPECT_EQ(back.controlWedgeType, wedge);
  EXPECT_EQ(back.referenceFileName, "reference.mxf");
  EXPECT_TRUE(back.controlWedgePatches.isEmpty());
}

TEST(PrinterQAInfo, UnknownWedgeNameGivesNoneAndMissingKeysKeepFields) {
  PrinterQAInfo record;
  record.controlWedgeType = BaseSettings::controlWedgeNames().firstKey();
  // A key that is absent leaves its field alone, whereas a wedge name not in the table sets the
  // type to -1. Unrelated keys are ignored.
  record.setAttributes({{"ReferenceFileName", "ref"}});
  EXPECT_EQ(record.controlWedgeType, BaseSettings::controlWedgeNames().firstKey());
  record.setAttributes({{"ControlWedgeType", "No such wedge"}, {"Other", "x"}});
  EXPECT_EQ(record.controlWedgeType, -1);
  EXPECT_EQ(record.referenceFileName, "ref");
}

TEST(PrinterQAInfo, ResetEmptiesEverything) {
  PrinterQAInfo record;
  record.controlWedgeType = 2;
  record.referenceFileName = "ref";
  record.setControlWedgePatches(QList<KvCT::Patch>{KvCT::Patch()});
  record.setReferencePatches(QList<KvCT::Patch>{KvCT::Patch(), KvCT::Patch()});
  // Passing the record its own list must not empty it, as clearing before copying could.
  record.setReferencePatches(record.referencePatches);
  EXPECT_EQ(record.referencePatches.size(), 2);
  record.reset();
  EXPECT_EQ(record.controlWedgeType, -1);
  EXPECT_TRUE(record.referenceFileName.isEmpty());
  EXPECT_TRUE(record.controlWedgePatches.isEmpty());
  EXPECT_TRUE(record.referencePatches.isEmpty());
}
