#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/access/cs_values.h"
#include "data/library/data_library.h"
#include "transfer/table_channel.h"
#include "transfer/table_select.h"
#include "transfer/table_snapshot.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");

class DataLibraryRows final : public TableRows {
public:
    DataLibraryRows(const TransferTable& table, LockWaitObserver onLockWait)
        : table_(table), id_(declaredSelect(table)), onLockWait_(std::move(onLockWait)) {}
    // The read cursor is let go quietly: the rows were read, or a failure is already on its way.
    ~DataLibraryRows() override {
        GxMapOnly(GX_DB_SetClosable(id_), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    }
    DataLibraryRows(const DataLibraryRows&) = delete;
    DataLibraryRows& operator=(const DataLibraryRows&) = delete;

    bool fetch() override {
        const short status = repeatWhileRetry(
            [this] { return started_ ? GX_DB_StmtFetchNext(id_) : GX_DB_StmtFetchFirst(id_); },
            kProgram, onLockWait_);
        started_ = true;
        return status != cs_status::kNoMoreRows;
    }

    void values(std::span<BoundValue> row) override { currentRowValues(id_, row); }

    QString renderedField(std::size_t column, QString& untransferable) override {
        return nuvrel::renderedField(id_, static_cast<short>(column + 1), table_.columns[column],
                                     untransferable);
    }

    QString key() override { return keyOfCurrentRow(id_, table_); }

private:
    const TransferTable& table_;
    short id_;
    LockWaitObserver onLockWait_;
    bool started_ = false;
};

class SnapshotHeld final : public HeldState {
public:
    explicit SnapshotHeld(TransferProgress* progress) : snapshot_(progress) {}

private:
    TableSnapshot snapshot_;
};

class DataLibraryChannel final : public TableChannel {
public:
    Kind kind() const override { return Kind::DataLibrary; }

    std::unique_ptr<HeldState> holdState(TransferProgress* progress) override {
        return std::make_unique<SnapshotHeld>(progress);
    }

    std::unique_ptr<TableRows> rows(const TransferTable& table,
                                    const LockWaitObserver& onLockWait) override {
        return std::make_unique<DataLibraryRows>(table, onLockWait);
    }
};

}  // namespace

std::unique_ptr<TableChannel> dataLibraryChannel() {
    return std::make_unique<DataLibraryChannel>();
}

}  // namespace nuvrel
