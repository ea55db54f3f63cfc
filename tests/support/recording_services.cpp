/*
 * Answers message boxes from a queue, first queued first used, and keeps every request in the
 * order shown, whether its answer was queued or the default.
 */
#include "support/recording_services.h"

namespace nuvrel::testing {

MessageAnswer RecordingMessageBox::show(const MessageBoxRequest& request) {
    shown_.append(request);
    if (answers_.empty()) {
        return defaultAnswer(request);
    }
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QStringList RecordingMessageBox::texts() const {
    QStringList result;
    for (const MessageBoxRequest& request : shown_) {
        result.append(request.text);
    }
    return result;
}

}  // namespace nuvrel::testing
