#pragma once

#include "platform/message_box.h"

namespace nuvrel {

// Message boxes as Qt dialogs, over the active window.
class QtMessageBox final : public MessageBoxService {
public:
    MessageAnswer show(const MessageBoxRequest& request) override;
};

}  // namespace nuvrel
