#include "data/encryption/web_cookies.h"

namespace nuvrel {

QString GxGetCookie(const QString& /*name*/) {
    return {};
}

short GxSetCookie(const QString& /*name*/, const QString& /*value*/, const QString& /*path*/,
                  double /*expires*/, const QString& /*domain*/, short /*secure*/) {
    return 0;
}

}  // namespace nuvrel
