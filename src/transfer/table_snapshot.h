#pragma once

namespace nuvrel {

class TransferProgress;

// The tables read as one state of the database, from construction to destruction: an export, a
// comparison or a listing sees an import that commits meanwhile wholly or not at all. Every way
// out (done, cancelled, failed, raised) closes the cursors and ends the read transaction, so
// that no lock outlives the reading. Inside an import's transaction nothing changes: its locks
// already keep the tables as they are.
class TableSnapshot {
public:
    // A wait for another connection's lock is told to progress (when there is one) as the
    // transfer's lock waits are, and stops at its cancellation.
    explicit TableSnapshot(TransferProgress* progress);
    ~TableSnapshot();
    TableSnapshot(const TableSnapshot&) = delete;
    TableSnapshot& operator=(const TableSnapshot&) = delete;
};

}  // namespace nuvrel
