#pragma once

#include <QString>
#include <QVariant>

#include "platform/registry_store.h"

namespace nuvrel {

// Registry values named by one text: a root ("HKEY_CURRENT_USER\", …), the key path and,
// after the last "\", the value name. A text that cannot be split is reported to the operator
// and names no key, so the registry calls that follow fail.
class GXRegAcc {
public:
    // The value as a text: a 32-bit value in decimal digits; empty when the key or value is
    // missing or of another type.
    QString ReadRegKey(const QString& keyText);
    // Creates the key when missing. A text value is stored as text, anything else as a 32-bit
    // value (halves to even; RuntimeError Overflow outside the range). Answers the registry's
    // result code.
    qint32 WriteRegKey(const QString& keyText, const QVariant& value);
    // Creates the key the text names (its value name is ignored) and answers it open.
    qint32 CreateRegKeyNoCl(const QString& keyText, RegistryHandle& handle);
    // The same, closing the key again.
    qint32 CreateRegKey(const QString& keyText);

private:
    struct RegKeyParts {
        RegistryHandle root = 0;
        QString keyPath;
        QString valueName;
    };

    RegKeyParts ParseRegKey(const QString& keyText);
    // -1 for a value that is neither text nor 32-bit.
    qint32 QueryRegValue(RegistryHandle key, const QString& valueName, QString& value);
    qint32 SetRegValue(RegistryHandle key, const QString& valueName, const QVariant& value);
};

// Through one shared GXRegAcc.
QString GxReadRegistry(const QString& keyText);
qint32 GxWriteRegistry(const QString& keyText, const QVariant& value);

}  // namespace nuvrel
