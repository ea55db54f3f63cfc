#pragma once

#include <QMetaType>
#include <QtGlobal>
#include <cmath>

namespace nuvrel {

// Fixed-point number with four decimals, as decimal columns travel between the database and
// the transfer file.
class Currency {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromScaled(qint64 scaled) { return Currency(scaled); }
    // Rounds half away from zero to four decimals.
    static Currency fromDouble(double value) {
        return Currency(static_cast<qint64>(std::llround(value * kScale)));
    }

    constexpr qint64 scaled() const { return scaled_; }
    double toDouble() const { return static_cast<double>(scaled_) / kScale; }

    friend constexpr bool operator==(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 scaled) : scaled_(scaled) {}
    qint64 scaled_ = 0;
};

}  // namespace nuvrel

Q_DECLARE_METATYPE(nuvrel::Currency)
