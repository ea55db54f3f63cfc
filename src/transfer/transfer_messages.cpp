#include "transfer/transfer_messages.h"

#include "runtime/number_text.h"

namespace nuvrel {

namespace {

QString fileErrorMessage(short status, const char* doing, const QString& path) {
    return QStringLiteral("Erro: ") + GxStr(status, 10, 0).trimmed() + QLatin1String(doing) +
           path.trimmed();
}

}  // namespace

QString readErrorMessage(short status, const QString& path) {
    return fileErrorMessage(status, " ao ler o arquivo: ", path);
}

QString writeErrorMessage(short status, const QString& path) {
    return fileErrorMessage(status, " ao gravar o arquivo: ", path);
}

}  // namespace nuvrel
