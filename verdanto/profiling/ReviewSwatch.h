#pragma once
// One colour of the review, painted as the screen under the swatch shows it:
// the Lab value goes through that screen's display transformer; a one-pixel
// black frame surrounds it. Blank (fully transparent) until SetColour.

#include "KvColorRef.h"
#include "KvDisplayTransformer.h"
#include "kvCanvas.h"

#include <memory>

class ReviewSwatch : public kvCanvas {
  Q_OBJECT
 public:
  explicit ReviewSwatch(QWidget* parent = nullptr);

  void SetColour(const KvColorRefPtr& colour);
  void ping() { redraw(); }

  std::shared_ptr<KvDisplayColorReference> ref;

 protected:
  void Paint(QPainter& g) override;
};
