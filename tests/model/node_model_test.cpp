/*
 * Checks NodeModel's stored JSON form and its copy rules. measuredNode supplies a node with a full
 * health record and isChecking set, which the tests store, read back and copy. The stored form
 * must keep a fixed member order and leave out isChecking. It must accept missing or null optional
 * members and entries without isUserAdded, and it must reject entries whose url or label is
 * missing or not text, or whose members have the wrong type.
 */
#include "model/node_model.h"

#include "core/error.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

NodeModel measuredNode()
{
    // isHealthy is false while isOnline and isChecking are true, so each flag can be told apart
    // from the others in the stored form.
    return NodeModel(QStringLiteral("http://127.0.0.2:8000"), QStringLiteral("127.0.0.2"), /*proxyMode=*/false,
        NodeHealth { .latencyMs = 42,
            .isSyncing = true,
            .chainId = QStringLiteral("tesku-devnet"),
            .isOnline = true,
            .isHealthy = false },
        /*isChecking=*/true);
}

TEST(NodeModel, StoredFormHasTheNineMembersInOrderAndNeverIsChecking)
{
    // Comparing the exact dump pins the member order and the compact formatting as well as the
    // values.
    EXPECT_EQ(measuredNode().toJson().dump(),
        R"({"url":"http://127.0.0.2:8000","label":"127.0.0.2","proxyMode":false,"latencyMs":42,)"
        R"("isSyncing":true,"chainId":"tesku-devnet","isOnline":true,"isHealthy":false,"isUserAdded":false})");
    // Reading back gives the same node with isChecking cleared, because it is not stored.
    EXPECT_EQ(NodeModel::fromJson(measuredNode().toJson()), measuredNode().copyWith(/*isChecking=*/false));
}

TEST(NodeModel, ANodeOfTheUsersKeepsItsMarkThroughChecksAndStorage)
{
    const NodeModel own = NodeModel::addedByUser(QStringLiteral("https://own.example"), QStringLiteral("Own"), false);
    EXPECT_TRUE(own.isUserAdded());
    // Supplying a partial NodeHealth replaces health values but leaves the user mark alone.
    const NodeModel checked = own.copyWith(/*isChecking=*/false, { .latencyMs = 9, .isOnline = true });
    EXPECT_TRUE(checked.isUserAdded());
    EXPECT_EQ(NodeModel::fromJson(checked.toJson()), checked);
    EXPECT_FALSE(measuredNode().isUserAdded());
}

TEST(NodeModel, AnEntryStoredWithoutTheMarkIsNoNodeOfTheUsers)
{
    // A complete entry without isUserAdded reads as not user-added and keeps its other values.
    const auto older = NodeModel::fromJson(nlohmann::ordered_json::parse(
        R"({"url":"http://a.example:8000","label":"a","proxyMode":true,"latencyMs":5,)"
        R"("isSyncing":false,"chainId":"tesku-devnet","isOnline":true,"isHealthy":true})"));
    EXPECT_FALSE(older.isUserAdded());
    EXPECT_EQ(older.latencyMs(), 5);
}

TEST(NodeModel, MissingOrNullMembersTakeTheirDefaults)
{
    const auto node = NodeModel::fromJson(nlohmann::ordered_json::parse(
        R"({"url":"http://a.example:8000","label":"a","proxyMode":null,"latencyMs":null})"));
    // Null counts as missing, so the result equals a node built from url and label alone, whose
    // proxyMode defaults to true.
    EXPECT_EQ(node, NodeModel(QStringLiteral("http://a.example:8000"), QStringLiteral("a")));
    EXPECT_TRUE(node.proxyMode());
    EXPECT_EQ(node.latencyMs(), 0);
    EXPECT_EQ(node.chainId(), QString());
    EXPECT_FALSE(node.isSyncing() || node.isOnline() || node.isHealthy() || node.isChecking());
}

TEST(NodeModel, RejectsAnEntryWithoutTextUrlAndLabelOrWithMistypedMembers)
{
    // Each text breaks one rule: a missing url or label, a non-text or null url or label, text
    // where a bool is wanted, a fractional or oversized latency, a number for a bool, or an array
    // instead of an object.
    for (const char* text : { R"({"label":"a"})", R"({"url":"http://a:8000"})", R"({"url":1,"label":"a"})",
             R"({"url":"http://a:8000","label":null})", R"({"url":"http://a:8000","label":"a","proxyMode":"yes"})",
             R"({"url":"http://a:8000","label":"a","latencyMs":1.5})",
             R"({"url":"http://a:8000","label":"a","latencyMs":99999999999})",
             R"({"url":"http://a:8000","label":"a","isOnline":1})",
             R"({"url":"http://a:8000","label":"a","isUserAdded":"yes"})", R"(["http://a:8000","a"])" }) {
        // static_cast<void> discards the nodiscard result, so only the throw is tested.
        EXPECT_THROW(static_cast<void>(NodeModel::fromJson(nlohmann::ordered_json::parse(text))), FormatError) << text;
    }
}

TEST(NodeModel, CopyWithReplacesOnlyWhatItIsGiven)
{
    // Only latencyMs and isHealthy are given. isSyncing, chainId and isOnline keep their measured
    // values, as the expected node shows.
    const NodeModel checked = measuredNode().copyWith(/*isChecking=*/false, { .latencyMs = 7, .isHealthy = true });
    EXPECT_EQ(checked,
        NodeModel(QStringLiteral("http://127.0.0.2:8000"), QStringLiteral("127.0.0.2"), /*proxyMode=*/false,
            NodeHealth { .latencyMs = 7,
                .isSyncing = true,
                .chainId = QStringLiteral("tesku-devnet"),
                .isOnline = true,
                .isHealthy = true }));
    // A node whose health and checking state changed still counts as the same node.
    EXPECT_TRUE(checked.isSameNode(measuredNode()));
}

} // namespace
} // namespace tesku
