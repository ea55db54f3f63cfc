#pragma once

#include <QString>
#include <functional>

namespace nuvrel {

// The statement of this name on the default connection, connecting first when needed. Only the
// first call declares it with its SQL and lets `setUp` bind it; later calls find it again.
short declaredStatement(const QString& programName, const QString& statementName, short kind,
                        const QString& sql, const std::function<void(short)>& setUp = {});

}  // namespace nuvrel
