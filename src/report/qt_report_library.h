/*
 * Declares a report library driven by integer handles, which hides Qt's printing and viewing
 * behind calls that answer with status numbers. An init call yields the handle that page, drawing
 * and ending calls need, in that order, while the configuration and window calls take none and act
 * on the whole library. Jobs live in a map owned by the object, so destroying it drops those not
 * yet ended.
 */
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "report/report_library.h"
#include "report/report_viewer.h"

namespace nuvrel {

// The report library on Qt: pages recorded in twips, then shown in a ReportViewer, printed
// through QPrinter or written as a PDF (or plain text, for a text job).
class QtReportLibrary final : public ReportLibrary {
public:
    QtReportLibrary();
    // Defined in the source file, where Job is a complete type; destroying the map's unique_ptrs
    // needs that.
    ~QtReportLibrary() override;

    qint32 GxPrInit(qint32& handle, qint32 dest, qint32& px, qint32& py, qint32 reserved,
                    const QString& file, const QString& form, const QString& printer, qint32 mode,
                    qint32 orientation, qint32 paperSize, qint32 paperLength, qint32 paperWidth,
                    qint32 scale, qint32 copies, qint32 defaultSource, qint32 quality,
                    qint32 colour, qint32 duplex) override;
    qint32 GxPrTextInit(qint32& handle, qint32 dest, qint32& px, qint32& py, const QString& file,
                        const QString& form, const QString& printer, qint32 mode,
                        qint32 paperLength, qint32 paperWidth, qint32 gridX, qint32 gridY,
                        qint32 lines) override;
    qint32 GxStartPg(qint32 handle, qint32 reserved) override;
    qint32 GxEndPg(qint32 handle, qint32 reserved) override;
    qint32 GxEndDoc(qint32 handle, qint32 reserved) override;
    qint32 GxEndPrn(qint32 handle, qint32 reserved) override;
    qint32 GxAbortPrn(qint32 handle) override;
    qint32 GxDwText(qint32 handle, const QString& text, qint32 left, qint32 top, qint32 right,
                    qint32 bottom, const QString& fontName, qint32 fontSize, qint32 alignment,
                    qint32 bold, qint32 italic, qint32 underline, qint32 strikeOut, qint32 pen,
                    qint32 red, qint32 green, qint32 blue, qint32 backgroundMode,
                    qint32 backgroundRed, qint32 backgroundGreen, qint32 backgroundBlue) override;
    qint32 GxDwRect(qint32 handle, qint32 left, qint32 top, qint32 right, qint32 bottom, qint32 pen,
                    qint32 lineRed, qint32 lineGreen, qint32 lineBlue, qint32 backgroundMode,
                    qint32 fillRed, qint32 fillGreen, qint32 fillBlue) override;
    qint32 GxDwLine(qint32 handle, qint32 left, qint32 top, qint32 right, qint32 bottom, qint32 pen,
                    qint32 red, qint32 green, qint32 blue) override;
    qint32 GxDwBMap(qint32 handle, const QString& file, qint32 left, qint32 top, qint32 right,
                    qint32 bottom) override;
    qint32 GxPrnCmd(qint32 handle, const QString& command) override;
    qint32 GxSetDocName(qint32 handle, const QString& name) override;
    qint32 GxSetDocFormat(qint32 handle, const QString& format) override;
    qint32 GxRVSetLanguage(const QString& language) override;
    qint32 GxPrnCfg(const QString& iniFile) override;
    qint32 GxRptWndMaximize() override;
    qint32 GxRptWndOnTop() override;
    qint32 GxIsAlive() override;

    // Public though only declared here, so that helper functions in the source file can take a
    // Job.
    struct Job;

private:
    // Null for a handle that is unknown or already erased; callers check before use.
    Job* jobOf(qint32 handle);
    // The shared last step of both init calls; it takes over the job and drops it on failure.
    qint32 open(std::unique_ptr<Job> job, qint32& handle, qint32& px, qint32& py);
    // Called once per job, by GxEndDoc, and may move the pages out of the job.
    bool deliver(Job& job);

    std::map<qint32, std::unique_ptr<Job>> jobs_;
    // The last handle given out; 0 is therefore never a valid one.
    qint32 lastHandle_ = 0;
    QString language_;
    // Used only when a printer job names no printer itself.
    QString configuredPrinter_;
    // This and onTop_ are only ever switched on, and each new viewer follows them.
    bool maximize_ = false;
    bool onTop_ = false;
};

}  // namespace nuvrel
