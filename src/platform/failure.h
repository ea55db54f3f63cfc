#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <utility>
#include <variant>

namespace nuvrel {

// Why a procedure could not do its work, as a value: the caller decides where the operator reads
// it (a message box in a window, a line on stderr for a command) and what follows from it.
struct Failure {
    enum class Kind {
        File,       // the transfer file, a backup or an output file could not be read or written
        Data,       // a line or a value of the file cannot be stored
        Database,   // the database refused a step
        Cancelled,  // the operator stopped it; the progress has been told
        RunTime,    // a run-time error of the data layer or the runtime
    };

    Failure(Kind kind, QString message, QString hostPath = {}, int status = 0)
        : kind(kind), message(std::move(message)), hostPath(std::move(hostPath)), status(status) {}

    Kind kind;
    // The text the operator reads, in the program's language, as it is shown.
    QString message;
    // The file concerned, on this machine, when there is one.
    QString hostPath;
    // The status of the layer that failed: a file status, a database status, a run-time error's
    // number.
    int status = 0;
    // The run-time error itself, for a caller whose contract is to raise it again.
    std::exception_ptr raised;

    bool cancelled() const { return kind == Kind::Cancelled; }
};

// A value or the failure that kept it from being made; the standard library's expected in the
// few members the program needs.
template <class T, class E = Failure>
class Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(E failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    E& error() { return std::get<1>(state_); }
    const E& error() const { return std::get<1>(state_); }

    // A value equal to the one given; a failure equals no value.
    friend bool operator==(const Expected& expected, const T& value) {
        return expected.has_value() && *expected == value;
    }

private:
    std::variant<T, E> state_;
};

template <class E>
class Expected<void, E> {
public:
    Expected() = default;
    Expected(E failure) : failure_(std::move(failure)) {}

    bool has_value() const { return !failure_.has_value(); }
    explicit operator bool() const { return has_value(); }
    E& error() { return *failure_; }
    const E& error() const { return *failure_; }

private:
    std::optional<E> failure_;
};

// The failure of a cancelled run: nothing to show, the progress has said it.
inline Failure cancelledByOperator() {
    return Failure(Failure::Kind::Cancelled, {});
}

class RuntimeError;

// The run-time error being handled, as a failure that keeps it; called from its catch block.
Failure failureOfRaised(const RuntimeError& error);

// Shows a failure in a message box, with the error icon; a cancellation shows nothing.
void showFailure(const Failure& failure);

}  // namespace nuvrel
