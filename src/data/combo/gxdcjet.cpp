#include "data/combo/gxdcjet.h"

#include "platform/message_box.h"
#include "platform/runtime_error.h"

namespace nuvrel {

namespace {

constexpr int kObjectVariableNotSet = 91;

}  // namespace

QString GXDCJET::fillSql() const {
    QString sql = QStringLiteral("SELECT [") + sourceKey_ + QStringLiteral("], [") + sourceField_ +
                  QStringLiteral("] FROM [") + sourceTable_ + QStringLiteral("]");
    if (sorted_) {
        sql += QStringLiteral(" ORDER BY [") + sourceField_ + QStringLiteral("];");
    }
    return sql;
}

// The items stay as they were until the query has run: emptied before, as the arrays once
// were, the count would go on naming items that no longer exist.
short GXDCJET::FillControl() {
    if (controlKind() < 1) {
        return kFailureAnswer;
    }
    bool filling = false;
    try {
        if (database_ == nullptr || !database_->isOpen()) {
            throw RuntimeError(kObjectVariableNotSet,
                               QStringLiteral("Object variable or With block variable not set"));
        }
        LocalStatement records = database_->prepare(fillSql());
        filling = true;
        fillRows(records);
    } catch (const RuntimeError& error) {
        if (filling) {
            // Half a table is no list to choose from.
            Clear();
        }
        showMessage(QString::number(error.number()) + QLatin1Char(' ') + error.description(),
                    MessageIcon::None, MessageButtons::Ok);
        return kFailureAnswer;
    }
    return 0;
}

void GXDCJET::fillRows(LocalStatement& records) {
    // An empty table empties the list too, rather than leaving items no key stands behind.
    startFill();
    const FillBatch batch(*this);
    while (!full() && records.step()) {
        appendFilled(records.value(0), records.value(1).toString());
    }
}

}  // namespace nuvrel
