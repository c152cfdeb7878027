/*
 * Drives a GamutWindow through its slots, through mouse and wheel events and through direct calls
 * of its drawing code. For the drawing a GLRecorder is created first and collects the GL calls as
 * text, which the tests compare, order included, with strings built by call(). Small tetrahedra
 * serve where the shape does not matter, and the bundled profiles where a boundary from the engine
 * is wanted. The window works on plain pointers to gamuts that the tests own and release.
 */
#include "profileviews/GamutWindow.h"

#include "GLRecorder.h"
#include "core/GamutDescription.h"
#include "engine/Exception.h"
#include "core/Patch.h"

#include <QRegularExpression>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using gamuttest::call;
using gamuttest::GLRecorder;

namespace {

// The window's protected drawing, reached as the widget would reach it.
class DrawnWindow : public GamutWindow {
 public:
  using GamutWindow::initializeGL;
  using GamutWindow::paintGL;
};

// Ends in a slash, so that file names can be appended directly.
const QString kProfiles = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/");

// A tetrahedron around L* 50 with vertices (a*, b*, L*).
std::unique_ptr<GamutDescription> tetrahedron(float shift = 0) {
  // Both arrays come from new[] because the description takes them over. The shift moves just the
  // apex along a*; the three base corners at L* 20 stay where they are.
  auto* v = new float[12]{0 + shift, 0, 90, 40, 0, 20, -20, 35, 20, -20, -35, 20};
  // The triangles are wound so that their normals point outwards by the right-hand rule; the base
  // is 1, 3, 2 so that it faces down towards L* 0.
  auto* f = new int[12]{0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2};
  return std::make_unique<GamutDescription>(v, 4, f, 4);
}

// A move has no button of its own, just the ones held down, so its button is NoButton and buttons
// carries the held ones. sendEvent delivers at once and leaves the event with the caller, so the
// tests can read the window's state right afterwards.
void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
  QMouseEvent event(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// The angle is in eighths of a degree, so a delta of 120 is one ordinary wheel notch of 15
// degrees.
void wheel(QWidget* w, int delta) {
  QWheelEvent event(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &event);
}

} // namespace

TEST(GamutWindow, StartsWithTheDocumentedCameraAndAPalette) {
  DrawnWindow window;
  EXPECT_DOUBLE_EQ(window.tilt, 40);
  EXPECT_DOUBLE_EQ(window.rotation, 20);
  EXPECT_DOUBLE_EQ(window.originY, -10);
  EXPECT_DOUBLE_EQ(window.viewExtent, 320);
  EXPECT_EQ(window.backgroundColor, QColor(100, 100, 100));
  EXPECT_EQ(window.sizeHint(), QSize(1000, 300));
  EXPECT_EQ(window.format().samples(), 4);
  // The drawing uses Begin/End and the matrix calls, which a core profile does not offer.
  EXPECT_EQ(window.format().profile(), QSurfaceFormat::CompatibilityProfile);
  // An ASSERT, because the lines below index into the palettes.
  ASSERT_EQ(gamutFacePalette.size(), 4);
  EXPECT_EQ(gamutFacePalette[0], gamutSourceFaceColor);
  EXPECT_EQ(gamutEdgePalette[1], gamutDestinationEdgeColor);
  window.applyPageStyle();
  EXPECT_EQ(window.GetBackgroundColor(), QColor(128, 128, 128));
  EXPECT_EQ(window.axisColor, QColor(255, 255, 255));
  EXPECT_FLOAT_EQ(window.pointSize, 2.0f);
}

TEST(GamutWindow, SlotsStoreTheirValues) {
  DrawnWindow window;
  // Wraps by a single turn: -400 + 360 = -40, so a stored angle can be negative.
  window.setTilt(-400);
  EXPECT_DOUBLE_EQ(window.tilt, -40);
  window.setRotation(-30);
  EXPECT_DOUBLE_EQ(window.rotation, 330);
  // The slice height is held to -50 to 50, which is where L* 0 to 100 lies once the scene has
  // shifted it by 50.
  window.setZAxisValue(70);
  EXPECT_DOUBLE_EQ(window.zAxisValue, 50);
  window.setZAxisValue(-90);
  EXPECT_DOUBLE_EQ(window.zAxisValue, -50);
  window.setGamutSorting(false);
  window.setGamutDepthTesting(false);
  window.EnableImprovedShadingMode(false);
  EXPECT_FALSE(window.gamutSorting);
  EXPECT_FALSE(window.depthTesting);
  EXPECT_FALSE(window.improvedShading);
}

TEST(GamutWindow, MouseTurnsAndMovesWheelZooms) {
  DrawnWindow window;
  window.resize(300, 200);
  send(&window, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
  // 10 pixels across and 20 down at half a degree per pixel: the rotation goes from 20 to 25, the
  // tilt from 40 to 50.
  send(&window, QEvent::MouseMove, QPoint(110, 120), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window.tilt, 50);
  EXPECT_DOUBLE_EQ(window.rotation, 25);
  // Measured from the previous move, not from the press: again 10 and 20 pixels. Panning takes a
  // tenth of that, and since widget rows count downwards the vertical part changes sign.
  send(&window, QEvent::MouseMove, QPoint(120, 140), Qt::RightButton);
  EXPECT_DOUBLE_EQ(window.panX, 1);
  EXPECT_DOUBLE_EQ(window.panY, -2);
  EXPECT_EQ(window.lastMousePos, QPoint(120, 140));
  wheel(&window, 120);
  EXPECT_FLOAT_EQ(window.zoomOffset, 4.8f);
}

TEST(GamutWindow, PaintPlacesTheSceneThenTheAxes) {
  DrawnWindow window;
  window.resize(1000, 300);
  GLRecorder gl;
  window.paintGL();
  const QStringList calls = gl.calls();
  const int ortho = calls.indexOf(QRegularExpression("^Ortho .*"));
  ASSERT_GE(ortho, 0);
  // The first word is the call's name, so box[1] is the left edge and box[4] the top.
  const QStringList box = calls[ortho].split(' ');
  EXPECT_NEAR(box[1].toDouble(), -533.333, 1e-2);
  EXPECT_DOUBLE_EQ(box[4].toDouble(), 160);
  // Translation, then tilt about x, rotation about y, roll about z, and L* up.
  const int t = gl.indexOf(call("Translated", {0, -10, 0}));
  ASSERT_GT(t, ortho);
  // GL applies the last of these calls to a vertex first: the turn by -90 about x stands L*
  // upright, and only then do roll, rotation and tilt act. Another order would turn the scene
  // about the wrong axes.
  EXPECT_EQ(calls.mid(t + 1, 4), QStringList({call("Rotated", {40, 1, 0, 0}), call("Rotated", {20, 0, 1, 0}),
                                              call("Rotated", {0, 0, 0, 1}), call("Rotated", {-90, 1, 0, 0})}));
  // The axes: green -a*, red +a*, blue -b*, yellow +b* at L* 0, white L* to 105.
  const int lines = gl.indexOf(call("Begin", {GL_LINES}), t);
  ASSERT_GT(lines, t);
  // Five segments of three calls each, a colour and its two end points. Heights are L* - 50, so L*
  // 0 is -50 and the white axis ends at 105 - 50 = 55.
  EXPECT_EQ(calls.mid(lines + 1, 15),
            QStringList({call("Color4ub", {0, 255, 0, 255}), call("Vertex3d", {-128, 0, -50}),
                         call("Vertex3d", {0, 0, -50}), call("Color4ub", {255, 0, 0, 255}),
                         call("Vertex3d", {0, 0, -50}), call("Vertex3d", {128, 0, -50}),
                         call("Color4ub", {0, 0, 255, 255}), call("Vertex3d", {0, -128, -50}),
                         call("Vertex3d", {0, 0, -50}), call("Color4ub", {255, 255, 0, 255}),
                         call("Vertex3d", {0, 0, -50}), call("Vertex3d", {0, 128, -50}),
                         call("Color4ub", {255, 255, 255, 255}), call("Vertex3d", {0, 0, 55}),
                         call("Vertex3d", {0, 0, -50})}));
  // An unmatched push would leave its matrix on the stack for the next frame.
  EXPECT_EQ(gl.matching("PushMatrix").size(), gl.matching("PopMatrix").size());
}

TEST(GamutWindow, OpaqueGamutsKeepTheDepthTestTranslucentOnesFollowTheSwitch) {
  DrawnWindow window;
  window.resize(400, 300);
  auto page = tetrahedron();
  page->drawMode = 5;
  page->faceColor = QColor(49, 130, 189);
  auto glass = tetrahedron(1);
  glass->drawMode = 7;
  glass->faceColor = QColor(244, 109, 67);
  // The translucent one first in the list: the opaque one is drawn first.
  window.setGamutList({glass.get(), page.get()});
  // Switched off to show that the switch reaches just the translucent gamut.
  window.setGamutDepthTesting(false);
  GLRecorder gl;
  window.paintGL();
  const int opaque = gl.indexOf(call("Color4ub", {49, 130, 189, 255}));
  // Draw mode 7 gives the face colour an alpha of 100, where the opaque gamut has 255.
  const int translucent = gl.indexOf(call("Color4ub", {244, 109, 67, 100}));
  ASSERT_GE(opaque, 0);
  ASSERT_GT(translucent, opaque);
  // The depth state has to be set directly before the gamut's colour, because the gamut drawn
  // before may have left the other state behind.
  EXPECT_EQ(gl.calls()[opaque - 1], call("Enable", {GL_DEPTH_TEST}));
  EXPECT_EQ(gl.calls()[translucent - 1], call("Disable", {GL_DEPTH_TEST}));
  // Edges of a filled gamut take its edge colour.
  const QColor edge = page->edgeColor;
  EXPECT_GE(gl.indexOf(call("Color4ub", {double(edge.red()), double(edge.green()), double(edge.blue()), 255})), 0);
  // Shaded: one begin/end with a normal per corner for each face.
  EXPECT_EQ(gl.matching("Normal3f").size(), 2 * 4 * 3);
}

TEST(GamutWindow, UnshadedFacesAreDrawnFromTheRecords) {
  DrawnWindow window;
  window.resize(400, 300);
  auto page = tetrahedron();
  page->drawMode = GamutDescription::DrawFaces;
  window.EnableImprovedShadingMode(false);
  window.setGamutList({page.get()});
  GLRecorder gl;
  window.paintGL();
  const QStringList drawn = gl.matching("DrawElements");
  ASSERT_EQ(drawn.size(), 4);
  for (int i = 0; i < 4; ++i) {
    // paintGL has sorted these records by depth, so they are read after the paint, and the
    // comparison covers the drawing order as well as the indices.
    const SortedFace& f = page->sortedFaces[i];
    EXPECT_EQ(drawn[i], call("DrawElements", {GL_TRIANGLES, 3, GL_UNSIGNED_INT, double(f.index0), double(f.index1),
                                              double(f.index2)}));
  }
}

TEST(GamutWindow, PointsAreMarkersInTheirOwnColour) {
  DrawnWindow window;
  window.resize(400, 300);
  // Allocated with new[] because cloud takes the array over. L* 50 lies at scene height 0, so the
  // marker is centred on the origin.
  auto* points = new float[3]{0, 0, 50};
  GamutDescription cloud(points, 1, nullptr, 0);
  cloud.drawMode = GamutDescription::DrawPoints;
  window.pointSize = 2;
  window.setGamutList({&cloud});
  GLRecorder gl;
  window.paintGL();
  // A neutral L* 50 converts to 118.9 in each channel, and markers take the truncated value.
  const int colour = gl.indexOf(call("Color4ub", {118, 118, 118, 255}));
  ASSERT_GE(colour, 0);
  // With a point size of 2 the corners lie 1 from the centre. Four corners followed by the first
  // three again let a single strip cover the four sides of a small tetrahedron.
  EXPECT_EQ(gl.calls().mid(colour + 1, 9),
            QStringList({call("Begin", {GL_TRIANGLE_STRIP}), call("Vertex3f", {-1, -1, -1}), call("Vertex3f", {1, -1, -1}),
                         call("Vertex3f", {0, 1, -1}), call("Vertex3f", {0, 0, 1}), call("Vertex3f", {-1, -1, -1}),
                         call("Vertex3f", {1, -1, -1}), call("Vertex3f", {0, 1, -1}), call("End")}));
}

TEST(GamutWindow, RenderOrderFollowsTheListLength) {
  DrawnWindow window;
  window.resize(200, 200);
  // Owns the gamuts; the list handed to the window holds just their addresses, so this vector has
  // to keep them alive while the window paints.
  std::vector<std::unique_ptr<GamutDescription>> gamuts;
  QList<GamutDescription*> list;
  for (int i = 0; i < 25; ++i) {
    gamuts.push_back(tetrahedron(float(i)));
    gamuts.back()->drawMode = GamutDescription::DrawEdges;
    list << gamuts.back().get();
  }
  window.setGamutList(list);
  GLRecorder gl;
  window.paintGL();
  EXPECT_EQ(window.renderOrder.size(), 25u);
  EXPECT_EQ(gl.matching("DrawElements").size(), 25 * 4);
  // The render order is rebuilt by painting, so it is checked after another paint and not right
  // after the clearing.
  window.clearGamutList();
  window.paintGL();
  EXPECT_TRUE(window.renderOrder.empty());
}

TEST(GamutWindow, SliceDiskWithItsTexture) {
  DrawnWindow window;
  window.resize(200, 200);
  window.showSlice = true;
  window.setZAxisValue(10);
  GLRecorder gl;
  // Has to run before the paint, which binds the slice's texture.
  window.initializeGL();
  window.paintGL();
  EXPECT_GE(gl.indexOf(call("BindTexture", {GL_TEXTURE_2D, 7})), 0);
  // The disk has no hole and a radius of 128, the length of the a* and b* axes. It is moved to
  // scene height 10, which is L* 60.
  const int disk = gl.indexOf(call("Disk", {0, 128, 50, 10}));
  ASSERT_GE(disk, 0);
  EXPECT_EQ(gl.calls()[disk - 1], call("Translated", {0, 0, 10}));
}

TEST(GamutWindow, NothingToShowChangesOnlyTheName) {
  DrawnWindow window;
  GamutDescription* source = nullptr;
  GamutDescription* destination = nullptr;
  // Here there is neither a profile name nor a patch. The second call has both but passes false as
  // third argument, which also makes no gamut, though the name is still stored.
  window.onUpdateGamutGraph(QString(), {}, true, true, &source, &destination, true, true);
  EXPECT_EQ(source, nullptr);
  window.onUpdateGamutGraph(kProfiles + "CMYK-Profile.icc", {KvCT::Patch()}, false, true, &source, &destination,
                            true, true);
  EXPECT_EQ(window.profileName, kProfiles + "CMYK-Profile.icc");
  EXPECT_EQ(source, nullptr);
  EXPECT_TRUE(window.gamuts().isEmpty());
  EXPECT_TRUE(window.depthTesting);
}

TEST(GamutWindow, SourceAndDestinationSlots) {
  DrawnWindow window;
  GamutDescription* source = nullptr;
  GamutDescription* destination = nullptr;
  const KvCT::PatchList_t patches = {KvCT::Patch()};
  // The fourth argument picks the slot, false for the destination. The last two give the
  // visibility of source and destination, so the new destination starts hidden.
  window.onUpdateGamutGraph(kProfiles + "CMYK-Profile.icc", patches, true, false, &source, &destination, true,
                            false);
  ASSERT_NE(destination, nullptr);
  // The counts fit a closed surface: 1280 triangles share 1920 edges, and 642 - 1920 + 1280 = 2.
  EXPECT_EQ(destination->vertexCount, 642);
  EXPECT_EQ(destination->faceCount, 1280);
  EXPECT_EQ(destination->drawMode, 7);
  EXPECT_EQ(destination->faceColor, gamutDestinationFaceColor);
  EXPECT_EQ(destination->name, "Destination:  CMYK-Profile.icc");
  EXPECT_FALSE(destination->visible);
  EXPECT_FALSE(window.depthTesting);
  window.onUpdateGamutGraph(kProfiles + "sRGB-Profile.icc", patches, true, true, &source, &destination, true, false);
  ASSERT_NE(source, nullptr);
  // The source stands in front of the destination although it was made later.
  EXPECT_EQ(window.gamuts(), QList<GamutDescription*>({source, destination}));
  EXPECT_EQ(source->edgeColor, gamutSourceEdgeColor);
  EXPECT_EQ(source->name, "Source:  sRGB-Profile.icc");
  // A second source replaces the first in its place.
  window.onUpdateGamutGraph(kProfiles + "CMYK-Profile.icc", patches, true, true, &source, &destination, false, true);
  EXPECT_EQ(window.gamuts(), QList<GamutDescription*>({source, destination}));
  EXPECT_FALSE(source->visible);
  EXPECT_TRUE(destination->visible);
  // The descriptions made through the two slots are left to the caller to delete.
  delete source;
  delete destination;
}

TEST(GamutWindow, AProfileWithoutABoundaryShowsNothing) {
  DrawnWindow window;
  GamutDescription* source = nullptr;
  GamutDescription* destination = nullptr;
  auto kept = tetrahedron();
  // A gamut already in the list shows that a failed update leaves the list untouched.
  window.setGamutList({kept.get()});
  // The engine cannot bound a Lab profile: logged, the view stays.
  window.onUpdateGamutGraph(kProfiles + "Lab-Profile.icm", {KvCT::Patch()}, true, true, &source, &destination, true,
                            true);
  EXPECT_EQ(source, nullptr);
  EXPECT_EQ(window.gamuts(), QList<GamutDescription*>({kept.get()}));
  float* v = nullptr;
  int* f = nullptr;
  // Started at 0 and not at -1, so that the check for -1 below proves that the call itself set the
  // count before it failed.
  int n = 0, m = 0;
  bool thrown = false;
  try {
    window.extractProfileGamut(&v, &f, &n, &m, {KvCT::Patch()}, true, kProfiles + "Lab-Profile.icm");
  } catch (Exception* e) {
    thrown = true;
    // Just the beginning is compared, since the text after the location comes from the failure
    // itself.
    EXPECT_TRUE(e->message().startsWith("Sources/Gamut/gamutwindow ---> Error generating gamut boundary"));
    delete e;
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(n, -1);
}
