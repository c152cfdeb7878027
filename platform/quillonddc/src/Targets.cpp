/*
 * Turns a global pixel into an object that reads and writes a monitor's VCP codes. The lookup
 * finds the screen first, then either wraps the virtual monitor's calls or searches ddcutil's
 * displays for the one whose EDID matches what Qt reports for that screen. Callers see the same
 * interface for both kinds. A target is handed out only with QUILLON_OK; on the other results the
 * caller's pointer is left as it was.
 */
#include "Targets.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QThread>

#include <ddcutil_c_api.h>

#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "QuillonDDC.h"
#include "VirtualMonitor.h"

namespace quillon {

namespace {

class VirtualTarget : public Target {
 public:
  explicit VirtualTarget(int screen) : screen_(screen) {}
  // Reads into locals first, so a failed read leaves the caller's values untouched.
  bool get(int code, int& current, int& maximum) override {
    int32_t c = 0, m = 0;
    if (VmGetVcp(screen_, code, &c, &m) != VM_OK) return false;
    current = c;
    maximum = m;
    return true;
  }
  bool set(int code, int value) override { return VmSetVcp(screen_, code, value) == VM_OK; }
  std::string name() override {
    VmIdentityInfo id{};
    if (VmIdentity(screen_, &id) == VM_OK) return std::string(id.maker) + " " + id.model;
    VmMonitorInfo info{};
    VmDescribe(screen_, &info);
    return info.model;
  }
  // The serial is added only when there is one: screen 0 gives "virtual:0:KVD00001" with it and
  // "virtual:0" without.
  std::string deviceId() override {
    VmIdentityInfo id{};
    const std::string serial = VmIdentity(screen_, &id) == VM_OK ? std::string(id.serial) : std::string();
    return "virtual:" + std::to_string(screen_) + (serial.empty() ? std::string() : ":" + serial);
  }

 private:
  int screen_;
};

// What the screen's EDID says, as Qt read it.
struct Edid {
  std::string maker, model, serial;
};

// Read on the application's thread, which owns the screens.
bool edidOf(int screen, Edid& edid) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return false;
  auto read = [&] {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size()) return;
    edid.maker = screens[screen]->manufacturer().toStdString();
    edid.model = screens[screen]->model().toStdString();
    edid.serial = screens[screen]->serialNumber().toStdString();
  };
  if (QThread::currentThread() == app->thread()) read();
  else QMetaObject::invokeMethod(app, read, Qt::BlockingQueuedConnection);
  return !edid.model.empty() || !edid.serial.empty();
}

// One bus node that this process may both read and write is enough. With the error code passed in,
// a /dev that cannot be opened gives an empty loop instead of an exception.
bool i2cBusesReachable() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("i2c-", 0) == 0 && ::access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
}

// Qt names the maker from its table of EDID vendor codes; ddcutil gives the
// three-letter code itself. Either the two agree, or Qt gave a name the
// model and serial already pin down.
bool sameMaker(const std::string& qt, const char* code) {
  // "DEL" against "del" agrees and "DEL" against "SAM" does not; a longer or empty name passes.
  return qt.size() != 3 || strncasecmp(qt.c_str(), code, 3) == 0;
}

class RealTarget : public Target {
 public:
  RealTarget(DDCA_Display_Handle handle, std::string name, int bus) : handle_(handle), name_(std::move(name)), bus_(bus) {}
  // The target owns the open handle from construction on.
  ~RealTarget() override { ddca_close_display(handle_); }
  bool get(int code, int& current, int& maximum) override {
    DDCA_Non_Table_Vcp_Value v{};
    if (ddca_get_non_table_vcp_value(handle_, static_cast<DDCA_Vcp_Feature_Code>(code), &v) != 0) return false;
    // Values travel as two bytes, high first: 0x01 and 0x2C make 256 + 44 = 300, and set splits
    // them the same way.
    current = v.sh << 8 | v.sl;
    maximum = v.mh << 8 | v.ml;
    return true;
  }
  bool set(int code, int value) override {
    return ddca_set_non_table_vcp_value(handle_, static_cast<DDCA_Vcp_Feature_Code>(code),
                                        static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)) == 0;
  }
  std::string name() override { return name_; }
  std::string deviceId() override { return bus_ >= 0 ? "/dev/i2c-" + std::to_string(bus_) : name_; }

 private:
  DDCA_Display_Handle handle_;
  std::string name_;
  int bus_;
};

int realTargetAt(int screen, std::unique_ptr<Target>& target) {
  Edid edid;
  if (!edidOf(screen, edid) || !i2cBusesReachable()) return QUILLON_NOT_SUPPORTED;
  DDCA_Display_Info_List* list = nullptr;
  if (ddca_get_display_info_list2(false, &list) != 0 || !list) return QUILLON_NOT_SUPPORTED;
  int code = QUILLON_NOT_SUPPORTED;
  for (int i = 0; i < list->ct && code != QUILLON_OK; ++i) {
    const DDCA_Display_Info& info = list->info[i];
    // Model and serial must both be equal; a match that fails to open does not end the search.
    if (edid.model != info.model_name || edid.serial != info.sn || !sameMaker(edid.maker, info.mfg_id)) continue;
    DDCA_Display_Handle handle = nullptr;
    if (ddca_open_display2(info.dref, true, &handle) != 0 || !handle) continue;
    // -1 marks a display not reached over I2C, whose deviceId falls back to the name.
    const int bus = info.path.io_mode == DDCA_IO_I2C ? info.path.path.i2c_busno : -1;
    target = std::make_unique<RealTarget>(handle, std::string(info.mfg_id) + " " + info.model_name, bus);
    code = QUILLON_OK;
  }
  // The target holds its own copies of the name and bus number, so the list can go on every path
  // past the query.
  ddca_free_display_info_list(list);
  return code;
}

} // namespace

int targetAt(int x, int y, std::unique_ptr<Target>& target) {
  const int screen = VmScreenAt(x, y);
  if (screen < 0) return QUILLON_NO_MONITOR;
  VmMonitorInfo info{};
  if (VmDescribe(screen, &info) != VM_OK) return QUILLON_NO_MONITOR;
  if (!info.isVirtual) return realTargetAt(screen, target);
  if (!info.ddc) return QUILLON_NOT_SUPPORTED;
  target = std::make_unique<VirtualTarget>(screen);
  return QUILLON_OK;
}

} // namespace quillon
