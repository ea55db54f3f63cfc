#pragma once

#include "platform/mouse_pointer.h"

namespace nuvrel {

// The screen pointer as the application's override cursor.
class QtMousePointer final : public MousePointerService {
public:
    PointerShape pointer() const override { return shape_; }
    void setPointer(PointerShape shape) override;

private:
    PointerShape shape_ = PointerShape::Default;
};

}  // namespace nuvrel
