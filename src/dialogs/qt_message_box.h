#pragma once

#include <QString>

#include "platform/message_box.h"

namespace nuvrel {

// The text as the box shows it: a path ("c:\\txt\\UTILNUVREL-….TXT", "/home/…") is not broken
// across lines, which would leave "c:" at the end of one line and the rest on the next.
QString withPathsOnOneLine(const QString& text);

// Message boxes as Qt dialogs, over the active window.
class QtMessageBox final : public MessageBoxService {
public:
    MessageAnswer show(const MessageBoxRequest& request) override;
};

}  // namespace nuvrel
