/*
 * Turns one Lab colour into an opaque QColor by way of an engine transform that the constructor
 * builds once, with doTransform answering white at the first check that fails and leaving the
 * final truncation and clamping to screenColourOf.
 */
#include "Lab2SRGBTransformer.h"

#include "Extensions.h"


#include <algorithm>
#include <cmath>

QColor screenColourOf(const QVector<double>& rgb) {
  if (rgb.size() < 3)
    Vantor::outOfRange("screen colour: fewer than three coordinates");
  auto channel = [](double v) {
    // NaN would pass through the clamp, and converting it to int is undefined. Plus infinity gives
    // 0 here too, not 255. Finite values follow the next return: 254.9 gives 254, -3 gives 0 and
    // 300 gives 255.
    if (!std::isfinite(v))
      return 0;
    return int(std::clamp(std::trunc(v), 0.0, 255.0));
  };
  return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

Lab2SRGBTransformer::Lab2SRGBTransformer() {
  KvProfileRefPtr lab = Vantor::getLabProfile();
  const QString folder = Vantor::resourceProfilesFolder();
  if (folder.isEmpty())
    Vantor::missing("Lab2SRGBTransformer: no profiles folder in the resources");
  // An object of its own, apart from the shared sRGB profile.
  auto srgb = std::make_shared<KvProfileRef>(folder + QStringLiteral("/sRGB-Profile.icc"));
  TheTransformer = std::make_shared<KvTransformRef>(QVector<KvProfileRefPtr>{lab, srgb},
                                                    QVector<Vantor::KvRenderingIntent>{0, 0}, false);
}

QColor Lab2SRGBTransformer::doTransform(const KvColorRefPtr& colour) const {
  const QColor white(255, 255, 255);
  if (!TheTransformer || !TheTransformer->isValid() || !colour)
    return white;
  if (colour->getColorSpace() != Vantor::kvColorSpaceLab)
    return white;
  const KvColorRefPtr rgb = TheTransformer->DoTransform(colour);
  if (!rgb || !rgb->isValid())
    return white;
  const QVector<double> v = rgb->getCoordinates();
  if (v.size() < 3)
    return white;
  return screenColourOf(v);
}
