/*
 * Sets and reads the gamma ramps of the CRTC behind a named screen through RandR, and keeps ICC
 * profiles in properties of the X root window, all over Qt's own xcb connection. set and get take
 * the same path: connection, then gammaSize for the CRTC and its table size, then a resampling
 * between the callers' kEntries per channel and that size. Ramps lie in one vector as three
 * blocks: red, green, blue. Requests wait for their replies, so these calls block on the server.
 */
#include "VideoCardRamps.h"

#include <QGuiApplication>
#include <QX11Info>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace vdt::desktop {

namespace {

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Null without X11 or when the connection has failed; the callers turn that into Unsupported,
// false or an empty result. The connection belongs to Qt and must not be closed here.
xcb_connection_t* connection() {
  if (!VideoCardRamps::onX11())
    return nullptr;
  xcb_connection_t* c = QX11Info::connection();
  return c && !xcb_connection_has_error(c) ? c : nullptr;
}

bool hasRandrGamma(xcb_connection_t* c) {
  // This reply is xcb's own cached copy and, unlike the others here, must not be freed.
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_randr_id);
  if (!ext || !ext->present)
    return false;
  // CRTC gamma came with RandR 1.2.
  Reply<xcb_randr_query_version_reply_t> v(
      xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 2), nullptr));
  // Version 1.1 fails on the minor number, 1.2 passes, and 2.0 passes on the major number alone.
  return v && (v->major_version > 1 || (v->major_version == 1 && v->minor_version >= 2));
}

// The CRTC driving the output of that name; 0 when none does.
xcb_randr_crtc_t crtcOf(xcb_connection_t* c, const QString& name) {
  // The "current" request returns what the server already knows, without the slow probing of the
  // outputs that the plain request may cause.
  Reply<xcb_randr_get_screen_resources_current_reply_t> res(xcb_randr_get_screen_resources_current_reply(
      c, xcb_randr_get_screen_resources_current(c, QX11Info::appRootWindow()), nullptr));
  if (!res)
    return 0;
  const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(res.get());
  const int count = xcb_randr_get_screen_resources_current_outputs_length(res.get());
  const QByteArray wanted = name.toUtf8();
  for (int i = 0; i < count; ++i) {
    Reply<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
        c, xcb_randr_get_output_info(c, outputs[i], res->config_timestamp), nullptr));
    // An output that is switched off has no CRTC, so it is not found even under the wanted name.
    if (!info || info->crtc == XCB_NONE)
      continue;
    // The name in the reply is not null-terminated, so its length must be passed.
    const QByteArray outputName(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
                                xcb_randr_get_output_info_name_length(info.get()));
    if (outputName == wanted)
      return info->crtc;
  }
  return 0;
}

// The gamma size of a usable CRTC, with Status for the others.
VideoCardRamps::Status gammaSize(xcb_connection_t* c, const QString& screenName, xcb_randr_crtc_t& crtc, int& size) {
  if (!c || !hasRandrGamma(c))
    return VideoCardRamps::Status::Unsupported;
  crtc = crtcOf(c, screenName);
  // The server has the extension but no CRTC was found for this name, hence Refused and not
  // Unsupported.
  if (crtc == 0)
    return VideoCardRamps::Status::Refused;
  Reply<xcb_randr_get_crtc_gamma_size_reply_t> s(
      xcb_randr_get_crtc_gamma_size_reply(c, xcb_randr_get_crtc_gamma_size(c, crtc), nullptr));
  if (!s)
    return VideoCardRamps::Status::Refused;
  // A server without gamma tables reports size 0 (or 1).
  if (s->size < 2)
    return VideoCardRamps::Status::Unsupported;
  // Written only on the way to Ok; callers may rely on at least 2 entries per channel.
  size = s->size;
  return VideoCardRamps::Status::Ok;
}

// The CRTC's three ramps, `size` entries each, red first.
bool readCrtc(xcb_connection_t* c, xcb_randr_crtc_t crtc, int size, std::vector<uint16_t>& out) {
  Reply<xcb_randr_get_crtc_gamma_reply_t> g(xcb_randr_get_crtc_gamma_reply(c, xcb_randr_get_crtc_gamma(c, crtc), nullptr));
  // The size was asked in an earlier request and may have changed since. All three lengths must
  // match before `size` entries are copied from each pointer.
  if (!g || g->size != size || xcb_randr_get_crtc_gamma_red_length(g.get()) != size ||
      xcb_randr_get_crtc_gamma_green_length(g.get()) != size || xcb_randr_get_crtc_gamma_blue_length(g.get()) != size)
    return false;
  out.clear();
  for (const uint16_t* channel :
       {xcb_randr_get_crtc_gamma_red(g.get()), xcb_randr_get_crtc_gamma_green(g.get()), xcb_randr_get_crtc_gamma_blue(g.get())})
    out.insert(out.end(), channel, channel + size);
  return true;
}

// Three ramps of n entries each, red first, resampled to `to` entries each.
std::vector<uint16_t> resampleChannels(const uint16_t* ramps, int n, int to) {
  std::vector<uint16_t> out;
  for (int ch = 0; ch < 3; ++ch) {
    // Channel ch starts at ch * n: with n = 4 the blocks begin at 0, 4 and 8.
    const std::vector<uint16_t> r = VideoCardRamps::resample(ramps + ch * n, n, to);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

xcb_atom_t atom(xcb_connection_t* c, const QByteArray& name) {
  // The 0 lets the server create the atom when it is missing, so even a lookup of a property never
  // set gets a valid atom.
  Reply<xcb_intern_atom_reply_t> a(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
  return a ? a->atom : XCB_ATOM_NONE;
}

// Screen 0 has no number in its property name: 0 gives _ICC_PROFILE, 1 gives _ICC_PROFILE_1.
QByteArray profileAtomName(int screenIndex) {
  return screenIndex == 0 ? QByteArrayLiteral("_ICC_PROFILE") : "_ICC_PROFILE_" + QByteArray::number(screenIndex);
}

} // namespace

// Interpolates linearly so that first and last entries are kept. {0, 100, 200} resampled to 5
// entries: i = 1 gives x = 1 * 2 / 4 = 0.5, k = 0 and v = 50, and the whole result is 0, 50, 100,
// 150, 200. With n equal to `to` the values come back unchanged. n must be at least 1.
std::vector<uint16_t> VideoCardRamps::resample(const uint16_t* from, int n, int to) {
  std::vector<uint16_t> out(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double x = to == 1 ? 0.0 : double(i) * (n - 1) / (to - 1);
    const int k = std::min(static_cast<int>(x), n - 1);
    // from[k + 1] is read only where it exists. The entries become int before the subtraction, so
    // a falling ramp gives a negative step, not a wrapped one.
    const double v = k + 1 < n ? from[k] + (from[k + 1] - from[k]) * (x - k) : from[k];
    out[static_cast<size_t>(i)] = static_cast<uint16_t>(std::lround(v));
  }
  return out;
}

bool VideoCardRamps::onX11() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
         QGuiApplication::platformName() == QLatin1String("xcb");
}

VideoCardRamps::Status VideoCardRamps::set(const QString& screenName, const std::vector<uint16_t>& ramps) {
  // resampleChannels gets a bare pointer and reads 3 * kEntries values from it, so a vector of
  // another length must stop here.
  if (ramps.size() != static_cast<size_t>(kValues))
    return Status::Refused;
  xcb_connection_t* c = connection();
  xcb_randr_crtc_t crtc = 0;
  int size = 0;
  if (const Status s = gammaSize(c, screenName, crtc, size); s != Status::Ok)
    return s;
  const std::vector<uint16_t> sent = resampleChannels(ramps.data(), kEntries, size);
  const auto n = static_cast<size_t>(size);
  // The checked form brings a server error back to this call instead of into Qt's event queue; a
  // null result means the request was accepted.
  if (std::unique_ptr<xcb_generic_error_t, FreeReply> e(xcb_request_check(
          c, xcb_randr_set_crtc_gamma_checked(c, crtc, static_cast<uint16_t>(size), sent.data(), sent.data() + n,
                                              sent.data() + 2 * n)));
      e)
    return Status::Refused;
  std::vector<uint16_t> back;
  // Ok promises that the table holds exactly what was sent, so it is read back. A driver that
  // rounds or ignores the values ends in Refused, although the table may have changed by then.
  if (!readCrtc(c, crtc, size, back) || back != sent)
    return Status::Refused;
  return Status::Ok;
}

VideoCardRamps::Status VideoCardRamps::get(const QString& screenName, std::vector<uint16_t>& ramps) {
  xcb_connection_t* c = connection();
  xcb_randr_crtc_t crtc = 0;
  int size = 0;
  if (const Status s = gammaSize(c, screenName, crtc, size); s != Status::Ok)
    return s;
  std::vector<uint16_t> held;
  if (!readCrtc(c, crtc, size, held))
    return Status::Refused;
  // The caller's vector is written only on success. When size differs from kEntries, values set
  // and then read have been resampled twice and need not match exactly.
  ramps = resampleChannels(held.data(), size, kEntries);
  return Status::Ok;
}

bool VideoCardRamps::setScreenProfileProperty(int screenIndex, const QByteArray& profile) {
  xcb_connection_t* c = connection();
  if (!c || screenIndex < 0)
    return false;
  // A request beyond the server's limit would close Qt's connection.
  const uint64_t limit = uint64_t{xcb_get_maximum_request_length(c)} * 4;
  // The limit is counted in 4-byte units, hence the factor above; the 64 bytes leave room for the
  // request's own header. A length of 65535 units is 262140 bytes and lets through a profile of up
  // to 262076.
  if (static_cast<uint64_t>(profile.size()) + 64 > limit)
    return false;
  const xcb_atom_t name = atom(c, profileAtomName(screenIndex));
  if (name == XCB_ATOM_NONE)
    return false;
  // Format 8 stores the profile as plain bytes, which screenProfileProperty expects; replace mode
  // drops an earlier profile.
  std::unique_ptr<xcb_generic_error_t, FreeReply> e(
      xcb_request_check(c, xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, QX11Info::appRootWindow(), name,
                                                       XCB_ATOM_CARDINAL, 8, static_cast<uint32_t>(profile.size()),
                                                       profile.constData())));
  return !e;
}

bool VideoCardRamps::removeScreenProfileProperty(int screenIndex) {
  xcb_connection_t* c = connection();
  if (!c || screenIndex < 0)
    return false;
  const xcb_atom_t name = atom(c, profileAtomName(screenIndex));
  if (name == XCB_ATOM_NONE)
    return false;
  std::unique_ptr<xcb_generic_error_t, FreeReply> e(
      xcb_request_check(c, xcb_delete_property_checked(c, QX11Info::appRootWindow(), name)));
  // Deleting a property that is not there is no error in X, so this is true then as well.
  return !e;
}

QByteArray VideoCardRamps::screenProfileProperty(int screenIndex) {
  xcb_connection_t* c = connection();
  if (!c || screenIndex < 0)
    return {};
  const xcb_atom_t name = atom(c, profileAtomName(screenIndex));
  if (name == XCB_ATOM_NONE)
    return {};
  // Lengths are in 32-bit units; a profile fits in the engine's 256 MB limit.
  Reply<xcb_get_property_reply_t> p(xcb_get_property_reply(
      c, xcb_get_property(c, 0, QX11Info::appRootWindow(), name, XCB_ATOM_CARDINAL, 0, 64u << 20), nullptr));
  // A property that does not exist comes back with format 0, so this covers it along with one
  // stored in wider units.
  if (!p || p->format != 8)
    return {};
  // The bytes are copied into the array, as the reply is freed on return.
  return QByteArray(static_cast<const char*>(xcb_get_property_value(p.get())), xcb_get_property_value_length(p.get()));
}

} // namespace vdt::desktop
