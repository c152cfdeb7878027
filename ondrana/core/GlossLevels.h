#pragma once
// The reference reflectances of the four neutral grey patches of the
// optical-brightener chart (N8, N65, N5, N35, lightest first) on high-gloss
// and on matte paper. Each is filled on first use and then kept unchanged.

#include "core/SpectralColorValue.h"

#include <QObject>

class GlossLevels : public QObject {
 public:
  explicit GlossLevels(QObject* parent = nullptr);
  ~GlossLevels() override;

  // The object keeps ownership of the values.
  KvCT::SpectralColorValue* highGlossN8();
  KvCT::SpectralColorValue* highGlossN65();
  KvCT::SpectralColorValue* highGlossN5();
  KvCT::SpectralColorValue* highGlossN35();
  KvCT::SpectralColorValue* matteN8();
  KvCT::SpectralColorValue* matteN65();
  KvCT::SpectralColorValue* matteN5();
  KvCT::SpectralColorValue* matteN35();

 private:
  KvCT::SpectralColorValue* filled(int member);

  KvCT::SpectralColorValue highGlossN8_;
  KvCT::SpectralColorValue highGlossN65_;
  KvCT::SpectralColorValue highGlossN5_;
  KvCT::SpectralColorValue highGlossN35_;
  KvCT::SpectralColorValue matteN8_;
  KvCT::SpectralColorValue matteN65_;
  KvCT::SpectralColorValue matteN5_;
  KvCT::SpectralColorValue matteN35_;
};
