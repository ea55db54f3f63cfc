/*
 * Ties the life of an ODBC handle to a movable, non-copyable object, and supplies the result check
 * and the UTF-16 conversions that go with ODBC calls.
 */
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <QString>
#include <utility>

namespace nuvrel::odbc {

// One ODBC handle (environment, connection or statement), freed with its owner.
class Handle {
public:
    Handle() = default;
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    ~Handle() { reset(); }

    Handle(Handle&& other) noexcept
        : type_(other.type_), handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        // Without this test a self-assignment would free the very handle it is meant to keep.
        if (this != &other) {
            reset();
            type_ = other.type_;
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }
    bool isValid() const { return handle_ != SQL_NULL_HANDLE; }
    void reset();

private:
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

inline bool succeeded(SQLRETURN code) {
    return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}

// QString and SQLWCHAR share the UTF-16 layout.
inline SQLWCHAR* wide(const QString& text) {
    // The pointer leads into the text's own buffer, so it holds only while the text lives
    // unchanged. The const is dropped for ODBC's parameter types, not to allow writing.
    return reinterpret_cast<SQLWCHAR*>(const_cast<ushort*>(text.utf16()));
}
inline QString fromWide(const SQLWCHAR* text, qsizetype length) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

}  // namespace nuvrel::odbc
