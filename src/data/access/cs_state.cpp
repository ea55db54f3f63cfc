/*
 * Holds the data-access layer's single state object, created on first use.
 */
#include "data/access/cs_state.h"

namespace nuvrel {

CsState& csState() {
    static CsState state;
    return state;
}

}  // namespace nuvrel
