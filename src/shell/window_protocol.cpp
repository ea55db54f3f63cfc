/*
 * Finds a document window's shell operations, either by casting a widget or through the factory
 * registered under a name. The lookups fail differently: windowProtocolOf throws a RuntimeError,
 * while windowNamed returns null.
 */
#include "shell/window_protocol.h"

#include <QHash>
#include <QWidget>

#include "platform/runtime_error.h"

namespace nuvrel {

namespace {

QHash<QString, WindowFactory>& windowFactories() {
    // Built on first use, so a factory registered during static initialisation still finds the
    // table ready.
    static QHash<QString, WindowFactory> factories;
    return factories;
}

}  // namespace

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

void setWindowFactory(const QString& name, WindowFactory factory) {
    // Registering a name again replaces its earlier factory.
    windowFactories().insert(name, std::move(factory));
}

WindowProtocol* windowNamed(const QString& name) {
    const WindowFactory factory = windowFactories().value(name);
    return factory ? factory() : nullptr;
}

}  // namespace nuvrel
