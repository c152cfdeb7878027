/*
 * Turns a profile's gamut boundary into a solid of coloured triangles and keeps it beside the
 * transforms to and from Lab and the checker for gamut questions. ProfileTransformInfo makes the
 * boundary, lends it to ProfileGL for the build and then keeps it as the checker. The parts belong
 * to one rendering intent, so a change of intent replaces them together. The scene group is only a
 * wrapper around the finished triangles, made on demand.
 */
#include "ProfileGL.h"

#include "Errors.h"
#include "Vantor.h"

#include <unordered_map>

namespace {
// Turns a null pointer into the program's own exception, with the given text, before it can be
// dereferenced. The reference returned lives only as long as the object the pointer holds.
template <typename T>
const T& present(const std::shared_ptr<T>& p, const char* what) {
  if (!p)
    throw vdt::shell::MissingObjectException(what);
  return *p;
}

ColourValue valueOf(const QColor& c) { return colourValue(c.red(), c.green(), c.blue()); }
}  // namespace

ProfileGL::ProfileGL(const KvProfileRefPtr& p, Vantor::KvRenderingIntent intent,
                     const std::shared_ptr<KvDisplayTransformer>& transformer)
    : profile(p) {
  UpdateWithIntent(intent, transformer);
}

ProfileGL::ProfileGL(const KvProfileRefPtr& p, Vantor::KvRenderingIntent intent,
                     const std::shared_ptr<KvDisplayTransformer>& transformer, const KvColorsInGamut& boundary)
    : profile(p) {
  UpdateWithIntent(intent, transformer, boundary);
}

void ProfileGL::UpdateWithIntent(Vantor::KvRenderingIntent intent,
                                 const std::shared_ptr<KvDisplayTransformer>& transformer) {
  // Cleared before the boundary is made on the last line: if making it throws, the solid is
  // already empty and carries the new intent. The failure path of setRenderingIntent relies on
  // this.
  LowestLuminance = -10000;
  HighestLuminance = -10000;
  faces.clear();
  group.reset();
  renderingIntent = intent;
  UpdateWithIntent(intent, transformer, KvColorsInGamut(profile, intent));
}

void ProfileGL::UpdateWithIntent(Vantor::KvRenderingIntent intent,
                                 const std::shared_ptr<KvDisplayTransformer>& transformer,
                                 const KvColorsInGamut& boundary) {
  // Repeated here because this overload is also called directly, by a constructor and by
  // setRenderingIntent.
  LowestLuminance = -10000;
  HighestLuminance = -10000;
  faces.clear();
  // Without this GetGroup would go on returning the group of the old triangles. Whoever still
  // holds that group keeps those triangles alive.
  group.reset();
  renderingIntent = intent;
  const int64_t faceCount = boundary.GetNumberOfGamutBoundaryFaces();
  // The search starts from the opposite ends of the L* scale, so L* values of 30, 60 and 45 give
  // 30 and 60. A boundary without faces leaves lowest at 100 and highest at 0.
  double lowest = 100;
  double highest = 0;
  faces.reserve(int(faceCount));
  // Neighbouring faces share their vertices (about six faces each): a vertex
  // is read and converted on its first face and kept for the others. The
  // engine answers a vertex the same on every face, so the solid is the
  // same; a failing read or conversion still fails on the first face that
  // needs it.
  struct Corner {
    QVector<double> lab;
    bool converted = false;
    ColourValue shown{};
    double L = 0;
  };
  // Node-based: a corner stays where it is while later ones are added.
  std::unordered_map<int64_t, Corner> corners;
  for (int64_t f = 0; f < faceCount; ++f) {
    const QVector<int64_t> ids = boundary.GetGamutBoundaryFaceIDs(int32_t(f));
    Corner* vertex[3];
    for (int i = 0; i < 3; ++i) {
      const int64_t id = ids.at(i);
      auto it = corners.find(id);
      if (it == corners.end())
        it = corners.emplace(id, Corner{boundary.GetGamutBoundaryVertex(id)}).first;
      vertex[i] = &it->second;
    }
    // The three vertices have been read before the first is converted, so a failed read of the
    // third comes ahead of a failed conversion of the first.
    ColourValue shown[3];
    for (int i = 0; i < 3; ++i) {
      Corner& corner = *vertex[i];
      if (!corner.converted) {
        const QVector<double>& lab = corner.lab;
        const auto colour =
            std::make_shared<KvColorRef>(QVector<double>{lab.at(0), lab.at(1), lab.at(2)}, Vantor::kvColorSpaceLab);
        // Checked only when a vertex needs converting, so a boundary without faces builds even
        // with no transformer.
        if (!transformer)
          throw vdt::shell::MissingObjectException("ProfileGL: no display transformer");
        corner.shown = valueOf(transformer->GetDisplayRGB(colour)->getDisplayColour());
        corner.L = colour->getCoordinateAtIndex(0);
        corner.converted = true;
      }
      shown[i] = corner.shown;
      const double L = corner.L;
      if (lowest > L)
        lowest = L;
      if (L > highest)
        highest = L;
    }
    const QVector<double>* lab[3] = {&vertex[0]->lab, &vertex[1]->lab, &vertex[2]->lab};
    // Lab order (L*, a*, b*) becomes scene order (a*, L*, -b*): L* 50, a* 20, b* -30 gives x 20, y
    // 50, z 30. Each face gets its own corner objects; only the numbers are shared, so recolouring
    // one corner does not touch the neighbouring faces.
    CoordinateGLPtr made[3];
    for (int i = 0; i < 3; ++i)
      made[i] = std::make_shared<CoordinateGL>(lab[i]->at(1), lab[i]->at(0), -lab[i]->at(2), shown[i]);
    // (C, A, B): a rotation of the engine's order keeps its winding.
    faces.append(std::make_shared<TriangleGL>(made[2], made[0], made[1]));
  }
  // Stored only once all faces are built; after an exception in the loop both stay at -10000.
  LowestLuminance = lowest;
  HighestLuminance = highest;
}

OpenGLGroupPtr ProfileGL::GetGroup() {
  if (group)
    return group;
  group = std::make_shared<OpenGLGroup>();
  // The group holds the same triangle objects as faces, so visibility, opacity or solid colour set
  // through it shows in both. A solid without faces yields an empty group, not null.
  group->objects.reserve(faces.size());
  for (const auto& t : faces)
    group->objects.append(t);
  return group;
}

ProfileTransformInfo::ProfileTransformInfo(const KvProfileRefPtr& profile, Vantor::KvRenderingIntent intent) {
  // One gamut boundary serves the solid and the gamut questions: the engine
  // extracts it once per intent.
  auto boundary = std::make_shared<KvColorsInGamut>(profile, intent);
  openGLProfile = std::make_shared<ProfileGL>(profile, intent, Vantor::getTransformerForDisplayAtIndex(0), *boundary);
  // The order of the profiles sets the direction: device to Lab here, Lab to device below.
  deviceToLabTransform = std::make_shared<KvTransformRef>(
      QVector<KvProfileRefPtr>{profile, Vantor::getLabProfile()}, QVector<Vantor::KvRenderingIntent>{intent}, false);
  labToDeviceTransform = std::make_shared<KvTransformRef>(
      QVector<KvProfileRefPtr>{Vantor::getLabProfile(), profile}, QVector<Vantor::KvRenderingIntent>{intent}, false);
  // Moved last, because the solid above still reads the boundary.
  gamutChecker = std::move(boundary);
}

bool ProfileTransformInfo::GetColorInGamut(const KvColorRefPtr& colour) const {
  return present(gamutChecker, "ProfileTransformInfo: no gamut checker").ColorInGamut(colour);
}

QVector<KvColorRefPtr> ProfileTransformInfo::GetGamutBoundayForLuminanceSlice(double lightness) const {
  return present(gamutChecker, "ProfileTransformInfo: no gamut checker").GetGamutBoundarySliceForL(lightness);
}

OpenGLGroupPtr ProfileTransformInfo::GetOpenGLGroup() const {
  if (!openGLProfile)
    throw vdt::shell::MissingObjectException("ProfileTransformInfo: no solid");
  return openGLProfile->GetGroup();
}

// Goes from Lab to device values and back, so the result differs from the input where the device
// cannot reproduce the colour. A null device colour throws instead of entering the second
// transform; the second result is returned unchecked.
KvColorRefPtr ProfileTransformInfo::RoundTripColor(const KvColorRefPtr& colour) const {
  const KvColorRefPtr device = present(labToDeviceTransform, "no transform to the device").DoTransform(colour);
  if (!device)
    throw vdt::shell::MissingObjectException("ProfileTransformInfo: the colour has no device values");
  return present(deviceToLabTransform, "no transform to Lab").DoTransform(device);
}

// The solid is the one holder of the intent; there is no second copy here to keep in step.
Vantor::KvRenderingIntent ProfileTransformInfo::renderingIntent() const {
  return present(openGLProfile, "ProfileTransformInfo: no solid").renderingIntent;
}

void ProfileTransformInfo::setRenderingIntent(Vantor::KvRenderingIntent intent) {
  if (!openGLProfile)
    throw vdt::shell::MissingObjectException("ProfileTransformInfo: no solid");
  const KvProfileRefPtr profile = openGLProfile->GetProfile();
  std::shared_ptr<KvColorsInGamut> boundary;
  // The new boundary is made before anything is replaced.
  try {
    boundary = std::make_shared<KvColorsInGamut>(profile, intent);
  } catch (...) {
    // Without a boundary the solid fails as it always has: emptied, with the
    // intent stored, and the same exception.
    openGLProfile->UpdateWithIntent(intent, Vantor::getTransformerForDisplayAtIndex(0));
    // Reached only if the call above did not throw itself. Either way an exception leaves before
    // the transforms and the checker are replaced.
    throw;
  }
  // Must come before the transforms: it stores the new intent, which renderingIntent() reads back
  // for them.
  openGLProfile->UpdateWithIntent(intent, Vantor::getTransformerForDisplayAtIndex(0), *boundary);
  deviceToLabTransform = std::make_shared<KvTransformRef>(
      QVector<KvProfileRefPtr>{profile, Vantor::getLabProfile()},
      QVector<Vantor::KvRenderingIntent>{renderingIntent()}, false);
  labToDeviceTransform = std::make_shared<KvTransformRef>(
      QVector<KvProfileRefPtr>{Vantor::getLabProfile(), profile},
      QVector<Vantor::KvRenderingIntent>{renderingIntent()}, false);
  gamutChecker = std::move(boundary);
}
