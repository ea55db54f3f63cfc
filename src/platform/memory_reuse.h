#pragma once

namespace nuvrel {

// A transfer allocates and frees the same large blocks batch after batch (the drivers' prepared
// statements among them). Asks the C library to keep freed memory for the next batch instead of
// handing it back to the system and taking it again each time; where the C library has no such
// setting this does nothing. Call once, at the start.
void keepFreedMemoryForReuse();

}  // namespace nuvrel
