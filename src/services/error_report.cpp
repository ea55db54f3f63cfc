/*
 * Turns a run-time error and its context into one text and shows it as a warning; the text is
 * built separately, so it can be had without a message.
 */
#include "services/error_report.h"

#include "platform/message_box.h"

namespace nuvrel {

// An empty option or parameter keeps its label, so the report has four lines as long as the values
// hold no line breaks.
QString runTimeErrorReport(const QString& origin, const QString& option, const QString& parameter,
                           const RuntimeError& error) {
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("Erro em tempo de execução: ") + QString::number(error.number()) +
           QStringLiteral(" - ") + error.description() + lineBreak + QStringLiteral("Origem: ") +
           origin + lineBreak + QStringLiteral("Opção: ") + option + lineBreak +
           QStringLiteral("Parâmetro: ") + parameter;
}

void ReportRunTimeError(const QString& origin, const QString& option, const QString& parameter,
                        const RuntimeError& error) {
    showMessage(runTimeErrorReport(origin, option, parameter, error), MessageIcon::Exclamation);
}

}  // namespace nuvrel
