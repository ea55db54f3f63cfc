#pragma once

#include <QString>

namespace nuvrel {

// A desktop program keeps no web cookies: nothing is read, nothing is stored.
QString GxGetCookie(const QString& name);
short GxSetCookie(const QString& name, const QString& value, const QString& path, double expires,
                  const QString& domain, short secure);

}  // namespace nuvrel
