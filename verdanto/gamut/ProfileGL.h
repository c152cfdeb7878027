#pragma once
// One profile of the gamut viewer: its gamut solid for one rendering intent
// (ProfileGL), the transforms to the device and back, and a gamut checker
// for in-gamut tests and lightness slices (ProfileTransformInfo).

#include "SceneObjects.h"

#include "KvColorRef.h"
#include "KvColorsInGamut.h"
#include "KvDisplayTransformer.h"
#include "KvProfileRef.h"
#include "KvTransformRef.h"

#include <memory>

class ProfileGL {
 public:
  ProfileGL(const KvProfileRefPtr& profile, Vantor::KvRenderingIntent intent,
            const std::shared_ptr<KvDisplayTransformer>& transformer);
  // The same from the gamut boundary of the profile under the intent made
  // already, which the caller keeps for its own questions.
  ProfileGL(const KvProfileRefPtr& profile, Vantor::KvRenderingIntent intent,
            const std::shared_ptr<KvDisplayTransformer>& transformer, const KvColorsInGamut& boundary);

  // The scene group of the current solid, built on the first call after
  // each rebuild.
  OpenGLGroupPtr GetGroup();
  KvProfileRefPtr GetProfile() const { return profile; }
  void UpdateWithIntent(Vantor::KvRenderingIntent intent, const std::shared_ptr<KvDisplayTransformer>& transformer);
  void UpdateWithIntent(Vantor::KvRenderingIntent intent, const std::shared_ptr<KvDisplayTransformer>& transformer,
                        const KvColorsInGamut& boundary);

  QVector<TriangleGLPtr> faces;
  OpenGLGroupPtr group;
  double HighestLuminance = -10000;
  double LowestLuminance = -10000;
  KvProfileRefPtr profile;
  Vantor::KvRenderingIntent renderingIntent = 0;
};
using ProfileGLPtr = std::shared_ptr<ProfileGL>;

class ProfileTransformInfo {
 public:
  ProfileTransformInfo(const KvProfileRefPtr& profile, Vantor::KvRenderingIntent intent);

  bool GetColorInGamut(const KvColorRefPtr& colour) const;
  QVector<KvColorRefPtr> GetGamutBoundayForLuminanceSlice(double lightness) const;
  OpenGLGroupPtr GetOpenGLGroup() const;
  ProfileGLPtr GetOpenGLProfile() const { return openGLProfile; }
  // The Lab colour the profile's device gives back for the Lab colour.
  KvColorRefPtr RoundTripColor(const KvColorRefPtr& colour) const;

  Vantor::KvRenderingIntent renderingIntent() const;
  // Rebuilds the solid, both transforms and the checker, also for the
  // current intent.
  void setRenderingIntent(Vantor::KvRenderingIntent intent);

  KvTransformRefPtr deviceToLabTransform;
  std::shared_ptr<KvColorsInGamut> gamutChecker;
  KvTransformRefPtr labToDeviceTransform;
  ProfileGLPtr openGLProfile;
};
using ProfileTransformInfoPtr = std::shared_ptr<ProfileTransformInfo>;
