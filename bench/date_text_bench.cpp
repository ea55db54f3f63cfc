/*
 * Times date-time conversion in both directions, from serial to text and from text back, with
 * Google Benchmark. Each loop cycles through the same four moments, so the result is an average
 * over different dates, one of them as early as 1800.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "runtime/date_parse.h"
#include "runtime/date_serial.h"
#include "runtime/date_text.h"

namespace {

using namespace nuvrel;

const std::array kMoments{serialOf(QDate(2009, 12, 25), timeFromParts(14, 30, 0)),
                          serialOf(QDate(1975, 3, 1), timeFromParts(0, 0, 59)),
                          serialOf(QDate(2026, 7, 4), timeFromParts(9, 5, 7)),
                          serialOf(QDate(1800, 1, 1), timeFromParts(6, 0, 0))};

// As the export writes every date-time field.
void BM_GxDateTimeToText(benchmark::State& state) {
    std::size_t i = 0;
    const QString picture = QStringLiteral("dd/mm/yy");
    for (auto _ : state) {
        benchmark::DoNotOptimize(GxDateTimeToText(kMoments[i++ % kMoments.size()], 10, 8, picture));
    }
}
BENCHMARK(BM_GxDateTimeToText);

// As the import reads them back.
void BM_GxTextToDate(benchmark::State& state) {
    // These are the moments of kMoments in the same order, written out by hand; a change to one
    // list belongs in the other. They are built before the loop, so their construction is not
    // timed.
    const std::array texts{
        QStringLiteral("25/12/2009 14:30:00"), QStringLiteral("01/03/1975 00:00:59"),
        QStringLiteral("04/07/2026 09:05:07"), QStringLiteral("01/01/1800 06:00:00")};
    const QString picture = QStringLiteral("dd/mm/yy hh:nn:ss");
    std::size_t i = 0;
    short flag = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GxTextToDate(texts[i++ % texts.size()], picture, flag));
    }
}
BENCHMARK(BM_GxTextToDate);

}  // namespace
