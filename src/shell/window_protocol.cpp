#include "shell/window_protocol.h"

#include <QWidget>

#include "platform/runtime_error.h"

namespace nuvrel {

WindowProtocol& windowProtocolOf(QWidget* document) {
    if (document == nullptr) {
        throw RuntimeError(runtime_errors::kObjectVariableNotSet,
                           QStringLiteral("Object variable or With block variable not set"));
    }
    auto* window = dynamic_cast<WindowProtocol*>(document);
    if (window == nullptr) {
        throw RuntimeError(runtime_errors::kObjectDoesNotSupport,
                           QStringLiteral("Object doesn't support this property or method"));
    }
    return *window;
}

}  // namespace nuvrel
