// Fault injection: each fault shows on the listener it was set for, never on the admin
// interface, and goes away when cleared.

#include "http/fault_settings.h"
#include "running_node.h"
#include "test_client.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tesku::devnode::test {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

class FaultTest : public testing::Test {
protected:
    // Sends the whole fault object in one PUT through the faulty listener's admin route. ASSERT_EQ
    // inside a void helper only returns from the helper on failure, so the calling test keeps
    // running.
    void setFaults(const json& faults) const
    {
        ASSERT_EQ(faulty.send("PUT", "/admin/faults", faults.dump()).status, 200);
    }

    // Two listeners on one node: faults are set on listener 0, and listener 1 is the control that
    // must stay unaffected.
    RunningNode node { 2 };
    TestClient faulty { node.host(0), node.port(0) };
    TestClient healthy { node.host(1), node.port(1) };
};

TEST_F(FaultTest, LatencyDelaysRepliesOfThatListenerOnly)
{
    setFaults({ { "latency_ms", 300 } });
    const auto start = steady_clock::now();
    EXPECT_EQ(faulty.get("/status").status, 200);
    // Only a lower bound is checked, since scheduling can lengthen the wait but never shorten it.
    EXPECT_GE(steady_clock::now() - start, milliseconds(300));
    EXPECT_EQ(faulty.get("/admin/faults").json()["faults"]["latency_ms"], 300);
    // The healthy listener still reports zero latency, showing the setting is held per listener.
    EXPECT_EQ(healthy.get("/admin/faults").json()["faults"]["latency_ms"], 0);
}

TEST_F(FaultTest, DelayMatchingDelaysOnlyThoseReplies)
{
    // The latency is high so that an unmatched reply coming back quickly stands out. The pattern
    // includes the method, and the gov proposal path is expected to match it while /status is not.
    setFaults({ { "latency_ms", 3000 }, { "delay_matching", "GET /cosmos/gov" } });
    const auto start = steady_clock::now();
    EXPECT_EQ(faulty.get("/status").status, 200);
    EXPECT_LT(steady_clock::now() - start, milliseconds(3000)) << "not matching: answered at once";
    EXPECT_EQ(faulty.get("/cosmos/gov/v1/proposals/1").status, 200);
    // Both checks measure from the same start, so this bound covers the quick status request plus
    // the delayed one.
    EXPECT_GE(steady_clock::now() - start, milliseconds(3000));
}

TEST_F(FaultTest, FailureRateAnswersWithServerErrorsUntilCleared)
{
    // A rate of 1.0 fails every chain reply, which keeps the test deterministic.
    setFaults({ { "failure_rate", 1.0 } });
    EXPECT_EQ(faulty.get("/status").status, 500);
    EXPECT_EQ(faulty.get("/cosmos/gov/v1/proposals").status, 500);
    EXPECT_EQ(healthy.get("/status").status, 200);
    // The DELETE itself is answered with 200 despite the failure rate, because the admin interface
    // is left alone.
    ASSERT_EQ(faulty.send("DELETE", "/admin/faults", {}).status, 200);
    EXPECT_EQ(faulty.get("/status").status, 200);
}

TEST_F(FaultTest, HangAcceptsAndNeverAnswers)
{
    setFaults({ { "hang", true } });
    // startGet returns the open socket without waiting for a reply, so the request can be left
    // held by the node.
    const auto socket = faulty.startGet("/status");
    const auto deadline = steady_clock::now() + std::chrono::seconds(20);
    // Busy-polls the admin route until the node reports one held request. The 20-second deadline
    // makes a broken hang fault fail the test instead of blocking it forever.
    while (faulty.get("/admin/faults").json()["held_requests"] != 1 && steady_clock::now() < deadline) { }
    EXPECT_EQ(faulty.get("/admin/faults").json()["held_requests"], 1);
    // Status 0 is expected because nothing has been sent back on the held socket.
    EXPECT_EQ(TestClient::readReply(*socket, 0).status, 0);
    // The connection stays open: hang keeps the request instead of dropping it.
    EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(healthy.get("/status").status, 200);
}

TEST_F(FaultTest, DripSendsTheWholeReplySlowly)
{
    // Baseline body from the healthy listener. Both listeners serve the same chain, so the dripped
    // body must match it byte for byte.
    const std::string expected = healthy.get("/cosmos/gov/v1/proposals/1").body;
    constexpr int chunk = 256;
    constexpr int intervalMs = 20;
    setFaults({ { "drip_ms", intervalMs }, { "drip_bytes", chunk } });
    const auto start = steady_clock::now();
    const Reply dripped = faulty.get("/cosmos/gov/v1/proposals/1");
    EXPECT_EQ(dripped.body, expected);
    // Integer division counts full chunks only. For example, a 1000-byte body gives 3 chunks and a
    // lower bound of 60 ms, leaving the partial last chunk out.
    const auto chunks = static_cast<int>(expected.size()) / chunk;
    EXPECT_GE(steady_clock::now() - start, milliseconds(chunks * intervalMs));
}

TEST_F(FaultTest, CatchingUpShowsOnlyInThatListenersStatus)
{
    setFaults({ { "catching_up", true } });
    EXPECT_EQ(faulty.get("/chain-rpc/status").json()["result"]["sync_info"]["catching_up"], true);
    EXPECT_EQ(healthy.get("/chain-rpc/status").json()["result"]["sync_info"]["catching_up"], false);
}

TEST_F(FaultTest, MalformedJsonBreaksChainRepliesButNotAdminOnes)
{
    setFaults({ { "malformed_json", true } });
    const Reply broken = faulty.get("/cosmos/gov/v1/proposals/1");
    EXPECT_EQ(broken.status, 200);
    // parse with exceptions disabled returns a discarded value instead of throwing on bad input.
    EXPECT_TRUE(json::parse(broken.body, nullptr, false).is_discarded());
    // The admin reply still parses as JSON, since malformed_json alters only chain replies.
    EXPECT_EQ(faulty.get("/admin/faults").json()["faults"]["malformed_json"], true);
}

TEST_F(FaultTest, FailMatchingFailsOnlyTheMatchingRequests)
{
    setFaults({ { "fail_matching", "MsgVote" } });
    // URL-encoded search prefix, where %3D is = and %27 is a single quote. The message type is
    // appended by each request below.
    const std::string search = "/cosmos/tx/v1beta1/txs?query=message.action%3D%27/cosmos.gov.v1.";
    EXPECT_EQ(faulty.get(search + "MsgVote%27").status, 500);
    EXPECT_EQ(faulty.get(search + "MsgDeposit%27").status, 200);
    EXPECT_EQ(faulty.get("/cosmos/gov/v1/proposals/1").status, 200);
    // The second pattern matches part of the path rather than the query, so proposal 1 fails and
    // proposal 3 does not.
    setFaults({ { "fail_matching", "proposals/1" } });
    EXPECT_EQ(faulty.get("/cosmos/gov/v1/proposals/1").status, 500);
    EXPECT_EQ(faulty.get("/cosmos/gov/v1/proposals/3").status, 200);
}

TEST(FaultSettingsFlag, ReadsTheCommandLineFormAndRefusesNonsense)
{
    // Comma-separated name=value pairs; a bare name such as catching_up turns that flag on.
    const FaultSettings settings = FaultSettings::fromFlag("latency_ms=250,catching_up,failure_rate=0.5,hang=false");
    EXPECT_EQ(settings.latencyMs, 250);
    EXPECT_TRUE(settings.catchingUp);
    EXPECT_DOUBLE_EQ(settings.failureRate, 0.5);
    EXPECT_FALSE(settings.hang);
    // The rejected forms are an unknown key, a rate above 1, a zero chunk size, a negative latency
    // and a value that is not a boolean.
    for (const char* bad : { "latency=5", "failure_rate=2", "drip_bytes=0", "latency_ms=-1", "hang=maybe" }) {
        // The cast discards the returned settings so only the throw is tested.
        EXPECT_THROW(static_cast<void>(FaultSettings::fromFlag(bad)), std::invalid_argument) << bad;
    }
}

} // namespace
} // namespace tesku::devnode::test
