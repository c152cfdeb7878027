#pragma once
// Reflectance sheets for the accuracy of spectra read on a coarser grid: the
// same reflectances written at 10 nm and at 20 nm, as CGATS sheets and as
// CxF3 documents, and how far apart the colours read from the two lie.
// Shared by the readers' tests and benchmark.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "TestSupport.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace spectralsheets {

// Reflectances at 10 nm from 380 to 730 nm: the CIE's eight test colour
// samples (every second of their 5 nm rows), then 54 prints of the simulated
// press (cyan, magenta and yellow at 0, 50 and 100 %, black at 0 and 40 %),
// whose edges are sharper. Empty when the data cannot be read.
inline std::vector<std::vector<double>> tenNanometreReflectances() {
  std::vector<std::vector<double>> spectra(8);
  QFile csv(vdt::test::sharedDataPath(QStringLiteral("colorimetry/cie13.3_tcs_5nm.csv")));
  if (!csv.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  csv.readLine();
  while (!csv.atEnd()) {
    const QList<QByteArray> cells = csv.readLine().trimmed().split(',');
    const int nm = cells.at(0).toInt();
    if (cells.size() < 9 || nm > 730 || nm % 10 != 0) continue;
    for (int s = 0; s < 8; ++s) spectra[size_t(s)].push_back(cells.at(s + 1).toDouble());
  }
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  vdt::binder::korvelDevice().reset();
  for (int c = 0; c <= 100; c += 50)
    for (int m = 0; m <= 100; m += 50)
      for (int y = 0; y <= 100; y += 50)
        for (int k : {0, 40}) {
          const double ink[4] = {c / 100.0, m / 100.0, y / 100.0, k / 100.0};
          std::vector<double> reflectance(36);
          vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintSpectrum), ink, int64_t(0), reflectance.data());
          spectra.push_back(reflectance);
        }
  return spectra;
}

// A sheet of the spectra in SPEC_ fields from 380 nm by the step (10 or 20),
// up to the last band the 10 nm values hold.
inline QByteArray spectralSheet(const std::vector<std::vector<double>>& spectra, int step) {
  QByteArray fields = "SAMPLE_ID";
  int bands = 0;
  for (int nm = 380; nm <= 730; nm += step, ++bands) fields += " SPEC_" + QByteArray::number(nm);
  QByteArray text = "CTI3\nKEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"1\"\nNUMBER_OF_FIELDS " +
                    QByteArray::number(bands + 1) + "\nBEGIN_DATA_FORMAT\n" + fields +
                    "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(int(spectra.size())) + "\nBEGIN_DATA\n";
  for (size_t i = 0; i < spectra.size(); ++i) {
    text += QByteArray::number(int(i) + 1);
    for (int b = 0; b < bands; ++b) text += " " + QByteArray::number(spectra[i][size_t(b * step / 10)], 'f', 6);
    text += "\n";
  }
  return text + "END_DATA\n";
}

// A CxF3 document of another program with the spectra as reflectance
// spectra from 380 nm by the step (10 or 20), up to the last band the 10 nm
// values hold, measured under M0 with the calibration standard KvGA.
inline QByteArray spectralDocument(const std::vector<std::vector<double>>& spectra, int step) {
  QByteArray text = "<?xml version='1.0'?><cc:CxF xmlns:cc='http://colorexchangeformat.com/CxF3-core'>"
                    "<cc:FileInformation><cc:Creator>Another Program</cc:Creator>"
                    "<cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate></cc:FileInformation>"
                    "<cc:Resources><cc:ObjectCollection>";
  for (size_t i = 0; i < spectra.size(); ++i) {
    const QByteArray n = QByteArray::number(int(i) + 1);
    text += "<cc:Object ObjectType='Measurement' Name='P" + n + "' Id='p" + n +
            "'><cc:CreationDate>2024-05-01T09:00:00Z</cc:CreationDate><cc:ColorValues>"
            "<cc:ReflectanceSpectrum StartWL='380' ColorSpecification='S'>";
    for (int nm = 380; nm <= 730; nm += step)
      text += (nm == 380 ? "" : " ") + QByteArray::number(spectra[i][size_t((nm - 380) / 10)], 'f', 6);
    text += "</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object>";
  }
  text += "</cc:ObjectCollection><cc:ColorSpecificationCollection><cc:ColorSpecification Id='S'><cc:MeasurementSpec>"
          "<cc:MeasurementType>Spectrum_Reflectance</cc:MeasurementType><cc:GeometryChoice><cc:UnknownGeometry>"
          "Unknown</cc:UnknownGeometry></cc:GeometryChoice><cc:WavelengthRange StartWL='380' Increment='" +
          QByteArray::number(step) +
          "'/><cc:CalibrationStandard>KvGA</cc:CalibrationStandard><cc:Device><cc:DeviceIllumination>"
          "M0_Incandescent</cc:DeviceIllumination></cc:Device></cc:MeasurementSpec></cc:ColorSpecification>"
          "</cc:ColorSpecificationCollection></cc:Resources></cc:CxF>";
  return text;
}

// The spectrum of a patch's first reading.
inline std::vector<double> firstSpectrum(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColorByIndex(0, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value)) return {};
  return value->coordinates();
}

struct Differences {
  double mean = -1, max = -1;  // CIEDE2000; -1 when a colour cannot be had
};

// CIEDE2000 between the colours (D50, 2 degrees) of two lists of spectra.
inline Differences colourDifferences(const std::vector<std::vector<double>>& exact,
                                     const std::vector<std::vector<double>>& read) {
  Differences result;
  if (exact.empty() || exact.size() != read.size()) return result;
  double sum = 0, worst = 0;
  for (size_t i = 0; i < exact.size(); ++i) {
    KvCT::LabColorValue a, b;
    double dE = 0;
    if (!KvCT::SpectralColorValue(exact[i], eDeviceCalibrationStandard(1))
             .convertTo(a, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver) ||
        !KvCT::SpectralColorValue(read[i], eDeviceCalibrationStandard(1))
             .convertTo(b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver) ||
        !KvCT::LabColorValue::getDeltaE2000(a.coordinates(), b.coordinates(), 1, 1, 1, dE))
      return result;
    sum += dE;
    worst = std::max(worst, dE);
  }
  result.mean = sum / double(exact.size());
  result.max = worst;
  return result;
}

// Each 10 nm spectrum's values at 20 nm from 380 to 720 nm brought back onto
// 380 to 730 nm by 10 nm by the interpolation given, as the reader would.
inline std::vector<std::vector<double>> resampledFromTwenty(const std::vector<std::vector<double>>& spectra,
                                                            KvCT::SpectralColorValue::Interpolation how) {
  std::vector<std::vector<double>> out;
  for (const std::vector<double>& s : spectra) {
    std::vector<double> twenty;
    for (size_t b = 0; b < s.size(); b += 2) twenty.push_back(s[b]);
    KvCT::SpectralColorValue value(twenty, KvCT::SpectralRange(int(twenty.size()), 380, 20),
                                   eDeviceCalibrationStandard(1));
    if (!value.interpolateOnto(KvCT::SpectralRange(), how)) return {};
    out.push_back(value.coordinates());
  }
  return out;
}

}  // namespace spectralsheets
