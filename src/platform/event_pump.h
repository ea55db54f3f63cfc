#pragma once

namespace nuvrel {

// Lets window messages run during long waits, so the interface stays alive.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Runs the pending window messages once.
    virtual void processPendingEvents() = 0;
    // Waits at most milliseconds; returns earlier when the operator's input arrives.
    virtual void waitForInput(int milliseconds) = 0;
};

// Qt's event loop when an application object exists, a plain sleep otherwise.
class QtEventPump final : public EventPump {
public:
    void processPendingEvents() override;
    void waitForInput(int milliseconds) override;
};

}  // namespace nuvrel
