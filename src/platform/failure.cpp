/*
 * Turns a caught run-time error into a failure value and shows failures, except cancelled ones, to
 * the operator.
 */
#include "platform/failure.h"

#include "platform/message_box.h"
#include "platform/runtime_error.h"

namespace nuvrel {

Failure failureOfRaised(const RuntimeError& error) {
    Failure failure(Failure::Kind::RunTime, error.report(), {}, error.number());
    // Null outside a catch block, which would leave nothing to raise again.
    failure.raised = std::current_exception();
    return failure;
}

void showFailure(const Failure& failure) {
    if (!failure.cancelled()) {
        showErrorMessage(failure.message);
    }
}

}  // namespace nuvrel
