#include "platform/platform_services.h"

namespace nuvrel {

namespace {

// Until start-up installs others: the console, a remembered pointer, Qt's event loop and a
// real process exit.
ConsoleMessageBox consoleMessageBox;
RememberedMousePointer rememberedPointer;
QtEventPump qtEventPump;
ProcessExit processExit;

}  // namespace

PlatformServices::PlatformServices()
    : messageBox_(&consoleMessageBox),
      mousePointer_(&rememberedPointer),
      eventPump_(&qtEventPump),
      programEnd_(&processExit) {}

PlatformServices& platformServices() {
    static PlatformServices services;
    return services;
}

}  // namespace nuvrel
