#pragma once

namespace nuvrel {

// The report viewer as the end of the program sees it. No viewer window exists yet, so none is
// ever alive.
class GXRView {
public:
    // Above 0 while a viewer window is open.
    static short IsAlive() { return 0; }
};

}  // namespace nuvrel
