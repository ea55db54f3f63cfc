/*
 * Prints a text unformatted through CUPS. GxRawPrint looks up the default printer, creates a job,
 * sends one raw document and finishes it; a failure at any of these steps ends in fail, which
 * raises error 482 with the reason CUPS gives.
 */
#include "report/gx_raw_print.h"

#include <cups/cups.h>

#include <memory>

#include "platform/ansi_text.h"
#include "platform/runtime_error.h"

namespace nuvrel {

namespace {

constexpr int kPrinterError = 482;

// Frees the single destination that cupsGetNamedDest allocates, also when fail throws.
struct DestinationDeleter {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

[[noreturn]] void fail(const QString& why) {
    throw RuntimeError(kPrinterError, QStringLiteral("Printer error: %1").arg(why));
}

QString lastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

}  // namespace

void GxRawPrint(const QString& text) {
    const Destination printer(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!printer) {
        fail(QStringLiteral("no default printer (%1)").arg(lastCupsError()));
    }
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer->name, "GxRawPrint", 0, nullptr);
    if (job == 0) {
        fail(QStringLiteral("%1 refused the job (%2)")
                 .arg(QString::fromUtf8(printer->name), lastCupsError()));
    }
    const QByteArray bytes = toAnsi(text) + QByteArrayLiteral("\r\n");
    // A failed start skips the write. The final 1 marks this as the job's last document.
    const bool sent =
        cupsStartDocument(CUPS_HTTP_DEFAULT, printer->name, job, "GxRawPrint", CUPS_FORMAT_RAW,
                          1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(),
                             static_cast<size_t>(bytes.size())) == HTTP_STATUS_CONTINUE;
    // Called even when sending failed, to end the request; both results must be good.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer->name) == IPP_STATUS_OK;
    if (!sent || !finished) {
        // Removes the job, so that it does not stay queued without a complete document.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer->name, job, 0);
        fail(QStringLiteral("the text could not be sent to %1 (%2)")
                 .arg(QString::fromUtf8(printer->name), lastCupsError()));
    }
}

}  // namespace nuvrel
