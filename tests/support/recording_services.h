#pragma once

#include <QList>
#include <deque>

#include "platform/event_pump.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "platform/program_end.h"

namespace nuvrel::testing {

// Keeps every message shown and answers from a queue (the default button when it is empty).
class RecordingMessageBox final : public MessageBoxService {
public:
    MessageAnswer show(const MessageBoxRequest& request) override;

    void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
    const QList<MessageBoxRequest>& shown() const { return shown_; }
    QStringList texts() const;

private:
    QList<MessageBoxRequest> shown_;
    std::deque<MessageAnswer> answers_;
};

// Counts the waits instead of waiting.
class RecordingEventPump final : public EventPump {
public:
    void processPendingEvents() override { ++pendingEventRuns; }
    void waitForInput(int milliseconds) override { waits.append(milliseconds); }

    int pendingEventRuns = 0;
    QList<int> waits;
};

// Records the end of the program instead of ending the test run.
class RecordingProgramEnd final : public ProgramEnd {
public:
    void endProgram(int exitCode) override {
        ended = true;
        this->exitCode = exitCode;
    }

    bool ended = false;
    int exitCode = 0;
};

}  // namespace nuvrel::testing
