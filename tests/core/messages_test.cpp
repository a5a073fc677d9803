/*
 * Checks the protobuf bytes each transaction message writes, byte for byte against hand-built hex,
 * and checks the batch of authorization grants. Expected strings join field keys and lengths in
 * hex with the hex of the raw text, so each tag can be read off. 0a is field 1 length-delimited,
 * 12 is field 2 and 1a is field 3. 08, 10 and 18 are fields 1 to 3 as varints. Grants are also
 * read back through generated protobuf classes, so the writer is checked against an independent
 * decoder.
 */
#include "core/encoding.h"
#include "core/tx/collateral_messages.h"
#include "core/tx/msg_grant.h"
#include "core/tx/msg_send.h"
#include "core/tx/msg_unjail.h"
#include "core/tx/msg_vote.h"

#include "tesku_tx.pb.h"

#include <gtest/gtest.h>

#include <set>

namespace tesku {
namespace {

// Gives the hex of the text's raw bytes, which is spliced into expected encodings.
std::string hexOf(std::string_view text)
{
    return toHex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(Messages, EncodeSendWithItsCoin)
{
    const MsgSend send("tesku1from", "tesku1to", "1000");
    EXPECT_EQ(send.typeUrl(), "/cosmos.bank.v1beta1.MsgSend");
    // The coin is a nested message: denom ntesku (6 bytes), then amount 1000 (4 bytes), so 2+6+2+4
    // = 14 = 0x0e bytes in all. The denomination is not a constructor argument.
    const std::string coin = "0a06" + hexOf("ntesku") + "1204" + hexOf("1000");
    EXPECT_EQ(toHex(send.encode()), "0a0a" + hexOf("tesku1from") + "1208" + hexOf("tesku1to") + "1a0e" + coin);
}

TEST(Messages, EncodeVoteAlwaysWritingTheProposalId)
{
    const std::string voter = "tesku1voter";
    // Proposal 5 is varint field 1, the 11-byte voter is field 2, and option no is 3 in field 3.
    EXPECT_EQ(toHex(MsgVote(5, voter, VoteOption::no).encode()),
        "0805"
        "120b"
            + hexOf(voter) + "1803");
    // A zero proposal id is still written as 0800 rather than left out as a protobuf default.
    EXPECT_EQ(toHex(MsgVote(0, voter, VoteOption::yes).encode()),
        "0800"
        "120b"
            + hexOf(voter) + "1801");
    EXPECT_EQ(MsgVote(1, voter, VoteOption::yes).typeUrl(), "/cosmos.gov.v1.MsgVote");
    const std::pair<VoteOption, const char*> labels[] = { { VoteOption::yes, "Yes" },
        { VoteOption::abstain, "Abstain" }, { VoteOption::no, "No" }, { VoteOption::noWithVeto, "No with Veto" } };
    for (const auto& [option, label] : labels) {
        EXPECT_EQ(voteOptionLabel(option), label);
    }
    // noWithVeto is written as option 4.
    EXPECT_TRUE(toHex(MsgVote(1, voter, VoteOption::noWithVeto).encode()).ends_with("1804"));
}

TEST(Messages, EncodeUnjailAndCollateral)
{
    const std::string operatorAddress = "teskuvaloper1" + std::string(38, 'q');
    // 13 prefix characters plus 38 gives 51 = 0x33, which still fits a one-byte length.
    ASSERT_EQ(operatorAddress.size(), 51U);
    const MsgUnjail unjail(operatorAddress);
    EXPECT_EQ(unjail.typeUrl(), "/cosmos.slashing.v1beta1.MsgUnjail");
    EXPECT_EQ(toHex(unjail.encode()), "0a33" + hexOf(operatorAddress));

    // Amount 7 is a single byte, so the coin is 2+6+2+1 = 11 = 0x0b bytes.
    const std::string coin = "0a06" + hexOf("ntesku") + "1201" + hexOf("7");
    const MsgDepositCollateral deposit("tesku1p", "7");
    const MsgWithdrawCollateral withdraw("tesku1p", "7");
    EXPECT_EQ(deposit.typeUrl(), "/inference.collateral.MsgDepositCollateral");
    EXPECT_EQ(withdraw.typeUrl(), "/inference.collateral.MsgWithdrawCollateral");
    EXPECT_EQ(toHex(deposit.encode()), "0a07" + hexOf("tesku1p") + "120b" + coin);
    // Deposit and withdrawal bodies are identical; only the type URL tells them apart.
    EXPECT_EQ(withdraw.encode(), deposit.encode());
}

TEST(Messages, TimestampOmitsZeroNanosOnly)
{
    using namespace std::chrono;
    const system_clock::time_point whole { seconds(1'700'000'000) };
    // Seconds 1700000000 are varint field 1, and the zero nanos field is left out.
    EXPECT_EQ(toHex(encodeTimestamp(whole)), "0880e2cfaa06");
    // 250 ms adds nanos 250000000 as varint field 2.
    EXPECT_EQ(toHex(encodeTimestamp(whole + milliseconds(250))),
        "0880e2cfaa06"
        "1080e59a77");
    // Microseconds are dropped before the instant is written.
    EXPECT_EQ(encodeTimestamp(whole + microseconds(999)), encodeTimestamp(whole));
}

TEST(Messages, GrantBatchCoversTheMlOperationsInOrderWithOneExpiration)
{
    using namespace std::chrono;
    // The instant is 123 ms past a whole second, to show that sub-second time reaches the
    // expiration.
    const system_clock::time_point now { milliseconds(1'700'000'000'123) };
    const std::vector<MsgGrant> grants = buildMlOpsGrants("tesku1grantee", "tesku1granter", now);
    ASSERT_EQ(grants.size(), 27U);
    EXPECT_EQ(grants.front().msgTypeUrl(), "/inference.inference.MsgStartInference");
    EXPECT_EQ(grants[10].msgTypeUrl(), "/inference.inference.MsgBridgeExchange");
    EXPECT_EQ(grants.back().msgTypeUrl(), "/inference.bls.MsgSubmitGroupKeyValidationSignature");
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < grants.size(); ++i) {
        const MsgGrant& grant = grants[i];
        EXPECT_EQ(grant.msgTypeUrl(), mlOpsMessageTypes[i]);
        EXPECT_EQ(grant.granter(), "tesku1granter");
        EXPECT_EQ(grant.grantee(), "tesku1grantee");
        // Each grant expires 24 * 730 hours after the given instant, the same for all 27.
        EXPECT_EQ(grant.expiration(), now + hours(24 * 730));
        EXPECT_EQ(grant.typeUrl(), "/cosmos.authz.v1beta1.MsgGrant");
        distinct.insert(grant.msgTypeUrl());

        // An independent decoder reads the same grant back.
        const std::vector<std::uint8_t> bytes = grant.encode();
        wire::MsgGrant decoded;
        ASSERT_TRUE(decoded.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        EXPECT_EQ(decoded.granter(), "tesku1granter");
        EXPECT_EQ(decoded.grantee(), "tesku1grantee");
        EXPECT_EQ(decoded.grant().authorization().type_url(), "/cosmos.authz.v1beta1.GenericAuthorization");
        wire::GenericAuthorization authorization;
        ASSERT_TRUE(authorization.ParseFromString(decoded.grant().authorization().value()));
        EXPECT_EQ(authorization.msg(), mlOpsMessageTypes[i]);
        // 730 days is 63072000 seconds, and the 123 ms become 123000000 nanos.
        EXPECT_EQ(decoded.grant().expiration().seconds(), 1'700'000'000 + 63'072'000);
        EXPECT_EQ(decoded.grant().expiration().nanos(), 123'000'000);
    }
    EXPECT_EQ(distinct.size(), 27U);

    // The overload without a time uses the current clock, so its expiration must lie between the
    // validity added to the time before the call and to the time after it.
    const auto before = system_clock::now();
    const std::vector<MsgGrant> current = buildMlOpsGrants("a", "b");
    EXPECT_GE(current.front().expiration(), before + mlOpsGrantValidity);
    EXPECT_LE(current.front().expiration(), system_clock::now() + mlOpsGrantValidity);
}

} // namespace
} // namespace tesku
