/*
 * Checks the keyed value store through its whole life: before the first open, while open, after a
 * second open, and after the close. The steps share one store and one variable, so their order
 * matters.
 */
#include "services/value_store.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(ValueStore, KeepsOneValueAKeyFromOpenToClose) {
    QVariant variable = "kept";
    StorePut("a", 1);
    StoreGet("a", variable);
    EXPECT_EQ(variable, "kept") << "no store before the first open";

    StoreOpen();
    StorePut("Chave", 1);
    StorePut("CHAVE", "two");
    StoreGet("chave", variable);
    EXPECT_EQ(variable, "two") << "a put replaces; keys match without regard to case";
    StoreGet("other", variable);
    EXPECT_EQ(variable, "two") << "a missing key leaves the variable";
    StoreRemove("chave");
    StoreRemove("never there");
    // A value the store never held under this key, so a leftover "two" would be noticed.
    variable = 0;
    StoreGet("Chave", variable);
    EXPECT_EQ(variable, 0);

    StorePut("x", 3.5);
    StoreOpen();
    StoreGet("x", variable);
    EXPECT_EQ(variable, 0) << "a new open drops the old store";
    StoreClose();
    StorePut("x", 1);
    StoreGet("x", variable);
    EXPECT_EQ(variable, 0);
}

}  // namespace
}  // namespace nuvrel
