#pragma once

#include <QString>

namespace nuvrel {

inline const QString kTransferDone = QStringLiteral("Operação concluída!!!");

// "Erro: <status> ao ler o arquivo: <path>" and its writing twin.
QString readErrorMessage(short status, const QString& path);
QString writeErrorMessage(short status, const QString& path);

}  // namespace nuvrel
