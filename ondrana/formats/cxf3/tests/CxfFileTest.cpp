#include "formats/cxf3/CxfFile.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"
#include "formats/cxf3/tests/SpectralSheets.h"

#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "core/SpectralColorValue.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <iostream>
#include <memory>

#include <gtest/gtest.h>

using namespace cxfimporttest;

namespace {

// A measured group under its own condition, with the condition's
// illumination and filter codes (-1: not written).
struct MeasuredGroup {
  QString group;
  std::vector<std::vector<double>> values;
  int32_t colorSpace;
  int illumination;
  int filter;
};

// A colour-group file written with the program's stream base: CMYK targets
// and the measured groups, each under its own measurement condition.
QString writeGroupFile(const QString& name, int patches, const std::vector<MeasuredGroup>& groups) {
  return writeMeasurementFile(name, sampleSpectra(patches), QString(), nullptr, [&](CxfIO& document) {
    for (const MeasuredGroup& g : groups) {
      const int64_t id = cxftest::makeString(g.group + "_spec");
      const int64_t group = cxftest::makeString(g.group);
      int64_t err = 0, message = 0;
      engine().call(VDT_FN(KvCxf3AddMeasurementCondition), document.stream(), id, &err);
      if (g.illumination >= 0)
        engine().call(VDT_FN(KvCxf3SetMeasurementIllumination),
                      document.stream(), id, g.illumination, &err);
      if (g.filter >= 0)
        engine().call(VDT_FN(KvCxf3SetMeasurementFilterType),
                      document.stream(), id, g.filter, &err);
      Colors colors(g.values, g.colorSpace);
      engine().call(VDT_FN(KvCxf3AddMeasuredColors), document.stream(), group, id, colors.data(), colors.count(), &message, &err);
      EXPECT_EQ(err, 0) << g.group.toStdString();
      cxftest::releaseString(message);
      cxftest::releaseString(id);
      cxftest::releaseString(group);
    }
  });
}

std::vector<double> firstValue(const KvCT::Patch& patch, eIlluminationMode condition, KvCT::KvColorSpace space) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(space, value))
    return {};
  return value->coordinates();
}

// The patch's spectrum under the condition on the program's grid (380 to
// 730 nm by 10 nm); empty without one.
std::vector<double> gridSpectrumOf(const KvCT::Patch& patch, eIlluminationMode condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  std::vector<double> grid;
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value))
    return grid;
  auto* spectrum = dynamic_cast<KvCT::SpectralColorValue*>(value);
  if (!spectrum || !spectrum->coordinates(KvCT::SpectralRange(), grid))
    grid.clear();
  return grid;
}

void expectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-6) << "value " << i;
}

const std::vector<std::vector<double>> kLab = {{50.0, 10.0, -20.0}, {90.0, -1.0, 2.5}, {20.0, 30.0, 10.0}};

QString handWritten(const char* name) { return QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/") + name; }

// Answers the measurement-condition question with `condition` once the
// dialog shows; `asked` tells whether it did.
void answerConditionQuestion(int condition, const std::shared_ptr<bool>& asked, int tries = 5000) {
  QTimer::singleShot(1, [=]() {
    auto* dialog = qobject_cast<SelectMeasurementConditionDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (tries > 0)
        answerConditionQuestion(condition, asked, tries - 1);
      return;
    }
    *asked = true;
    if (QRadioButton* button = dialog->conditionButton(condition))
      button->setChecked(true);
    dialog->accept();
  });
}

}  // namespace

// A file the program wrote, read back by colour group: the groups listed by
// the colour spaces asked for, device targets and measured colours with the
// condition the file gives.
TEST(CxfFile, GroupsTargetsAndMeasurementsRoundTrip) {
  loadEngines();
  const auto spectra = sampleSpectra(3);
  const QString file = writeGroupFile(QStringLiteral("groups.cxf"), 3,
                                      {{"M0_Measurement", spectra, 12, 0, 1}, {"Lab_M1", kLab, 1, 1, 2}});
  EXPECT_EQ(cxftest::schemaErrors(file), "");
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  EXPECT_TRUE(reader.isParsed());

  QStringList all;
  ASSERT_TRUE(reader.objectTypes(all));
  EXPECT_TRUE(all.contains("Target"));
  EXPECT_TRUE(all.contains("M0_Measurement"));
  EXPECT_TRUE(all.contains("Lab_M1"));

  QStringList measured;
  ASSERT_TRUE(reader.getColorGroups({1, 12}, measured));
  EXPECT_TRUE(measured.contains("M0_Measurement"));
  EXPECT_TRUE(measured.contains("Lab_M1"));
  EXPECT_FALSE(measured.contains("Target"));
  EXPECT_TRUE(measured.contains("Measurement")) << "the spectra of the base file";
  EXPECT_EQ(measured.count("Lab_M1"), 1);
  QStringList devices;
  ASSERT_TRUE(reader.getColorGroups({5, 9, 13, 14, 15, 16}, devices));
  EXPECT_EQ(devices, QStringList{"Target"});
  QStringList none;
  EXPECT_FALSE(reader.getColorGroups({2}, none));
  EXPECT_TRUE(mainLogHas("CxF3: No L*a*b* or Spectral colors found."));

  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.getTargetColors("Target", 9, patches));
  ASSERT_EQ(patches.size(), 3);
  const auto cmyk = sampleCmyk(3);
  for (int p = 0; p < 3; ++p) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patches[p].targetColor(target));
    expectValues(target->coordinates(), cmyk[size_t(p)]);
  }
  ASSERT_TRUE(reader.getMeasuredColors("M0_Measurement", patches, eIlluminationNone));
  ASSERT_TRUE(reader.getMeasuredColors("Lab_M1", patches, eIlluminationNone));
  ASSERT_EQ(patches.size(), 3);
  for (int p = 0; p < 3; ++p) {
    expectValues(firstValue(patches[p], eIlluminationM0, KvCT::KvCS_Spectral), spectra[size_t(p)]);
    expectValues(firstValue(patches[p], eIlluminationM1, KvCT::KvCS_Lab), kLab[size_t(p)]);
  }

  // Targets must be device colours.
  QList<KvCT::Patch> labTargets;
  EXPECT_FALSE(reader.getTargetColors("Lab_M1", 1, labTargets));
  EXPECT_TRUE(mainLogHas("Unsupported colorspace '"));
  EXPECT_TRUE(reader.close());
  EXPECT_FALSE(reader.close());
}

// The condition of a group from its illumination and filter codes.
TEST(CxfFile, ConditionFromTheFile) {
  loadEngines();
  const struct {
    int illumination;
    int filter;
    eIlluminationMode expected;
  } cases[] = {{0, 2, eIlluminationM0}, {1, 2, eIlluminationM1}, {2, 2, eIlluminationM2},
               {2, 1, eIlluminationM0}, {4, 2, eIlluminationM2}, {1, -1, eIlluminationM1}};
  std::vector<MeasuredGroup> groups;
  for (size_t i = 0; i < std::size(cases); ++i)
    groups.push_back({QStringLiteral("G%1").arg(i), kLab, 1, cases[i].illumination, cases[i].filter});
  const QString file = writeGroupFile(QStringLiteral("conditions.cxf"), 3, groups);
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    QList<KvCT::Patch> patches;
    ASSERT_TRUE(reader.getMeasuredColors(QStringLiteral("G%1").arg(i), patches, eIlluminationNone));
    ASSERT_EQ(patches.size(), 3) << "new patches for an empty list";
    EXPECT_EQ(patches[0].mConditionList(), KvCT::IlluminationModeList{cases[i].expected});
  }
}

TEST(CxfFile, CountMismatchLeavesThePatches) {
  loadEngines();
  const QString file = writeGroupFile(QStringLiteral("mismatch.cxf"), 3, {{"Two", {kLab[0], kLab[1]}, 1, 2, 2}});
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.getTargetColors("Target", 9, patches));
  EXPECT_FALSE(reader.getMeasuredColors("Two", patches, eIlluminationM2));
  ASSERT_EQ(patches.size(), 3);
  EXPECT_EQ(patches[0].measuredColorCount(), 0);
  EXPECT_TRUE(mainLogHas("Cannot import measurements from ObjectType (Two).\nThe number of  measurements (2) does not "
                         "equal the current number of patches (3)."));
  EXPECT_FALSE(reader.getMeasuredColors("NoSuchGroup", patches, eIlluminationM2));
}

TEST(CxfFile, ReaderStates) {
  loadEngines();
  CxfFile reader;
  EXPECT_FALSE(reader.parse());
  EXPECT_TRUE(mainLogHas("CxF3 file must be opened first.\nfile: "));
  EXPECT_FALSE(reader.close());
  EXPECT_FALSE(reader.open(vdt::test::makeTempFolder(QStringLiteral("cxfimport")) + "/missing.cxf"));
  EXPECT_TRUE(mainLogHas("CxF3 file open failed.\nfile: "));

  const QString damaged = vdt::test::makeTempFolder(QStringLiteral("cxfimport")) + "/damaged.cxf";
  QFile out(damaged);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resour");
  out.close();
  CxfFile broken;
  ASSERT_TRUE(broken.open(damaged));
  EXPECT_FALSE(broken.parse());
  EXPECT_TRUE(mainLogHas("CxF3 parse failed.\nfile: " + damaged));
}

// The standard the file names, else the user's declaration.
TEST(CxfFile, CalibrationStandardOfTheFile) {
  loadEngines();
  const QString fmdi = writeMeasurementFile(QStringLiteral("std.cxf"), sampleSpectra(2), QStringLiteral("FmDI"));
  const QString unnamed = writeMeasurementFile(QStringLiteral("nostd.cxf"), sampleSpectra(2), QString());
  {
    ScriptedQuestions questions;
    CxfFile reader;
    ASSERT_TRUE(reader.open(fmdi));
    ASSERT_TRUE(reader.parse());
    EXPECT_EQ(reader.calibrationStandardName("Measurement"), "FmDI");
    EXPECT_EQ(reader.calibrationStandardName("NoSuchGroup"), "");
    eDeviceCalibrationStandard standard = kCalibrationStandardUnknown;
    ASSERT_TRUE(reader.calibrationStandard("Which?", standard));
    EXPECT_EQ(standard, kCalibrationStandardFmDI);
    EXPECT_TRUE(questions.declareDialogs.empty());
  }
  for (bool accept : {true, false}) {
    ScriptedQuestions questions;
    if (accept)
      questions.acceptWith(kCalibrationStandardKvDI, -1);
    CxfFile reader;
    ASSERT_TRUE(reader.open(unnamed));
    ASSERT_TRUE(reader.parse());
    eDeviceCalibrationStandard standard = kCalibrationStandardNIST;
    EXPECT_EQ(reader.calibrationStandard("Which standard?", standard), accept);
    ASSERT_EQ(questions.declareDialogs.size(), 1u);
    EXPECT_EQ(questions.declareDialogs[0].message, "Which standard?");
    EXPECT_EQ(questions.declareDialogs[0].title, "Declare and Convert Measurements");
    EXPECT_FALSE(questions.declareDialogs[0].declared.contains("Unknown"));
    if (accept) {
      EXPECT_EQ(standard, kCalibrationStandardKvDI);
    }
  }
}

// A group's FmDI spectra converted to KvGA read back converted, exactly as
// the calibration library converts them; L*a*b* groups cannot be converted.
TEST(CxfFile, GroupConvertedToKvGA) {
  loadEngines();
  const auto spectra = sampleSpectra(3);
  const QString file = writeGroupFile(QStringLiteral("convert.cxf"), 3,
                                      {{"Spectra", spectra, 12, 2, 2}, {"Lab", kLab, 1, 2, 2}});
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  RecordedMessages messages;
  ASSERT_TRUE(reader.convertToKvGA("Spectra", "FmDI"));
  EXPECT_TRUE(messages.texts.isEmpty());
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.getMeasuredColors("Spectra", patches, eIlluminationM2));
  ASSERT_EQ(patches.size(), 3);
  for (int p = 0; p < 3; ++p)
    expectValues(firstValue(patches[p], eIlluminationM2, KvCT::KvCS_Spectral), calTransform(spectra[size_t(p)], 1, 2));
  const int64_t* colors = nullptr;
  int count = 0;
  ASSERT_TRUE(reader.getColorObjects("Spectra", 12, colors, count));
  ASSERT_EQ(count, 3);
  expectValues(cxftest::coordinates(colors[2], 36), calTransform(spectra[2], 1, 2));
  cxftest::releaseColors(colors, count);

  EXPECT_FALSE(reader.convertToKvGA("Lab", "FmDI"));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(messages.texts[0], "Cannot convert color data to KvGA: no reflectance data.\nObjectType: Lab");
  EXPECT_FALSE(reader.convertToKvGA("Spectra", "NIST"));
  ASSERT_EQ(messages.texts.size(), 2);
  EXPECT_EQ(messages.texts[1], "Unsupported transformation from 'NIST' to KvGA.\nObjectType: Spectra");
  EXPECT_EQ(messages.kinds[1], MessagePresenter::Kind::Critical);
}

// The main program's save of a profiling chart, read by colour group: two
// CMYK targets and their M1 spectra in KvGA.
TEST(CxfFile, MainProgramsSaveReadsByGroup) {
  loadEngines();
  ScriptedQuestions questions;
  CxfFile reader;
  ASSERT_TRUE(reader.open(QStringLiteral(CXF3_GOLDEN_DIR "/small-ondrana.cxf")));
  ASSERT_TRUE(reader.parse());
  QStringList measured;
  ASSERT_TRUE(reader.getColorGroups({1, 12}, measured));
  EXPECT_EQ(measured, QStringList{"M1_Measurement"});
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.getTargetColors("Target", 9, patches));
  ASSERT_EQ(patches.size(), 2);
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(patches[1].targetColor(target));
  expectValues(target->coordinates(), {1.5, 99.0, 0.1, 1.0 / 3.0});
  ASSERT_TRUE(reader.getMeasuredColors("M1_Measurement", patches, eIlluminationNone));
  EXPECT_EQ(patches[0].mConditionList(), KvCT::IlluminationModeList{eIlluminationM1});
  EXPECT_EQ(firstValue(patches[0], eIlluminationM1, KvCT::KvCS_Spectral).size(), 36u);
  eDeviceCalibrationStandard standard = kCalibrationStandardUnknown;
  ASSERT_TRUE(reader.calibrationStandard("Which?", standard));
  EXPECT_EQ(standard, kCalibrationStandardKvGA);
  EXPECT_TRUE(questions.declareDialogs.empty());
}

// A file written by hand to the core's rules: no creator, sRGB targets after
// the measured values, and per object an L*a*b* value, then a spectrum and
// an XYZ value: every value is read by its colour space, none is lost.
TEST(CxfFile, EveryValueOfAnObjectIsRead) {
  loadEngines();
  const QString file = handWritten("several-values.cxf");
  EXPECT_EQ(cxftest::schemaErrors(file), "");
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  QStringList targets;
  ASSERT_TRUE(reader.getColorGroups({5, 9, 13, 14, 15, 16}, targets));
  EXPECT_EQ(targets, QStringList{"Patch"});
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.getTargetColors("Patch", 5, patches));
  ASSERT_EQ(patches.size(), 3);
  const std::vector<std::vector<double>> rgb = {{255, 128, 0}, {10, 20, 30}, {200, 200, 200}};
  const std::vector<std::vector<double>> xyz = {{18.4, 18.42, 12.1}, {76.2, 76.3, 61.9}, {4.5, 2.98, 1.7}};
  for (int p = 0; p < 3; ++p) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patches[p].targetColor(target));
    EXPECT_EQ(target->colorSpace(), KvCT::KvCS_RGB);
    expectValues(target->coordinates(), rgb[size_t(p)]);
  }
  ASSERT_TRUE(reader.getMeasuredColors("Patch", patches, eIlluminationNone));
  ASSERT_EQ(patches.size(), 3);
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(patches[p].mConditionList(), KvCT::IlluminationModeList{eIlluminationM2});
    std::vector<double> spectrum;
    for (int i = 0; i < 36; ++i)
      spectrum.push_back(0.05 + 0.02 * i + 0.1 * p);
    expectValues(firstValue(patches[p], eIlluminationM2, KvCT::KvCS_Spectral), spectrum);
    expectValues(firstValue(patches[p], eIlluminationM2, KvCT::KvCS_Lab), kLab[size_t(p)]);
    expectValues(firstValue(patches[p], eIlluminationM2, KvCT::KvCS_XYZ), xyz[size_t(p)]);
  }
  // The spectra of the group, converted, stand in for the file's.
  ASSERT_TRUE(reader.convertToKvGA("Patch", "FmDI"));
  const int64_t* colors = nullptr;
  int count = 0;
  ASSERT_TRUE(reader.getColorObjects("Patch", 12, colors, count));
  ASSERT_EQ(count, 3);
  cxftest::releaseColors(colors, count);
}

// A file that names no condition for its measurements: the user says which
// one they hold (M3 read as M2), rather than the reader filing them as M2
// unasked. A condition given by the caller asks nothing.
TEST(CxfFile, UserNamesTheConditionTheFileDoesNotGive) {
  loadEngines();
  const QString file = handWritten("no-condition.cxf");
  EXPECT_EQ(cxftest::schemaErrors(file), "");
  const struct {
    int answer;
    eIlluminationMode expected;
  } cases[] = {{0, eIlluminationM0}, {1, eIlluminationM1}, {2, eIlluminationM2}, {3, eIlluminationM2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    CxfFile reader;
    ASSERT_TRUE(reader.open(file));
    ASSERT_TRUE(reader.parse());
    auto asked = std::make_shared<bool>(false);
    answerConditionQuestion(c.answer, asked);
    QList<KvCT::Patch> patches;
    ASSERT_TRUE(reader.getMeasuredColors("Measurement", patches, eIlluminationNone));
    EXPECT_TRUE(*asked);
    ASSERT_EQ(patches.size(), 3);
    EXPECT_EQ(patches[0].mConditionList(), KvCT::IlluminationModeList{c.expected});
    expectValues(firstValue(patches[2], c.expected, KvCT::KvCS_Lab), kLab[2]);
  }
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  auto asked = std::make_shared<bool>(false);
  answerConditionQuestion(0, asked, 50);
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.getMeasuredColors("Measurement", patches, eIlluminationM1));
  EXPECT_FALSE(*asked);
  EXPECT_EQ(patches[0].mConditionList(), KvCT::IlluminationModeList{eIlluminationM1});
}

// A file of another program, written by hand to the core's rules: no
// creator, spectra as spectral points (uneven ones, which the engine brings
// to 10 nm, and even ones 20 nm apart), CMYK with two spot colours beside an
// L*a*b* value, and transmittance spectra. Every object of every group is
// read, each spectrum lands on our 380 to 730 nm grid with the values of its
// points (held flat beyond them), and the extra inks keep their percentages.
TEST(CxfFile, ForeignSpectraAndInksReadCompletely) {
  loadEngines();
  const QString file = handWritten("spectral-points.cxf");
  EXPECT_EQ(cxftest::schemaErrors(file), "");
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  QStringList measured;
  ASSERT_TRUE(reader.getColorGroups({1, 12}, measured));
  EXPECT_EQ(measured, (QStringList{"Patch", "Even", "Film"}));

  QList<KvCT::Patch> inked;
  ASSERT_TRUE(reader.getTargetColors("Patch", 14, inked));
  const std::vector<std::vector<double>> inks = {
      {10, 20, 30, 0, 55.5, 100}, {0, 0, 0, 100, 0, 12.25}, {50, 40, 30, 20, 100, 0}};
  ASSERT_EQ(inked.size(), 3);
  for (int p = 0; p < 3; ++p) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(inked[p].targetColor(target));
    EXPECT_EQ(target->colorSpace(), KvCT::KvCS_6Color);
    expectValues(target->coordinates(), inks[size_t(p)]);
  }

  // Per group: the condition its specification gives, and on our grid the
  // first object's values at some wavelengths, each further object's raised
  // by `offset`.
  const struct {
    const char* group;
    int objects;
    eIlluminationMode condition;
    std::vector<std::pair<int, double>> atWavelength;
    double offset;
  } cases[] = {
      {"Patch", 3, eIlluminationM0,
       {{380, 0.10}, {390, 0.14}, {400, 0.18}, {420, 0.28}, {500, 0.50}, {600, 0.8 - 0.1 * 40 / 90}, {730, 0.90}},
       0.05},
      {"Even", 2, eIlluminationM0, {{380, 0.2}, {400, 0.2}, {410, 0.205}, {420, 0.21}, {700, 0.35}, {730, 0.35}}, 0.3},
      {"Film", 2, eIlluminationM2, {{380, 0.01}, {500, 0.25}, {730, 0.71}}, 0.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // The inked targets take their measurements; the other groups make
    // new patches.
    QList<KvCT::Patch> others;
    QList<KvCT::Patch>& patches = QString(c.group) == "Patch" ? inked : others;
    ASSERT_TRUE(reader.getMeasuredColors(c.group, patches, eIlluminationNone));
    ASSERT_EQ(patches.size(), c.objects);
    for (int p = 0; p < c.objects; ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(patches[p].mConditionList(), KvCT::IlluminationModeList{c.condition});
      const std::vector<double> grid = gridSpectrumOf(patches[p], c.condition);
      ASSERT_EQ(grid.size(), 36u);
      for (const auto& [wavelength, expected] : c.atWavelength)
        EXPECT_NEAR(grid[size_t((wavelength - 380) / 10)], expected + c.offset * p, 1e-9) << wavelength << " nm";
    }
  }
  // The L*a*b* value beside each spectrum is read too, and the targets stay.
  const std::vector<std::vector<double>> lab = {{61.5, 12.25, -4}, {20, 1, -2}, {45, 30, 10}};
  for (int p = 0; p < 3; ++p) {
    expectValues(firstValue(inked[p], eIlluminationM0, KvCT::KvCS_Lab), lab[size_t(p)]);
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(inked[p].targetColor(target));
    expectValues(target->coordinates(), inks[size_t(p)]);
  }
}

// Objects measured under several conditions (another program's file): the
// spectra of every condition are read, each under its own condition.
TEST(CxfFile, EveryConditionOfTheSameObjectsIsRead) {
  loadEngines();
  const char* const illuminations[] = {"M0_Incandescent", "M1_Daylight", "M2_UVExcluded"};
  const auto spectrum = [](int condition, int patch) {
    QByteArray list;
    for (int i = 0; i < 36; ++i)
      list += QByteArray::number(0.1 + 0.01 * i + 0.1 * patch + 0.001 * condition) + ' ';
    return list.trimmed();
  };
  QByteArray text = "<?xml version='1.0'?><cc:CxF xmlns:cc='http://colorexchangeformat.com/CxF3-core'>"
                    "<cc:FileInformation><cc:Creator>Another Program</cc:Creator>"
                    "<cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate></cc:FileInformation>"
                    "<cc:Resources><cc:ObjectCollection>";
  for (int p = 0; p < 6; ++p) {
    text += "<cc:Object ObjectType='Measurement' Name='P" + QByteArray::number(p + 1) + "' Id='p" +
            QByteArray::number(p + 1) + "'><cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate><cc:ColorValues>";
    for (int c = 0; c < 3; ++c)
      text += "<cc:ReflectanceSpectrum StartWL='380' ColorSpecification='S" + QByteArray::number(c) + "'>" +
              spectrum(c, p) + "</cc:ReflectanceSpectrum>";
    text += "</cc:ColorValues></cc:Object>";
  }
  text += "</cc:ObjectCollection><cc:ColorSpecificationCollection>";
  for (int c = 0; c < 3; ++c)
    text += "<cc:ColorSpecification Id='S" + QByteArray::number(c) +
            "'><cc:MeasurementSpec><cc:MeasurementType>Spectrum_Reflectance</cc:MeasurementType>"
            "<cc:GeometryChoice><cc:UnknownGeometry>Unknown</cc:UnknownGeometry></cc:GeometryChoice>"
            "<cc:WavelengthRange StartWL='380' Increment='10'/><cc:Device><cc:DeviceIllumination>" +
            illuminations[c] + "</cc:DeviceIllumination></cc:Device></cc:MeasurementSpec></cc:ColorSpecification>";
  text += "</cc:ColorSpecificationCollection></cc:Resources></cc:CxF>";
  const QString file = vdt::test::makeTempFolder(QStringLiteral("cxfconditions")) + "/three.cxf";
  vdt::test::writeFile(file, text);
  EXPECT_EQ(cxftest::schemaErrors(file), "") << "the fixture keeps to the core";
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.getMeasuredColors("Measurement", patches, eIlluminationNone));
  ASSERT_EQ(patches.size(), 6);
  const eIlluminationMode conditions[] = {eIlluminationM0, eIlluminationM1, eIlluminationM2};
  int read = 0;
  for (int p = 0; p < 6; ++p) {
    SCOPED_TRACE(p);
    for (int c = 0; c < 3; ++c) {
      const std::vector<double> values = firstValue(patches[p], conditions[c], KvCT::KvCS_Spectral);
      ASSERT_EQ(values.size(), 36u) << "condition " << c;
      EXPECT_NEAR(values[0], 0.1 + 0.1 * p + 0.001 * c, 1e-9) << "condition " << c;
      ++read;
    }
  }
  EXPECT_EQ(read, 18) << "every spectrum of the file";
}

// A document of another program at 20 nm reads within a hundredth of a
// CIEDE2000 unit (mean) of the same reflectances at 10 nm: the readings
// between its bands come from the CIE's interpolation for reflectance, the
// same as a CGATS sheet's, not from straight lines.
TEST(CxfFile, TwentyNanometreSpectraKeepTheColoursOfTenNanometreOnes) {
  loadEngines();
  using namespace spectralsheets;
  const std::vector<std::vector<double>> spectra = tenNanometreReflectances();
  ASSERT_EQ(spectra.size(), 8u + 54u);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("cxftwenty"));
  const auto read = [&folder](const char* name, const QByteArray& text) {
    const QString file = folder + QLatin1Char('/') + QLatin1String(name);
    vdt::test::writeFile(file, text);
    std::vector<std::vector<double>> out;
    CxfFile reader;
    QList<KvCT::Patch> patches;
    if (!reader.open(file) || !reader.parse() || !reader.getMeasuredColors("Measurement", patches, eIlluminationNone))
      return out;
    for (const KvCT::Patch& patch : patches) out.push_back(firstSpectrum(patch));
    return out;
  };
  const std::vector<std::vector<double>> exact = read("ten.cxf", spectralDocument(spectra, 10));
  const std::vector<std::vector<double>> twenty = read("twenty.cxf", spectralDocument(spectra, 20));
  ASSERT_EQ(exact.size(), spectra.size());
  ASSERT_EQ(twenty.size(), spectra.size());
  for (size_t i = 0; i < spectra.size(); ++i) {
    ASSERT_EQ(exact[i].size(), 36u) << i;
    ASSERT_EQ(twenty[i].size(), 36u) << i;
    // Where the grids meet, the readings stand as written.
    for (size_t b = 0; b < 36; b += 2) EXPECT_NEAR(twenty[i][b], exact[i][b], 1e-12) << i << " " << b;
  }
  const Differences d = colourDifferences(exact, twenty);
  ASSERT_GE(d.mean, 0);
  EXPECT_LT(d.mean, 0.01);
  EXPECT_LT(d.max, 0.1);
  std::cout << "20 nm CxF3 document against 10 nm: mean " << d.mean << ", max " << d.max << " CIEDE2000\n";
}

namespace {

// A document of another program of M2 reflectance spectra, each given by its
// first wavelength and its count of readings: patch p's reading i is
// 0.1 + 0.01 i + 0.1 p.
QByteArray spectraDocument(const QList<std::pair<QByteArray, int>>& spectra) {
  QByteArray text = "<?xml version='1.0'?><cc:CxF xmlns:cc='http://colorexchangeformat.com/CxF3-core'>"
                    "<cc:FileInformation><cc:Creator>Another Program</cc:Creator>"
                    "<cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate></cc:FileInformation>"
                    "<cc:Resources><cc:ObjectCollection>";
  for (int p = 0; p < spectra.size(); ++p) {
    QByteArray list;
    for (int i = 0; i < spectra.at(p).second; ++i)
      list += QByteArray::number(0.1 + 0.01 * i + 0.1 * p) + ' ';
    text += "<cc:Object ObjectType='Measurement' Name='P" + QByteArray::number(p + 1) + "' Id='p" +
            QByteArray::number(p + 1) + "'><cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate><cc:ColorValues>" +
            "<cc:ReflectanceSpectrum StartWL='" + spectra.at(p).first + "' ColorSpecification='S'>" + list.trimmed() +
            "</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object>";
  }
  return text + "</cc:ObjectCollection><cc:ColorSpecificationCollection><cc:ColorSpecification Id='S'>"
                "<cc:MeasurementSpec><cc:MeasurementType>Spectrum_Reflectance</cc:MeasurementType><cc:GeometryChoice>"
                "<cc:UnknownGeometry>Unknown</cc:UnknownGeometry></cc:GeometryChoice><cc:WavelengthRange StartWL='380' "
                "Increment='10'/><cc:Device><cc:DeviceIllumination>M2_UVExcluded</cc:DeviceIllumination></cc:Device>"
                "</cc:MeasurementSpec></cc:ColorSpecification></cc:ColorSpecificationCollection></cc:Resources></cc:CxF>";
}

}  // namespace

// A profile's CxF3 data read by this reader: a spectrum that starts past the
// program's grid (380 to 730 nm) holds no value of it, and read onto the grid
// it would be read as from 380 nm or as one end's reading held flat. The
// group is refused, with the patch, its range and the grid's named, and the
// patches stay as they were; a spectrum that overlaps the grid reads at its
// own wavelengths.
TEST(CxfFile, ASpectrumWhollyPastTheGridIsRefused) {
  loadEngines();
  const struct {
    const char* start;
    bool read;
  } cases[] = {{"380", true}, {"390", true}, {"400", true}, {"740", false}, {"800", false}, {"1500", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // The second patch's spectrum starts where the case says.
    const QByteArray text = spectraDocument({{"380", 36}, {c.start, 36}});
    const QString file = vdt::test::makeTempFolder(QStringLiteral("cxfpast")) + "/past.cxf";
    vdt::test::writeFile(file, text);
    CxfFile reader;
    ASSERT_TRUE(reader.open(file));
    ASSERT_TRUE(reader.parse());
    QList<KvCT::Patch> patches;
    EXPECT_EQ(reader.getMeasuredColors("Measurement", patches, eIlluminationNone), c.read);
    if (!c.read) {
      EXPECT_TRUE(patches.isEmpty());
      const QString named = QStringLiteral("The spectrum of patch 2 in Measurement, %1 to %2 nm, lies outside the "
                                           "chart's range (380 to 730 nm).")
                                .arg(c.start)
                                .arg(QString(c.start).toInt() + 350);
      EXPECT_EQ(reader.damage().toStdString(), named.toStdString());
      continue;
    }
    ASSERT_EQ(patches.size(), 2);
    EXPECT_TRUE(reader.damage().isEmpty());
    const double start = QString(c.start).toDouble();
    const std::vector<double> grid = gridSpectrumOf(patches[1], eIlluminationM2);
    ASSERT_EQ(grid.size(), 36u);
    // The first reading stands at its own wavelength, not at 380 nm.
    EXPECT_NEAR(grid[size_t((start - 380) / 10)], 0.2, 1e-9);
  }
}

// A 20 nm document whose range is written as StartWL="" and Increment="0"
// (or 0 or NaN after 380) is no range: read, its 18 readings would be
// squeezed onto 380 to 550 nm. The engine refuses it, and so does this
// reader, naming the range; the 10 nm document of the main program's
// earlier versions, the whole grid's 36 readings under "" and "0", reads.
TEST(CxfFile, ARangeThatIsNoRangeIsRefused) {
  loadEngines();
  using namespace spectralsheets;
  const std::vector<std::vector<double>> spectra = tenNanometreReflectances();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("cxfnorange"));
  const auto noRange = [](QByteArray text, const QByteArray& start, const QByteArray& step, int increment) {
    return text.replace("StartWL='380' ColorSpecification='S'", "StartWL='" + start + "' ColorSpecification='S'")
        .replace("<cc:WavelengthRange StartWL='380' Increment='" + QByteArray::number(increment) + "'/>",
                 "<cc:WavelengthRange StartWL='" + start + "' Increment='" + step + "'/>");
  };
  const struct {
    const char* name;
    QByteArray text;
    bool read;
  } cases[] = {
      {"20 nm, no start, step 0", noRange(spectralDocument(spectra, 20), "", "0", 20), false},
      {"20 nm, step 0", noRange(spectralDocument(spectra, 20), "380", "0", 20), false},
      {"20 nm, step NaN", noRange(spectralDocument(spectra, 20), "380", "NaN", 20), false},
      {"10 nm of the earlier versions", noRange(spectralDocument(spectra, 10), "", "0", 10), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = folder + QStringLiteral("/range.cxf");
    vdt::test::writeFile(file, c.text);
    CxfFile reader;
    ASSERT_TRUE(reader.open(file));
    QList<KvCT::Patch> patches;
    const bool read = reader.parse() && reader.getMeasuredColors("Measurement", patches, eIlluminationNone);
    EXPECT_EQ(read, c.read) << reader.damage().toStdString();
    if (!c.read) {
      EXPECT_TRUE(reader.damage().contains(QStringLiteral("is no wavelength range"))) << reader.damage().toStdString();
      EXPECT_TRUE(patches.isEmpty());
      continue;
    }
    ASSERT_EQ(patches.size(), int(spectra.size()));
    EXPECT_EQ(firstSpectrum(patches[0]).size(), 36u);
  }
}

// A document of another program where one object holds a spectrum of a
// single value beside objects with whole spectra: that object gives no
// spectrum, as the main program reads it, and the others read whole.
TEST(CxfFile, ASpectrumOfOneValueIsReadAsNone) {
  loadEngines();
  using spectralsheets::firstSpectrum;
  const QByteArray text = spectraDocument({{"380", 36}, {"360", 1}, {"380", 36}});
  const QString file = vdt::test::makeTempFolder(QStringLiteral("cxfone")) + "/one.cxf";
  vdt::test::writeFile(file, text);
  CxfFile reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_TRUE(reader.parse());
  QList<KvCT::Patch> patches;
  ASSERT_TRUE(reader.getMeasuredColors("Measurement", patches, eIlluminationNone)) << reader.damage().toStdString();
  ASSERT_EQ(patches.size(), 3);
  EXPECT_EQ(firstSpectrum(patches[0]).size(), 36u);
  EXPECT_TRUE(firstSpectrum(patches[1]).empty());
  EXPECT_EQ(firstSpectrum(patches[2]).size(), 36u);
  EXPECT_NEAR(firstSpectrum(patches[2])[0], 0.3, 1e-12);
}
