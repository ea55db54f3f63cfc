/*
 * Holds the one drawing-state record, created on the first call.
 */
#include "report/gx_draw_state.h"

namespace nuvrel {

GxDrawState& gxDrawState() {
    static GxDrawState state;
    return state;
}

}  // namespace nuvrel
