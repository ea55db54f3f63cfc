#include "report/gx_raw_print.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/runtime_error.h"

namespace nuvrel {
namespace {

TEST(GxRawPrintTest, WithoutAPrinterItSaysSoAtOnce) {
    // A print system nobody listens on: no default printer, whatever the machine has.
    qputenv("CUPS_SERVER", "/nonexistent/nuvrel-cups.sock");
    QElapsedTimer timer;
    timer.start();
    try {
        GxRawPrint(QStringLiteral("linha"));
        FAIL() << "printed without a printer";
    } catch (const RuntimeError& error) {
        EXPECT_TRUE(error.description().contains("no default printer")) << error.what();
    }
    EXPECT_LT(timer.elapsed(), 10000);
    qunsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace nuvrel
