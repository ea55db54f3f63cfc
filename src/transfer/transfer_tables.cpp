/*
 * Describes the three tables as data: their columns, keys and SQL statements. Each column array
 * follows its SELECT, which is also the order of the file's line, while the parameter number of
 * each column points to its place in the INSERT, whose order differs. Adding or moving a column
 * therefore means changing the array, the SELECT, the INSERT and the parameter numbers together;
 * nothing here checks that they agree. Callers get views and pointers into one shared table list.
 */
#include "transfer/transfer_tables.h"

#include <array>

namespace nuvrel {

namespace {

using K = FieldKind;

// The values fill TransferColumn by position. The field takes 10 characters in the file whatever
// the digits say: they limit only the INSERT parameter, so a column of 4 digits still has a field
// of length 10.
constexpr TransferColumn integer16(const char* name, int parameter, int digits) {
    return {name, K::Short, 0, 10, 0, digits, parameter};
}
constexpr TransferColumn integer32(const char* name, int parameter, int digits) {
    return {name, K::Long, 0, 10, 0, digits, parameter};
}
// The parameter comes before the digits here but after them in TransferColumn. All are plain ints,
// so a swap would compile without a word.
constexpr TransferColumn decimal(const char* name, int length, int decimals, int parameter,
                                 int digits) {
    return {name, K::Decimal, 0, length, decimals, digits, parameter};
}
// Fixed and variable texts differ only in the last flag, which makes the INSERT parameter a CHAR.
// The width serves both reading and inserting.
constexpr TransferColumn fixedText(const char* name, int width, int parameter) {
    return {name, K::Text, width, 0, 0, 0, parameter, true};
}
constexpr TransferColumn variableText(const char* name, int width, int parameter) {
    return {name, K::Text, width, 0, 0, 0, parameter, false};
}
constexpr TransferColumn dateTime(const char* name, int parameter) {
    return {name, K::DateTime, 0, 0, 0, 0, parameter};
}
constexpr TransferColumn date(const char* name, int parameter) {
    return {name, K::Date, 0, 0, 0, 0, parameter};
}

// Numbers: the file's Number(length, decimals) renders them; the INSERT parameter's digits (with
// the same decimals) bound what the database can take.
constexpr std::array kDserColumns{
    integer16("dserEst", 1, 4),        fixedText("dserpar", 15, 2),
    fixedText("dsernome", 60, 3),      decimal("dserserial", 14, 0, 4, 14),
    decimal("dserpar1", 10, 0, 7, 10), decimal("dserpar2", 10, 0, 8, 10),
    decimal("dserpar3", 14, 2, 9, 14), fixedText("dserpar4", 20, 10),
    variableText("dserHis", 60, 11),   dateTime("dserdtalt", 5),
    integer16("dserusr", 6, 4),
};
// Positions in kDserColumns, not parameter numbers: dserEst and dserpar, the columns the SELECT
// orders by. Putting a column before them would shift these indexes.
constexpr std::array kDserKey{0, 1};

// In the SELECT's order, with the INSERT's positions as parameters: gobjobs is third in the line
// but fifth in the INSERT, hence 5. The thirteen columns take the thirteen question marks, each
// once.
constexpr std::array kGobjColumns{
    fixedText("gobjCod", 15, 1),     integer16("gobjmodo", 2, 1),
    variableText("gobjobs", 60, 5),  integer32("gobjVr1", 11, 8),
    variableText("gobjobs2", 80, 8), variableText("gobjHis2", 40, 10),
    variableText("gobjHis1", 40, 9), integer16("gobjVr2", 12, 4),
    integer32("gobjpar1", 7, 8),     fixedText("gobjModulo", 10, 13),
    dateTime("gobjdtalt", 3),        integer16("gobjusr", 4, 4),
    integer16("gobjRPL", 6, 4),
};
constexpr std::array kGobjKey{0};

// The seventeen columns use parameters 1 to 17 once each. fmRPL shows the two orders apart:
// fifteenth in the line, seventh in the INSERT.
constexpr std::array kFmsgColumns{
    integer16("fmDestcod", 1, 2),  integer32("fmcod", 2, 6),
    fixedText("fmdesc", 80, 3),    decimal("fmvalor", 12, 0, 4, 12),
    variableText("fmhis", 60, 5),  integer32("fmpar1", 6, 8),
    integer16("fmNFitens", 10, 4), integer16("fmpar10", 11, 1),
    integer16("fmpar11", 12, 4),   integer16("fmpar12", 13, 4),
    integer32("fmpar13", 14, 8),   decimal("fmpar14", 15, 2, 15, 14),
    date("fmpar15", 16),           variableText("fmpar16", 40, 17),
    integer16("fmRPL", 7, 4),      dateTime("fmdtalt", 8),
    integer16("fmusr", 9, 4),
};
constexpr std::array kFmsgKey{0, 1};

// Built once, at the first call, and kept until the program ends, which keeps the views and
// pointers handed out valid. The spans inside refer to the constant arrays above, which last as
// long.
const std::array<TransferTable, 3>& tables() {
    // Each SELECT orders by the table's key columns, so the rows reach the file in key order;
    // NOLOCK lets it read without waiting for writers, uncommitted rows included. Each DELETE has
    // no condition and empties its table. The INSERT of GOBJ also fills nine columns that the
    // SELECT does not read, with 0 or an empty text, so their former contents do not travel with
    // the file.
    static const std::array<TransferTable, 3> all{
        TransferTable{
            "DSER", "P21502",
            QStringLiteral(
                "SELECT [dserEst], [dserpar], [dsernome], [dserserial], [dserpar1], [dserpar2], "
                "[dserpar3],") +
                QStringLiteral(
                    " [dserpar4], [dserHis], [dserdtalt], [dserusr] FROM [DSER] WITH (NOLOCK) "
                    "ORDER BY") +
                QStringLiteral(" [dserEst], [dserpar] "),
            "P21505", QStringLiteral("DELETE FROM [DSER] "), "P21508",
            QStringLiteral("INSERT INTO [DSER] ([dserEst], [dserpar], [dsernome], [dserserial], "
                           "[dserdtalt],") +
                QStringLiteral(" [dserusr], [dserpar1], [dserpar2], [dserpar3], [dserpar4], "
                               "[dserHis]) VALUES (?,") +
                QStringLiteral(" ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            kDserColumns, kDserKey},
        TransferTable{
            "GOBJ", "P21503",
            QStringLiteral(
                "SELECT [gobjCod], [gobjmodo], [gobjobs], [gobjVr1], [gobjobs2], [gobjHis2], "
                "[gobjHis1],") +
                QStringLiteral(
                    " [gobjVr2], [gobjpar1], [gobjModulo], [gobjdtalt], [gobjusr], [gobjRPL] FROM "
                    "[GOBJ]") +
                QStringLiteral(" WITH (NOLOCK) ORDER BY [gobjCod] "),
            "P21506", QStringLiteral("DELETE FROM [GOBJ] "), "P21509",
            QStringLiteral(
                "INSERT INTO [GOBJ] ([gobjCod], [gobjmodo], [gobjdtalt], [gobjusr], [gobjobs], "
                "[gobjRPL],") +
                QStringLiteral(
                    " [gobjpar1], [gobjobs2], [gobjHis1], [gobjHis2], [gobjVr1], [gobjVr2], "
                    "[gobjModulo],") +
                QStringLiteral(
                    " [gobjpar2], [gobjpar3], [gobjpar4], [gobjpar5], [gobjKeyKqel], [gobjPar60], "
                    "[gobjPar61],") +
                QStringLiteral(
                    " [gobjPar62], [gobjPar63]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "convert(int,") +
                QStringLiteral(
                    " 0), convert(int, 0), '', '', '', convert(int, 0), convert(int, 0), "
                    "convert(int,") +
                QStringLiteral(" 0), convert(int, 0))"),
            kGobjColumns, kGobjKey},
        TransferTable{
            "FMSG", "P21504",
            QStringLiteral("SELECT [fmDestcod], [fmcod], [fmdesc], [fmvalor], [fmhis], [fmpar1], "
                           "[fmNFitens],") +
                QStringLiteral(
                    " [fmpar10], [fmpar11], [fmpar12], [fmpar13], [fmpar14], [fmpar15], [fmpar16], "
                    "[fmRPL],") +
                QStringLiteral(
                    " [fmdtalt], [fmusr] FROM [FMSG] WITH (NOLOCK) ORDER BY [fmDestcod], [fmcod] "),
            "P21507", QStringLiteral("DELETE FROM [FMSG] "), "P215010",
            QStringLiteral("INSERT INTO [FMSG] ([fmDestcod], [fmcod], [fmdesc], [fmvalor], "
                           "[fmhis], [fmpar1],") +
                QStringLiteral(
                    " [fmRPL], [fmdtalt], [fmusr], [fmNFitens], [fmpar10], [fmpar11], [fmpar12], "
                    "[fmpar13],") +
                QStringLiteral(" [fmpar14], [fmpar15], [fmpar16]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?,") +
                QStringLiteral(" ?, ?, ?, ?)"),
            kFmsgColumns, kFmsgKey},
    };
    return all;
}

}  // namespace

std::span<const TransferTable> transferTables() {
    return tables();
}

// The comparison is exact, case included: "dser" finds nothing. Callers must expect null for an
// unknown name; a pointer found belongs to the shared list and must not be deleted.
const TransferTable* transferTableNamed(const QString& name) {
    for (const TransferTable& table : tables()) {
        if (name == QLatin1String(table.name)) {
            return &table;
        }
    }
    return nullptr;
}

}  // namespace nuvrel
