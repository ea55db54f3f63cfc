#pragma once

#include "platform/event_pump.h"
#include "platform/message_box.h"
#include "platform/mouse_pointer.h"
#include "platform/program_end.h"

namespace nuvrel {

// The services that stand in for the operating system's user interface. The program installs
// the GUI or console versions at start-up; tests install recorders with ScopedService.
class PlatformServices {
public:
    MessageBoxService& messageBox() const { return *messageBox_; }
    MousePointerService& mousePointer() const { return *mousePointer_; }
    EventPump& eventPump() const { return *eventPump_; }
    ProgramEnd& programEnd() const { return *programEnd_; }

    template <typename Service>
    Service*& slot();

private:
    PlatformServices();
    friend PlatformServices& platformServices();

    MessageBoxService* messageBox_;
    MousePointerService* mousePointer_;
    EventPump* eventPump_;
    ProgramEnd* programEnd_;
};

PlatformServices& platformServices();

template <>
inline MessageBoxService*& PlatformServices::slot<MessageBoxService>() {
    return messageBox_;
}
template <>
inline MousePointerService*& PlatformServices::slot<MousePointerService>() {
    return mousePointer_;
}
template <>
inline EventPump*& PlatformServices::slot<EventPump>() {
    return eventPump_;
}
template <>
inline ProgramEnd*& PlatformServices::slot<ProgramEnd>() {
    return programEnd_;
}

// Installs a service for the lifetime of this object and puts the previous one back after.
template <typename Service>
class ScopedService {
public:
    explicit ScopedService(Service& replacement) : previous_(platformServices().slot<Service>()) {
        platformServices().slot<Service>() = &replacement;
    }
    ~ScopedService() { platformServices().slot<Service>() = previous_; }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};

}  // namespace nuvrel
