#pragma once

#include <QString>
#include <stdexcept>

namespace nuvrel {

// A raised run-time error: the few failures the program does not turn into statuses.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()),
          number_(number),
          description_(description) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }

    // "Run-time error N: description", as the operator sees it.
    QString report() const {
        return QStringLiteral("Run-time error %1: %2").arg(number_).arg(description_);
    }

private:
    int number_;
    QString description_;
};

namespace runtime_errors {
inline constexpr int kInvalidProcedureCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kObjectVariableNotSet = 91;
inline constexpr int kInvalidUseOfNull = 94;
inline constexpr int kObjectDoesNotSupport = 438;
// A failure of the database that the data layer cannot classify; the layer has ended.
inline constexpr int kDataLayerFailure = 1060;
}  // namespace runtime_errors

}  // namespace nuvrel
