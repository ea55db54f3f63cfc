#pragma once

namespace nuvrel {

// Pointer shapes by the numbers the program stores (SavedPointer keeps one of them).
enum class PointerShape : short {
    Default = 0,
    Arrow = 1,
    Hourglass = 11,
};

// The screen's mouse pointer.
class MousePointerService {
public:
    virtual ~MousePointerService() = default;
    virtual PointerShape pointer() const = 0;
    virtual void setPointer(PointerShape shape) = 0;
};

// Keeps the shape only: for headless runs and tests.
class RememberedMousePointer final : public MousePointerService {
public:
    PointerShape pointer() const override { return shape_; }
    void setPointer(PointerShape shape) override { shape_ = shape; }

private:
    PointerShape shape_ = PointerShape::Default;
};

}  // namespace nuvrel
