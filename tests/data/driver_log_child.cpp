// Connects to a data source through the data library and ends it, as the program does, so that
// its parent can look for the driver's logs once this process is gone.
//   nuvrel_driver_log_child <data source> <connection data>

#include <cstdio>

#include "data/library/data_library.h"

int main(int argc, char** argv) {
    using namespace nuvrel;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data source> <connection data>\n", argv[0]);
        return 2;
    }
    const QString name = QStringLiteral("Default");
    short connectionId = 0;
    const bool connected =
        GX_DB_Init(1) == db_status::kOk && GX_DB_Declare_Conn(name, 1) == db_status::kOk &&
        GX_DB_ConnSetDSName(name, QString::fromLocal8Bit(argv[1])) == db_status::kOk &&
        GX_DB_ConnSetConnData(name, QString::fromLocal8Bit(argv[2])) == db_status::kOk &&
        GX_DB_Connect(name, connectionId) == db_status::kOk;
    GX_DB_End();
    if (!connected) {
        std::fprintf(stderr, "cannot connect\n");
        return 3;
    }
    return 0;
}
