#include "instruments/DeviceSDKWrapper.h"
#include "core/IlluminationModeList.h"
#include "core/MeasurementConditionNames.h"
#include "instruments/tests/QObjectOnlyTranslator.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> codesOf(const MeasurementDeviceMap_t& map) {
  std::vector<int> codes;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    codes.push_back(int(it.key()));
  return codes;
}

using Codes = std::vector<int>;

} // namespace

TEST(InstrumentNameTables, EachTableHoldsItsCodes) {
  const struct {
    const char* name;
    MeasurementDeviceMap_t map;
    Codes codes;
  } cases[] = {
      {"spot", DeviceSDKWrapper::spotInstrumentNames(), {3, 5, 10}},
      {"chart", DeviceSDKWrapper::chartInstrumentNames(), {-1, 0, 1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 18}},
      {"link", DeviceSDKWrapper::linkWorkflowInstrumentNames(), {0, 1, 4, 6, 11, 12, 13, 14, 16}},
      {"display", DeviceSDKWrapper::displayInstrumentNames(), {0, 1, 4, 15, 18}},
      {"reader", DeviceSDKWrapper::chartReaderModelNames(), {11, 12, 13, 14}},
      {"row", DeviceSDKWrapper::rowInstrumentNames(), {0, 1, 2, 4, 6, 7, 8, 9}},
      {"workflow 8",
       DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterProfileREZ),
       {0, 1, 4, 6, 7, 8, 11, 12, 13, 14}},
      {"workflow 18",
       DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureChart),
       {0, 1, 2, 4, 6, 7, 8, 9}},
      {"workflow 13",
       DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterQA),
       {0, 1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codesOf(c.map), c.codes);
  }
  EXPECT_FALSE(DeviceSDKWrapper::chartInstrumentNames().contains(eZaDav));
  EXPECT_EQ(DeviceSDKWrapper::chartInstrumentNames().value(eZaDav), QString());
}

TEST(InstrumentNameTables, NamesOfEveryCode) {
  MeasurementDeviceMap_t all = DeviceSDKWrapper::chartInstrumentNames();
  all.insert(DeviceSDKWrapper::spotInstrumentNames());
  all.insert(DeviceSDKWrapper::linkWorkflowInstrumentNames());
  const QStringList expected = {"unknown",        "ZaDav 3 SA",
                                "ZaDav 3 PLUS",   "ZaDav 3 PLUS M3",
                                "ZaDav",          "ZaDav 2",
                                "QeTarvo",        "QeTarvo 2",
                                "QeTarvo 3",      "QeTarvo 3 PLUS",
                                "QeTarvo 3 PLUS M3", "QeTarvo (Compatibility Mode)",
                                "QeSorta",        "QeSorta XL",
                                "QeSorta 2",      "QeSorta 2 XL",
                                "QeDisplay",      "LanternaMeter",
                                "QeDisplay PLUS"};
  EXPECT_EQ(all.values(), expected);
}

TEST(InstrumentNameTables, ScanModesAndLayoutTypes) {
  EXPECT_EQ(DeviceSDKWrapper::scanModeNames().values(),
            (QStringList{"Single Scan", "Dual Scan", "Single Spot", "Dual Spot", "Single Spot M3", "Single Scan M3"}));
  const struct {
    int device, scanMode;
  } scans[] = {{0, 1}, {1, 1}, {2, 6}, {4, 2}, {6, 2}, {7, 1}, {8, 1}, {9, 6}, {3, 1}, {-1, 1}, {18, 1}};
  for (const auto& s : scans)
    EXPECT_EQ(DeviceSDKWrapper::defaultScanMode(MeasurementDevice(s.device)), s.scanMode) << s.device;

  const int layouts[] = {6, 5, 5, -1, 4, -1, 9, 11, 10, 10, -1, 13, 14, 13, 14, -1, 17};
  for (int code = 0; code <= 16; ++code)
    EXPECT_EQ(DeviceSDKWrapper::instrumentLayoutType(MeasurementDevice(code)), layouts[code]) << code;
  EXPECT_EQ(DeviceSDKWrapper::instrumentLayoutType(eMeasurementDeviceNone), -1);
  EXPECT_EQ(DeviceSDKWrapper::instrumentLayoutType(eQeDisplayPlus), -1);

  const int devices[] = {4, 1, 0, -1, -1, -1, 8, 7, -1, 11, -1, -1, -1, 16};
  for (int type = 4; type <= 17; ++type)
    EXPECT_EQ(int(DeviceSDKWrapper::deviceForInstrumentLayoutType(type)), devices[type - 4]) << type;
  EXPECT_EQ(int(DeviceSDKWrapper::deviceForInstrumentLayoutType(3)), -1);
  EXPECT_EQ(int(DeviceSDKWrapper::deviceForInstrumentLayoutType(18)), -1);
  // Not inverse for every code.
  EXPECT_EQ(DeviceSDKWrapper::instrumentLayoutType(eQeSortaXL), 14);
  EXPECT_EQ(int(DeviceSDKWrapper::deviceForInstrumentLayoutType(14)), -1);
}

TEST(MeasurementConditionNames, TextsOfEachStyle) {
  MeasurementConditionNames* names = MeasurementConditionNames::instance();
  const struct {
    int condition;
    const char *longText, *shortText, *bracketed;
  } rows[] = {
      {-1, "?", "?", "Unknown"},
      {0, "M0 (UV Included)", "M0", "UV included [M0]"},
      {1, "M1 (D50)", "M1", "[M1]"},
      {2, "M2 (UV Excluded)", "M2", "UV excluded [M2]"},
      {3, "M3 (Polarized)", "M3", "Polarized [M3]"},
      {4, "Custom", "Cus", "Custom"},
      {5, "Ambient Measurements", "Amb", nullptr},
      {6, "Emissive Measurements", "Esv", nullptr},
  };
  const QString fallback = QStringLiteral("fallback");
  for (const auto& r : rows) {
    const auto condition = eIlluminationMode(r.condition);
    EXPECT_EQ(names->nameOf(condition, eIllumStringLong, fallback), QString::fromUtf8(r.longText));
    EXPECT_EQ(names->nameOf(condition, eIllumStringShort, fallback), QString::fromUtf8(r.shortText));
    EXPECT_EQ(names->nameOf(condition, eIllumStringBracketed, fallback),
              r.bracketed ? QString::fromUtf8(r.bracketed) : fallback);
  }
  EXPECT_TRUE(names->names(eIllumStringFormat(4)).isEmpty());
  EXPECT_TRUE(names->names(eIllumStringFormat(0)).isEmpty());
  EXPECT_EQ(names->names(eIllumStringBracketed).size(), 6);
}

TEST(MeasurementConditionNames, ConditionsFromTexts) {
  MeasurementConditionNames* names = MeasurementConditionNames::instance();
  EXPECT_EQ(names->conditionForName("Custom", eIllumStringLong), eIlluminationCustom);
  EXPECT_EQ(names->conditionForName("Custom", eIllumStringBracketed), eIlluminationCustom);
  EXPECT_EQ(names->conditionForName("?", eIllumStringShort), eIlluminationNone);
  EXPECT_EQ(names->conditionForName("[M1]", eIllumStringBracketed), eIlluminationM1);
  EXPECT_EQ(names->conditionForName("M1", eIllumStringLong), eIlluminationNone);
  EXPECT_EQ(names->conditionForName("Amb", eIllumStringFormat(7)), eIlluminationNone);

  const struct {
    const char* text;
    int condition;
  } texts[] = {{"m1 only", -1}, {"M1 and M2", 1}, {"xM3", 3}, {"M2 M0", 0}, {"", -1}};
  for (const auto& t : texts)
    EXPECT_EQ(MeasurementConditionNames::conditionFromText(t.text), t.condition) << t.text;

  EXPECT_EQ(names->conditions(), (KvCT::IlluminationModeList{eIlluminationM0, eIlluminationM1, eIlluminationM2,
                                                             eIlluminationM3, eIlluminationAmbient,
                                                             eIlluminationEmissive}));
  EXPECT_EQ(names->deviceIlluminationMap(), (QMap<int, int>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(IlluminationModeList, RendersInEachStyle) {
  const KvCT::IlluminationModeList list{eIlluminationM0, eIlluminationM2, eIlluminationAmbient};
  EXPECT_EQ(list.toString(eIllumStringShort), QStringLiteral("M0/M2/Amb"));
  EXPECT_EQ(list.toString(eIllumStringLong), QStringLiteral("M0 (UV Included)/M2 (UV Excluded)/Ambient Measurements"));
  EXPECT_EQ(list.toStringList(eIllumStringBracketed),
            (QStringList{"UV included [M0]", "UV excluded [M2]", "<error>"}));
  EXPECT_EQ(list.toString(eIllumStringFormat(9)), QStringLiteral("<error>/<error>/<error>"));
  EXPECT_EQ(KvCT::IlluminationModeList().toString(eIllumStringShort), QString());
  EXPECT_EQ(KvCT::IlluminationModeList{eIlluminationNone}.toString(eIllumStringShort), QStringLiteral("?"));
}

TEST(IlluminationModeList, TextsTranslateInTheQObjectContext) {
  QObjectOnlyTranslator translator({{"M0", "M0-fr"}, {"<error>", "<erreur>"}, {"unknown", "inconnu"},
                                    {"Dual Scan", "Double passage"}});
  QCoreApplication::installTranslator(&translator);
  const KvCT::IlluminationModeList list{eIlluminationM0, eIlluminationM1};
  EXPECT_EQ(list.toString(eIllumStringShort), QStringLiteral("M0-fr/M1"));
  EXPECT_EQ(list.toString(eIllumStringFormat(0)), QStringLiteral("<erreur>/<erreur>"));
  EXPECT_EQ(DeviceSDKWrapper::chartInstrumentNames().value(eMeasurementDeviceNone), QStringLiteral("inconnu"));
  EXPECT_EQ(DeviceSDKWrapper::scanModeNames().value(2), QStringLiteral("Double passage"));
  QCoreApplication::removeTranslator(&translator);
  // The tables keep the language of their first use.
  EXPECT_EQ(list.toString(eIllumStringShort), QStringLiteral("M0-fr/M1"));
}
