#pragma once

#include <iterator>
#include <limits>
#include <optional>
#include <set>

namespace nuvrel::db {

// The 16-bit ids the library hands out, 1 to 32767: an id given back is handed out again, the
// lowest free one first, so that a process that runs for long never runs out while fewer than
// 32767 are held at once.
class IdPool {
public:
    static constexpr int kLast = std::numeric_limits<short>::max();

    // Nothing when every id is held.
    std::optional<short> take() {
        if (!freed_.empty()) {
            const short id = *freed_.begin();
            freed_.erase(freed_.begin());
            return id;
        }
        if (next_ > kLast) {
            return std::nullopt;
        }
        return static_cast<short>(next_++);
    }

    void giveBack(short id) {
        freed_.insert(id);
        // The freed ids at the top go back to the never handed out, keeping the set small.
        while (!freed_.empty() && *freed_.rbegin() == next_ - 1) {
            freed_.erase(std::prev(freed_.end()));
            --next_;
        }
    }

    void clear() {
        freed_.clear();
        next_ = 1;
    }

private:
    std::set<short> freed_;
    int next_ = 1;
};

}  // namespace nuvrel::db
