/*
 * Translates a local-database error into a status, an answer and, for many numbers, a message to
 * the operator. The number and description sit in one static state: a pending error is stored
 * there first and the decision is then made from the stored number, so a call without a pending
 * error answers for the last number again. Each answer clears the description but leaves the
 * number.
 */
#include "runtime/local_db_error.h"

#include "platform/message_box.h"
#include "platform/platform_services.h"

namespace nuvrel {

namespace {

constexpr short kNoError = 0;
constexpr short kAlreadyExists = 3022;
constexpr short kTransactionLogFull = 2004;
constexpr short kChangedByOtherUser = 3197;
constexpr short kEndsProgram = 1060;
constexpr short kFirstOwnMessage = 1001;
constexpr short kLastOwnMessage = 1200;
constexpr short kNotFoundStatus = -10;
constexpr short kNotFoundAnswer = -11;

bool isNotFound(short number) {
    return number == 76 || number == 481;
}

// Shows the message; the button chosen is not used, and the description is cleared after.
void tell(const QString& text, MessageButtons buttons) {
    showMessage(text, MessageIcon::None, buttons);
    // The text may be a reference to this very description, so it can only be cleared once the
    // message has been shown.
    localDbErrorState().description.clear();
}

void remember(const RuntimeError* pending) {
    LocalDbErrorState& state = localDbErrorState();
    if (pending == nullptr) {
        return;
    }
    state.number = static_cast<short>(pending->number());
    // A description already in the state wins over the error's own, so a text set beforehand is
    // the one shown.
    if (state.description.isEmpty()) {
        state.description = pending->description();
    }
}

}  // namespace

LocalDbErrorState& localDbErrorState() {
    static LocalDbErrorState state;
    return state;
}

short GxLocalDbError(short& status, const RuntimeError* pending) {
    remember(pending);
    LocalDbErrorState& state = localDbErrorState();
    const short number = state.number;
    status = number;
    if (number == kNoError) {
        state.description.clear();
        return kNoError;
    }
    // Here status and answer differ: numbers 76 and 481 give -10 in status and -11 as the answer,
    // with no message. The other cases give the same number in both.
    if (isNotFound(number)) {
        status = kNotFoundStatus;
        state.description.clear();
        return kNotFoundAnswer;
    }
    switch (number) {
        case kAlreadyExists:
            tell(QStringLiteral("Já existe o registro"), MessageButtons::Ok);
            return number;
        case kTransactionLogFull:
            tell(QStringLiteral("Transaction Log Is Full, must commit or rollback"),
                 MessageButtons::YesNo);
            return number;
        case kChangedByOtherUser:
            tell(QStringLiteral("Dados já modificados por outro usuário (%1).") +
                     QStringLiteral("Rejeitar modificações"),
                 MessageButtons::YesNo);
            return number;
        case kEndsProgram:
            tell(state.description, MessageButtons::Ok);
            // The message must come first, as the program may not return from here.
            GxEndProgram();
            return number;
        default:
            break;
    }
    // Numbers 1001 to 1200 show their description alone, others get the number in front, as in
    // "Error No. 3050 : " and the description. 1060 lies in this range too, but the switch has
    // already taken it.
    if (number >= kFirstOwnMessage && number <= kLastOwnMessage) {
        tell(state.description, MessageButtons::Ok);
    } else {
        tell(QStringLiteral("Error No. ") + QString::number(number) + QStringLiteral(" : ") +
                 state.description,
             MessageButtons::Ok);
    }
    return number;
}

void GxEndProgram() {
    GxEndHook();
    platformServices().programEnd().endProgram(1);
}

void GxEndHook() {}

}  // namespace nuvrel
